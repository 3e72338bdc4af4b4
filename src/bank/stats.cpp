#include "bank/stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <span>

#include "bank/drawing.h"
#include "bank/ladder.h"
#include "bank/party_games.h"
#include "bank/scoreboard.h"
#include "platform/report.h"
#include "shell/store_notice.h"

namespace ql {

namespace {

std::string class_column(std::string_view what, std::size_t cls) {
  return std::string(what) + "_" + kClassLetters[cls];
}

// The figure columns of STATS after NOME, in the order PlayerStats holds them.
std::vector<std::string> figure_columns() {
  std::vector<std::string> out{"GAMES", "BEST_PRIZE", "TOP_RUNG"};
  for (std::size_t c = 0; c < kClassLetters.size(); ++c) out.push_back(class_column("RIGHT", c));
  for (std::size_t c = 0; c < kClassLetters.size(); ++c) out.push_back(class_column("ASKED", c));
  for (const HelpRecord& h : kHelpRecords) out.emplace_back(h.stats_column);
  return out;
}

std::string joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : std::string(between)) + p;
  return out;
}

// A word no release stored counts as a stop.
Ending ending_from_word(const std::optional<std::string>& word) {
  return (word ? ending_from_stored(*word) : std::nullopt).value_or(Ending::stop);
}

double double_of(const SqlStatement& s, int column) {
  const Value v = s.column(column);
  return std::holds_alternative<std::monostate>(v) ? 0 : value_double(v);
}

// A figure as play can make it. A count or an amount beyond any game's (a file from elsewhere:
// 1e308 games) is damage, read as a figure that is no number is.
constexpr double kMostCount = 1e9;
constexpr double kMostAmount = 1e12;

double figure_of(const SqlStatement& s, int column, double most) {
  const double v = double_of(s, column);
  if (!(v >= 0 && v <= most)) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", v);
    throw StoreError(std::string("the figure ") + shown + " is out of range");
  }
  return v;
}

int int_of(const SqlStatement& s, int column) { return static_cast<int>(figure_of(s, column, kMostCount)); }
double amount_of(const SqlStatement& s, int column) { return figure_of(s, column, kMostAmount); }

void add_counts(SqlStatement& s, int& index, std::span<const int> counts) {
  for (int n : counts) s.bind(index++, static_cast<int64_t>(n));
}

}  // namespace

Ending ending_of(const Module1& m) {
  if (m.climb.status_mark == QuestionOutcome::wrong) return Ending::wrong;
  const bool climbed_all = m.climb.status_mark == QuestionOutcome::none && m.climb.level >= kTopRung &&
                           m.climb.prize_final == m.climb.prize_right;
  return climbed_all ? Ending::top : Ending::stop;
}

GameTally tally_game(const Module1& m, Ending ending, std::string played) {
  GameTally t;
  t.game.played = std::move(played);
  t.game.ending = ending;
  t.game.prize = ending == Ending::time ? 0 : m.climb.prize_final;
  t.game.rung = ending == Ending::top ? kTopRung : std::clamp(m.climb.level - 1, 0, kTopRung);
  for (int level = 1; level <= t.game.rung; ++level) {
    const auto cls = static_cast<std::size_t>(*class_of_level(level));
    ++t.right[cls];
    ++t.asked[cls];
  }
  if (ending == Ending::wrong || ending == Ending::time) {
    if (const auto cls = class_of_level(m.climb.level)) ++t.asked[static_cast<std::size_t>(*cls)];
  }
  for (std::size_t h = 0; h < kHelpRecords.size(); ++h) t.helps[h] = m.climb.*kHelpRecords[h].used != kFalse ? 1 : 0;
  return t;
}

std::string played_stamp(const Clock& clock) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm day{};
  localtime_r(&now, &day);
  const TimeOfDay t = clock.local_time();
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, t.hour,
                t.minute);
  return text;
}

