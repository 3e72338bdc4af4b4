// The six helps of a game, each with one identity that every layer shares: its flag in the
// shared record, its column in the player's statistics, and the word the player reads for it.
// The question screen's help table (game/tjogo_layout.h) adds where each is drawn and clicked;
// the statistics and a new game read this table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/words.h"
#include "shell/climb.h"

namespace ql {

// In the order of the helps along the bottom of the question screen.
enum class HelpId { skip1, skip2, skip3, guests, placards, cards };

struct HelpRecord {
  HelpId id;
  int16_t Climb::*used;           // the help has been used in this game
  std::string_view stats_column;  // its count in the table STATS
  Word word;                      // what the player reads for it ("skip 1", "cards")
};

inline constexpr std::array<HelpRecord, 6> kHelpRecords{{
    {HelpId::skip1, &Climb::used_pulo1, "HELP_SKIP1", Word::help_skip1},
    {HelpId::skip2, &Climb::used_pulo2, "HELP_SKIP2", Word::help_skip2},
    {HelpId::skip3, &Climb::used_pulo3, "HELP_SKIP3", Word::help_skip3},
    {HelpId::guests, &Climb::used_colegas, "HELP_GUESTS", Word::help_guests},
    {HelpId::placards, &Climb::used_placas, "HELP_PLACARDS", Word::help_placards},
    {HelpId::cards, &Climb::used_cartas, "HELP_CARDS", Word::help_cards},
}};

constexpr const HelpRecord& help_record(HelpId id) { return kHelpRecords[static_cast<std::size_t>(id)]; }

static_assert(
    [] {
      for (std::size_t i = 0; i < kHelpRecords.size(); ++i)
        if (static_cast<std::size_t>(kHelpRecords[i].id) != i) return false;
      return true;
    }(),
    "kHelpRecords lists the helps in the order of HelpId");

}  // namespace ql
