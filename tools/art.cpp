#include "art.h"

#include "art_parts.h"

namespace qltools {

void make_round_art(const std::filesystem::path& game_dir) {
  const std::filesystem::path img = game_dir / "img";
  std::filesystem::create_directories(img);
  art::make_ladder_art(img);
  art::make_game_art(img);
  art::make_prize_art(img);
  art::make_front_art(img);
  art::make_rules_art(img);
  art::make_board_art(img);
  art::make_stats_art(img);
  art::make_party_art(img);
}

}  // namespace qltools