const StoredTable& stats_table() {
  // The figure columns are named by figure_columns, which the statements below use too.
  static const std::vector<std::string> names = figure_columns();
  static const std::vector<StoredColumn> columns = [] {
    std::vector<StoredColumn> out{{"NOME", "TEXT", "NULL", "PRIMARY KEY"}};
    for (const auto& n : names) out.push_back({n, n == "BEST_PRIZE" ? "REAL" : "INTEGER", "0"});
    return out;
  }();
  static const StoredTable table{"STATS", columns};
  return table;
}

const StoredTable& stats_games_table() {
  static constexpr std::array<StoredColumn, 5> kColumns{
      {{"NOME", "TEXT"}, {"PLAYED", "TEXT"}, {"RUNG", "INTEGER"}, {"PRIZE", "REAL"}, {"ENDING", "TEXT"}}};
  static constexpr StoredTable kTable{"STATS_GAMES", kColumns};
  return kTable;
}

void add_to_stats(Store& store, const std::string& name, const GameTally& tally) {
  const auto names = figure_columns();
  // A new player's row starts at zero everywhere.
  std::vector<std::string> zeros(names.size(), "0");
  store
      .statement("INSERT INTO STATS (NOME, " + joined(names, ", ") + ") SELECT ?1, " + joined(zeros, ", ") +
                 " WHERE NOT EXISTS (SELECT 1 FROM STATS WHERE NOME = ?1)")
      .bind(1, name)
      .run();

  std::vector<std::string> sets{"GAMES = GAMES + 1", "BEST_PRIZE = max(BEST_PRIZE, ?2)",
                                "TOP_RUNG = max(TOP_RUNG, ?3)"};
  for (std::size_t i = 3; i < names.size(); ++i)
    sets.push_back(names[i] + " = " + names[i] + " + ?" + std::to_string(i + 1));
  SqlStatement& update = store.statement("UPDATE STATS SET " + joined(sets, ", ") + " WHERE NOME = ?1");
  update.bind(1, name).bind_value(2, tally.game.prize).bind(3, static_cast<int64_t>(tally.game.rung));
  int index = 4;
  add_counts(update, index, tally.right);
  add_counts(update, index, tally.asked);
  add_counts(update, index, tally.helps);
  update.run();
  if (update.changes() != 1) throw StoreError("the statistics row of " + name + " was not written");

  store.statement("INSERT INTO STATS_GAMES (NOME, PLAYED, RUNG, PRIZE, ENDING) VALUES (?1, ?2, ?3, ?4, ?5)")
      .bind(1, name)
      .bind(2, tally.game.played)
      .bind(3, static_cast<int64_t>(tally.game.rung))
      .bind_value(4, tally.game.prize)
      .bind(5, ending_row(tally.game.ending).stored)
      .run();
  // Every row of the player older than the newest kRecentGames goes (none while there are fewer).
  store
      .statement(
          "DELETE FROM STATS_GAMES WHERE NOME = ?1 AND rowid < "
          "(SELECT rowid FROM STATS_GAMES WHERE NOME = ?1 ORDER BY rowid DESC LIMIT 1 OFFSET ?2)")
      .bind(1, name)
      .bind(2, static_cast<int64_t>(kRecentGames - 1))
      .run();
}

void record_game(Module1& m, const std::string& name, const GameTally& tally, bool with_row) {
  if (!m.param_db) throw StoreError("PARAM.OCX is not open");
  Store& store = *m.param_db;
  store.transaction([&] {
    if (with_row) add_score(m, name, tally.game.prize);
    // The statistics go in a savepoint of their own, so a damaged table takes back only them.
    store.statement("SAVEPOINT stats").run();
    try {
      add_to_stats(store, name, tally);
    } catch (const std::exception& e) {
      store.statement("ROLLBACK TO stats").run();
      report_error("the statistics of " + name + " could not be kept", e);
    }
    store.statement("RELEASE stats").run();
  });
}

