// Record store figures on a 100,000-question bank: the median time of one find_first by
// question number, and the median time of opening a cursor over the whole table.
#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/store.h"

namespace {

constexpr int kRows = 100000;
constexpr int kFinds = 20000;
constexpr int kOpens = 40;

double median_us(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void build_bank(ql::Store& store) {
  store.exec(
      "CREATE TABLE QUESTOES (NUMERO INTEGER, TIPO TEXT, JA_FOI INTEGER, pergunta TEXT, resp1 TEXT, resp2 TEXT, "
      "resp3 TEXT, resp4 TEXT, certa INTEGER)");
  store.exec("CREATE INDEX QUESTOES_NUMERO ON QUESTOES (NUMERO)");
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(store.handle(), "INSERT INTO QUESTOES VALUES (?1, ?2, 0, ?3, 'A', 'B', 'C', 'D', ?4)", -1, &s,
                     nullptr);
  store.transaction([&] {
    for (int n = 1; n <= kRows; ++n) {
      const std::string question = "Question number " + std::to_string(n) + "?";
      sqlite3_bind_int(s, 1, n);
      sqlite3_bind_text(s, 2, n % 3 == 0 ? "A" : (n % 3 == 1 ? "B" : "C"), -1, SQLITE_STATIC);
      sqlite3_bind_text(s, 3, question.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(s, 4, 1 + n % 4);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
  });
  sqlite3_finalize(s);
}

}  // namespace

int main() {
  using clock = std::chrono::steady_clock;
  const auto dir = std::filesystem::temp_directory_path() / ("ql_store_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "VESKAR.OCX";
  {
    auto store = ql::Store::create(file);
    build_bank(*store);
  }

  auto store = ql::Store::open(file);
  std::vector<double> opens;
  for (int i = 0; i < kOpens; ++i) {
    const auto t0 = clock::now();
    auto cursor = store->open_table("QUESTOES");
    const auto t1 = clock::now();
    opens.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    if (cursor->size() != kRows) {
      std::fprintf(stderr, "cursor holds %zu rows\n", cursor->size());
      return 1;
    }
  }

  auto cursor = store->open_table("QUESTOES");
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> pick(1, kRows);
  std::vector<double> finds;
  int misses = 0;
  for (int i = 0; i < kFinds; ++i) {
    const std::string criteria = "NUMERO = " + std::to_string(pick(rng));
    const auto t0 = clock::now();
    cursor->find_first(criteria);
    const auto t1 = clock::now();
    finds.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    misses += cursor->no_match() ? 1 : 0;
  }
  if (misses != 0) {
    std::fprintf(stderr, "%d finds missed\n", misses);
    return 1;
  }

  std::printf("rows: %d\n", kRows);
  std::printf("find_first median: %.2f us (%d finds)\n", median_us(finds), kFinds);
  std::printf("open_table median: %.2f ms (%d opens)\n", median_us(opens) / 1000.0, kOpens);

  cursor.reset();
  store.reset();
  std::filesystem::remove_all(dir);
  return 0;
}
