// The player's statistics, kept in PARAM.OCX beside the scoreboard: a row of figures per player
// name (table STATS) and each player's last kRecentGames games (table STATS_GAMES). A finished
// game is added in the same transaction as its scoreboard row; a game that ends without a row
// (time ran out) in a transaction of its own. A statistics table that cannot be written is
// reported on standard error and the game goes on: statistics never change how a game plays.
//
//   STATS        NOME TEXT PRIMARY KEY, GAMES INTEGER, BEST_PRIZE REAL, TOP_RUNG INTEGER,
//                RIGHT_A..RIGHT_D INTEGER, ASKED_A..ASKED_D INTEGER,
//                HELP_SKIP1, HELP_SKIP2, HELP_SKIP3, HELP_CARDS, HELP_PLACARDS, HELP_GUESTS INTEGER
//   STATS_GAMES  NOME TEXT, PLAYED TEXT ("YYYY-MM-DD HH:MM"), RUNG INTEGER, PRIZE REAL,
//                ENDING TEXT (the stored words of kEndings); newest has the highest rowid
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/ladder.h"
#include "platform/clock.h"
#include "platform/store.h"
#include "platform/store_layout.h"
#include "shell/helps.h"
#include "shell/module1.h"
#include "shell/outcomes.h"

namespace ql {

inline constexpr int kRecentGames = 20;  // games kept per player

struct RecentGame {
  std::string played;  // "YYYY-MM-DD HH:MM"
  int rung = 0;        // rungs climbed with right answers; kTopRung at the top
  double prize = 0;
  Ending ending = Ending::stop;
};

// What one game adds to a player's figures.
struct GameTally {
  RecentGame game;
  std::array<int, 4> right{};                    // right answers per class A..D
  std::array<int, 4> asked{};                    // questions answered per class, a wrong one or a time-out included
  std::array<int, kHelpRecords.size()> helps{};  // 1 for each help used
};

struct PlayerStats {
  std::string name;
  int games = 0;
  double best_prize = 0;
  int top_rung = 0;
  std::array<int, 4> right{};
  std::array<int, 4> asked{};
  std::array<int, kHelpRecords.size()> helps{};  // times each help of kHelpRecords was used
  std::vector<RecentGame> recent;                // the last games, oldest first
};

// How the game in the shared record ended, for a game that reached the winnings screen.
Ending ending_of(const Module1& m);
// The finished game in the shared record: every rung below the level it ended on was climbed
// with a right answer (skips only redraw a level), and the question it ended on was answered
// wrong or timed out, or was left with a stop (not counted as asked).
GameTally tally_game(const Module1& m, Ending ending, std::string played);
// "YYYY-MM-DD HH:MM": today's date, and the time of day on the game's clock.
std::string played_stamp(const Clock& clock);

// STATS and STATS_GAMES as PARAM.OCX keeps them.
const StoredTable& stats_table();
const StoredTable& stats_games_table();
// Adds a game to the figures of `name` and to its recent games, dropping the oldest beyond
// kRecentGames. Throws StoreError when a table is missing or damaged.
void add_to_stats(Store& store, const std::string& name, const GameTally& tally);
// Stores a finished game: its scoreboard row (unless `with_row` is false) and its statistics in
// one transaction. A statistics table that cannot be written is reported and left out; the
// scoreboard row is kept. Throws StoreError when the row cannot be stored.
void record_game(Module1& m, const std::string& name, const GameTally& tally, bool with_row);

// A game that ended with a stop, a wrong answer or the top prize: the party (if any) learns that
// this climb ended, then its scoreboard row and statistics are stored. A store that cannot be
// written is reported, the player is told on screen, and the game goes on.
void record_finished_game(Module1& m, const std::string& name, const GameTally& tally);

// A game lost on the answer clock: no scoreboard row, its statistics in a transaction of their
// own. A store that cannot be written is reported and the game goes on.
void record_time_out(Module1& m, const Clock& clock);

// The figures of `name`, nothing when the player has no games. Throws StoreError.
std::optional<PlayerStats> read_stats(Store& store, const std::string& name);
// The player with the best prize (then the highest rung, then the most games); nothing when
// no game is kept. Throws StoreError.
std::optional<std::string> best_player(Store& store);
// Every player name with figures, best first as best_player orders them.
std::vector<std::string> stats_players(Store& store);

// The figures as lines for the player to read, one "what: value" a line: games, best prize,
// highest rung, the answers per class and each help. The screen and the terminal show these.
inline constexpr int kStatsLines = 3 + 4 + static_cast<int>(kHelpRecords.size());
struct StatsLine {
  std::string what;
  std::string value;
};
std::vector<StatsLine> stats_lines(const PlayerStats& stats, const Language& words);
// "83%" (right of asked), "-" when none was asked.
std::string answer_rate(int right, int asked);

}  // namespace ql