void record_finished_game(Module1& m, const std::string& name, const GameTally& tally) {
  party_climb_ended(m, tally);
  try {
    record_game(m, name, tally, true);
  } catch (const std::exception& e) {
    report_error("the score of " + name + " could not be stored", e);
    tell_store_failure(m);
  }
}

void record_time_out(Module1& m, const Clock& clock) {
  const GameTally tally = tally_game(m, Ending::time, played_stamp(clock));
  party_climb_ended(m, tally);
  try {
    std::string name = m.typed_name;
    fit_board_name(name);
    record_game(m, name, tally, false);
  } catch (const std::exception& e) {
    report_error("the statistics of a game lost on time could not be kept", e);
  }
}

std::optional<PlayerStats> read_stats(Store& store, const std::string& name) {
  sqlite3* db = store.handle();
  SqlStatement row(db, "SELECT " + joined(figure_columns(), ", ") + " FROM STATS WHERE NOME = ?1");
  row.bind(1, name);
  SqlStatement::Run running(row);
  if (!row.step()) return std::nullopt;
  PlayerStats s;
  s.name = name;
  int column = 0;
  s.games = int_of(row, column++);
  s.best_prize = amount_of(row, column++);
  s.top_rung = int_of(row, column++);
  for (int& n : s.right) n = int_of(row, column++);
  for (int& n : s.asked) n = int_of(row, column++);
  for (int& n : s.helps) n = int_of(row, column++);

  SqlStatement games(
      db, "SELECT PLAYED, RUNG, PRIZE, ENDING FROM STATS_GAMES WHERE NOME = ?1 ORDER BY rowid DESC LIMIT ?2");
  games.bind(1, name).bind(2, static_cast<int64_t>(kRecentGames));
  SqlStatement::Run reading(games);
  bool reported = false;
  while (games.step()) {
    try {
      s.recent.push_back({games.column_text(0).value_or(""), int_of(games, 1), amount_of(games, 2),
                          ending_from_word(games.column_text(3))});
    } catch (const StoreError& e) {
      // Left out, and kept as it is; the player's other figures still show.
      if (!reported) report_error("a recent game of " + name + " whose figures are unreadable is left out", e);
      reported = true;
    }
  }
  std::reverse(s.recent.begin(), s.recent.end());
  return s;
}

std::vector<std::string> stats_players(Store& store) {
  SqlStatement s(store.handle(), "SELECT NOME FROM STATS ORDER BY BEST_PRIZE DESC, TOP_RUNG DESC, GAMES DESC, NOME");
  SqlStatement::Run running(s);
  std::vector<std::string> out;
  while (s.step()) out.push_back(s.column_text(0).value_or(""));
  return out;
}

std::optional<std::string> best_player(Store& store) {
  auto players = stats_players(store);
  if (players.empty()) return std::nullopt;
  return players.front();
}

std::string answer_rate(int right, int asked) {
  if (asked <= 0) return "-";
  return std::to_string((right * 100 + asked / 2) / asked) + "%";
}

std::vector<StatsLine> stats_lines(const PlayerStats& s, const Language& words) {
  std::vector<StatsLine> out{
      {std::string(words(Word::stats_games)), std::to_string(s.games)},
      {std::string(words(Word::stats_best_prize)), amount_text(s.best_prize)},
      {std::string(words(Word::stats_top_rung)),
       fill(words(Word::stats_rung_of), {std::to_string(s.top_rung), std::to_string(kTopRung)})},
  };
  for (std::size_t c = 0; c < kClassLetters.size(); ++c)
    out.push_back({fill(words(Word::stats_class), {std::string(1, kClassLetters[c])}),
                   fill(words(Word::stats_class_right), {std::to_string(s.right[c]), std::to_string(s.asked[c]),
                                                         answer_rate(s.right[c], s.asked[c])})});
  for (std::size_t h = 0; h < kHelpRecords.size(); ++h)
    out.push_back({fill(words(Word::stats_used), {words(kHelpRecords[h].word)}), std::to_string(s.helps[h])});
  return out;
}

}  // namespace ql
