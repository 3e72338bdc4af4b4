// Question drawing on a 1,000,000-question bank (four classes of 250,000) whose class A has 99%
// of its questions asked: the median time to find a fresh question and of draw_question's whole
// work (find it, mark it through the cursor, copy it), each beside the redraw-until-hit method on
// the same bank in the same run; the first read of a class's fresh questions; and the time of
// the scan of the class ranges.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bank/bank_file.h"
#include "bank/drawing.h"
#include "platform/random.h"
#include "platform/sql_statement.h"
#include "platform/store.h"
#include "shell/module1.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int64_t kPerClass = 250000;
constexpr int64_t kFreshEvery = 100;  // class A: one question in a hundred not yet asked

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void make_bank(const std::filesystem::path& file) {
  auto bank = ql::Store::create(file);
  ql::create_bank_tables(*bank);
  bank->transaction([&] {
    ql::SqlStatement insert(
        bank->handle(), "INSERT INTO QUESTOES VALUES (?, ?, ?, 'Question ' || ?1, 'one', 'two', 'three', 'four', '1')");
    for (int64_t n = 1; n <= 4 * kPerClass; ++n) {
      const char cls = static_cast<char>('A' + (n - 1) / kPerClass);
      const bool asked = cls == 'A' && n % kFreshEvery != 0;
      insert.bind(1, n).bind(2, std::string_view(&cls, 1)).bind(3, std::string_view(asked ? "S" : "N"));
      insert.run();
    }
  });
}

// The drawing as it was first written: random numbers in the range until one hits a row whose
// JA_FOI is "N", each looked up with find_first; then the same marking and copying.
int64_t redraw_until_hit(ql::Module1& m, ql::Random& random, ql::NumberRange r, bool mark) {
  ql::Cursor& rs = *m.rs_questoes;
  while (true) {
    const auto candidate =
        static_cast<int64_t>(static_cast<double>(r.last) * random.uniform() + static_cast<double>(r.first));
    if (candidate < r.first || candidate > r.last) continue;
    rs.find_first("numero = " + std::to_string(candidate));
    if (rs.no_match() || rs.get_text("JA_FOI") != "N") continue;
    if (mark) ql::take_question(m, candidate);
    return candidate;
  }
}

void unmark(ql::Store& bank, int64_t n) {
  ql::SqlStatement s(bank.handle(), "UPDATE QUESTOES SET JA_FOI = 'N' WHERE NUMERO = ?");
  s.bind(1, n);
  s.run();
}

// Median milliseconds of `rounds` runs of draw; each drawn question is put back to "N"
// afterwards (untimed), so every run sees the same 99%-asked class.
double time_draws(int rounds, ql::Store& bank, const std::function<int64_t()>& draw, bool put_back) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const auto t0 = Clock::now();
    const int64_t n = draw();
    times.push_back(ms_since(t0));
    if (put_back) unmark(bank, n);
  }
  return median(times);
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / ("ql_draw_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "VESKAR.OCX";

  auto t0 = Clock::now();
  make_bank(file);
  std::printf("bank of %lld questions made in %.0f ms\n", static_cast<long long>(4 * kPerClass), ms_since(t0));

  ql::Module1 m;
  m.question_db = ql::Store::open(file);
  t0 = Clock::now();
  m.rs_questoes = m.question_db->open_table("QUESTOES");
  std::printf("cursor over QUESTOES opened in %.0f ms\n", ms_since(t0));

  std::vector<double> scans;
  std::array<std::optional<ql::NumberRange>, 4> ranges;
  for (int i = 0; i < 3; ++i) {
    t0 = Clock::now();
    ranges = ql::scan_ranges(*m.question_db);
    scans.push_back(ms_since(t0));
  }
  std::printf("scan of the class ranges: median %.0f ms (A %lld-%lld, D %lld-%lld)\n", median(scans),
              static_cast<long long>(ranges[0]->first), static_cast<long long>(ranges[0]->last),
              static_cast<long long>(ranges[3]->first), static_cast<long long>(ranges[3]->last));
  // For comparison: the same ranges by walking the cursor row by row, in one read transaction.
  t0 = Clock::now();
  m.question_db->exec("BEGIN");
  int64_t walked = 0;
  ql::Cursor& rs = *m.rs_questoes;
  for (rs.move_first(); !rs.eof(); rs.move_next()) {
    walked += rs.get_text("TIPO") == "A" ? 1 : 0;
    (void)rs.get("NUMERO");
  }
  m.question_db->exec("COMMIT");
  std::printf("  the same walk through the cursor: %.0f ms (%lld rows of class A)\n", ms_since(t0),
              static_cast<long long>(walked));

  ql::Random random(12345);
  const ql::NumberRange a = *ranges[0];
  ql::Store& bank = *m.question_db;

  // The first draw of a class reads its fresh questions from the file; later ones pick in memory.
  ql::FreshQuestions fresh;
  t0 = Clock::now();
  fresh.draw(bank, random, 0, a);
  std::printf("\nfirst draw of class A, reading its %lld fresh questions: %.2f ms\n",
              static_cast<long long>(kPerClass / kFreshEvery), ms_since(t0));
  t0 = Clock::now();
  fresh.draw(bank, random, 1, *ranges[1]);
  std::printf("first draw of class B, reading its %lld fresh questions: %.2f ms\n", static_cast<long long>(kPerClass),
              ms_since(t0));

  const double pick = time_draws(
      400, bank, [&] { return fresh.draw(bank, random, 0, a); }, false);
  const double old_pick = time_draws(
      60, bank, [&] { return redraw_until_hit(m, random, a, false); }, false);
  std::printf("\nfinding a fresh class-A question (no write):\n");
  std::printf("  picking among the fresh questions: median %.4f ms\n", pick);
  std::printf("  redraw until a hit:                median %.4f ms  (%.0fx slower)\n", old_pick, old_pick / pick);

  const double draw = time_draws(
      200, bank,
      [&] {
        const int64_t n = fresh.draw(bank, random, 0, a);
        ql::take_question(m, n);
        return n;
      },
      true);
  const double old_draw = time_draws(
      60, bank, [&] { return redraw_until_hit(m, random, a, true); }, true);
  std::string mode = "?";
  {
    ql::SqlStatement journal(bank.handle(), "PRAGMA journal_mode");
    if (journal.step()) mode = journal.column_text(0).value_or("?");
  }
  std::printf("\na whole draw_question (find, mark \"S\" in the file, copy; journal mode %s):\n", mode.c_str());
  std::printf("  picking among the fresh questions: median %.4f ms  (target 1 ms or less)\n", draw);
  std::printf("  redraw until a hit:                median %.4f ms  (%.1fx slower)\n", old_draw, old_draw / draw);

  m.rs_questoes.reset();
  m.question_db.reset();
  std::filesystem::remove_all(dir);
  return 0;
}
