// The record store on real files in a temporary folder. The main check runs sequences of cursor
// operations against both a real cursor and a small model of the keyset, comparing them after
// every step.
#include "platform/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace ql {
namespace {

namespace fs = std::filesystem;

struct Row {
  int64_t numero;
  std::string nome;
  int64_t pontos;
  bool operator==(const Row&) const = default;
  auto operator<=>(const Row&) const = default;
};

// Rowids 1..5. NUMERO 10 twice; PONTOS 10 twice, so the scoreboard order also tests ties.
const std::vector<Row> kRows = {
    {10, "ana", 50}, {20, "bia", 10}, {10, "caio", 30}, {30, "davi", 10}, {40, "eva", 70},
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("ql_store_test_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A store with QUESTOES and PLACAR, both holding `rows` in rowid order.
  fs::path make_file(const std::vector<Row>& rows) {
    const fs::path file = dir_ / "TEST.OCX";
    auto store = Store::create(file);
    for (const char* table : {"QUESTOES", "PLACAR"}) {
      store->exec(std::string("CREATE TABLE ") + table + " (NUMERO INTEGER, NOME TEXT, PONTOS INTEGER)");
      auto c = store->open_table(table);
      for (const Row& r : rows) {
        c->add_new();
        c->set("NUMERO", r.numero);
        c->set("NOME", r.nome);
        c->set("PONTOS", r.pontos);
        c->update();
      }
    }
    store->exec("CREATE INDEX QUESTOES_NUMERO ON QUESTOES (NUMERO)");
    return file;
  }

  fs::path dir_;
};

Row read_row(const Cursor& c) {
  return {std::get<int64_t>(c.get("NUMERO")), std::get<std::string>(c.get("nome")), std::get<int64_t>(c.get("Pontos"))};
}

// Every row of a table in the file, sorted, read through a second connection.
std::vector<Row> rows_in_file(const fs::path& file, std::string_view table) {
  auto store = Store::open(file);
  auto c = store->open_table(table);
  std::vector<Row> out;
  for (; !c->eof(); c->move_next()) out.push_back(read_row(*c));
  std::sort(out.begin(), out.end());
  return out;
}

// ------------------------------------------------------------------ the keyset model

enum class Kind { first, next, last, previous, find, edit, add, remove, close };

struct Op {
  Kind kind;
  int64_t number = 0;  // find: the number sought; edit/add: the new NUMERO
  std::string nome;    // edit/add: the new NOME
};

struct Model {
  std::vector<Row> keyset;
  std::vector<bool> deleted;
  std::vector<Row> added;
  std::ptrdiff_t pos = -1;
  bool bof = true;
  bool eof = true;
  bool no_match = false;
  bool closed = false;

  explicit Model(std::vector<Row> rows) : keyset(std::move(rows)), deleted(keyset.size(), false) {
    if (!keyset.empty()) at(0);
  }

  std::ptrdiff_t n() const { return static_cast<std::ptrdiff_t>(keyset.size()); }
  bool live(std::ptrdiff_t i) const { return !deleted[static_cast<std::size_t>(i)]; }
  bool any_live() const { return std::count(deleted.begin(), deleted.end(), false) > 0; }
  bool on_row() const { return !bof && !eof && live(pos); }
  void at(std::ptrdiff_t i) {
    pos = i;
    bof = eof = false;
  }
  void empty() {
    pos = -1;
    bof = eof = true;
  }

  // Applies op; false when the real cursor must refuse it (and nothing changes).
  bool apply(const Op& op) {
    switch (op.kind) {
      case Kind::first:
      case Kind::last: {
        std::optional<std::ptrdiff_t> hit;
        for (std::ptrdiff_t i = 0; i < n(); ++i) {
          if (live(i) && (!hit || op.kind == Kind::last)) hit = i;
        }
        hit ? at(*hit) : empty();
        return true;
      }
      case Kind::next:
        if (!any_live()) return empty(), true;
        if (eof) return true;
        for (std::ptrdiff_t i = bof ? 0 : pos + 1; i < n(); ++i) {
          if (live(i)) return at(i), true;
        }
        pos = n();
        bof = false;
        eof = true;
        return true;
      case Kind::previous:
        if (!any_live()) return empty(), true;
        if (bof) return true;
        for (std::ptrdiff_t i = (eof ? n() : pos) - 1; i >= 0; --i) {
          if (live(i)) return at(i), true;
        }
        pos = -1;
        bof = true;
        eof = false;
        return true;
      case Kind::find:
        no_match = true;
        for (std::ptrdiff_t i = 0; i < n(); ++i) {
          if (live(i) && keyset[static_cast<std::size_t>(i)].numero == op.number) {
            no_match = false;
            at(i);
            break;
          }
        }
        return true;
      case Kind::edit:
        if (!on_row()) return false;
        keyset[static_cast<std::size_t>(pos)].numero = op.number;
        keyset[static_cast<std::size_t>(pos)].nome = op.nome;
        return true;
      case Kind::add:
        added.push_back({op.number, op.nome, 0});
        return true;
      case Kind::remove:
        if (!on_row()) return false;
        deleted[static_cast<std::size_t>(pos)] = true;
        return true;
      case Kind::close:
        closed = true;
        return true;
    }
    return false;
  }

  std::vector<Row> file_rows() const {
    std::vector<Row> out = added;
    for (std::size_t i = 0; i < keyset.size(); ++i) {
      if (!deleted[i]) out.push_back(keyset[i]);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

void run_on_cursor(Cursor& c, const Op& op) {
  switch (op.kind) {
    case Kind::first:
      return c.move_first();
    case Kind::next:
      return c.move_next();
    case Kind::last:
      return c.move_last();
    case Kind::previous:
      return c.move_previous();
    case Kind::find:
      return c.find_first("numero = " + std::to_string(op.number));
    case Kind::edit:
      c.edit();
      c.set("NUMERO", op.number);
      c.set("NOME", op.nome);
      EXPECT_EQ(c.get("nome"), Value(op.nome)) << "get while editing reads the staged value";
      return c.update();
    case Kind::add:
      c.add_new();
      c.set("numero", op.number);
      c.set("NOME", op.nome);
      c.set("PONTOS", int64_t{0});
      return c.update();
    case Kind::remove:
      return c.remove();
    case Kind::close:
      return c.close();
  }
}

std::string describe(const Op& op) {
  static const char* names[] = {"first", "next", "last", "previous", "find", "edit", "add", "remove", "close"};
  return std::string(names[static_cast<int>(op.kind)]) + "(" + std::to_string(op.number) + ")";
}

void compare(const Cursor& c, const Model& m, const std::string& where) {
  SCOPED_TRACE(where);
  if (m.closed) {
    EXPECT_THROW(c.bof(), StoreError);
    EXPECT_THROW(c.get("NOME"), StoreError);
    return;
  }
  EXPECT_EQ(c.bof(), m.bof);
  EXPECT_EQ(c.eof(), m.eof);
  EXPECT_EQ(c.no_match(), m.no_match);
  EXPECT_EQ(c.size(), m.keyset.size());
  if (m.on_row()) {
    EXPECT_EQ(read_row(c), m.keyset[static_cast<std::size_t>(m.pos)]);
  } else {
    EXPECT_THROW(c.get("NOME"), StoreError);
  }
}

enum class Source { table, scoreboard };

// Runs ops on a fresh file through the chosen cursor and the model side by side.
void run_sequence(const fs::path& file, const std::vector<Row>& rows, Source source, const std::vector<Op>& ops) {
  std::vector<Row> order = rows;
  if (source == Source::scoreboard) {
    std::stable_sort(order.begin(), order.end(), [](const Row& a, const Row& b) { return a.pontos < b.pontos; });
  }
  Model model(order);
  auto store = Store::open(file);
  auto cursor = source == Source::table ? store->open_table("QUESTOES")
                                        : store->open_query("SELECT * FROM PLACAR  ORDER BY PONTOS");
  compare(*cursor, model, "on opening");
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const std::string where = "step " + std::to_string(i) + " " + describe(ops[i]);
    if (model.closed) {
      EXPECT_THROW(run_on_cursor(*cursor, ops[i]), StoreError) << where;
      continue;
    }
    if (model.apply(ops[i])) {
      EXPECT_NO_THROW(run_on_cursor(*cursor, ops[i])) << where;
    } else {
      EXPECT_THROW(run_on_cursor(*cursor, ops[i]), StoreError) << where;
    }
    compare(*cursor, model, where);
  }
  EXPECT_EQ(rows_in_file(file, source == Source::table ? "QUESTOES" : "PLACAR"), model.file_rows());
}

struct SequenceCase {
  const char* name;
  bool empty_table;
  std::vector<Op> ops;
};

const Op kFirst{Kind::first, 0, ""};
const Op kNext{Kind::next, 0, ""};
const Op kLast{Kind::last, 0, ""};
const Op kPrev{Kind::previous, 0, ""};
const Op kRemove{Kind::remove, 0, ""};
const Op kClose{Kind::close, 0, ""};
Op find(int64_t n) { return {Kind::find, n, ""}; }
Op edit(int64_t n, std::string nome) { return {Kind::edit, n, std::move(nome)}; }
Op add(int64_t n, std::string nome) { return {Kind::add, n, std::move(nome)}; }

const std::vector<SequenceCase> kSequences = {
    {"walk_forward_past_end", false, {kNext, kNext, kNext, kNext, kNext, kNext, kPrev, kFirst}},
    {"walk_back_past_start", false, {kLast, kPrev, kPrev, kPrev, kPrev, kPrev, kPrev, kNext, kLast, kNext, kNext}},
    {"find_first_duplicate_and_misses", false, {kLast, find(10), kNext, find(99), find(30), find(-1), find(40)}},
    {"edit_then_find_new_number", false, {kNext, edit(77, "bea"), find(77), find(20), kFirst, find(77)}},
    {"edit_twice_same_row", false, {kLast, edit(5, "x"), edit(6, "y"), kFirst, kLast}},
    {"add_keeps_position_outside_keyset", false, {kNext, kNext, add(88, "zed"), find(88), kLast, kNext, kPrev}},
    {"add_when_past_end", false, {kLast, kNext, add(1, "new"), kPrev}},
    {"remove_is_skipped_by_moves", false, {kNext, kRemove, kNext, kPrev, kPrev, find(20), kLast, kPrev, kPrev}},
    {"remove_first_and_last", false, {kRemove, kLast, kRemove, kFirst, kLast, kNext, kPrev, kPrev, kPrev, kPrev}},
    {"remove_twice_refused", false, {kNext, kRemove, kRemove, kNext}},
    {"remove_duplicate_then_find_other", false, {find(10), kRemove, find(10), kRemove, find(10)}},
    {"remove_all_rows",
     false,
     {kRemove, kNext, kRemove, kNext, kRemove, kNext, kRemove, kNext, kRemove, kNext, kFirst, kLast, kPrev, find(10),
      add(3, "back")}},
    {"edit_refused_without_row", false, {kLast, kNext, edit(1, "no"), kFirst, kPrev, edit(1, "no"), kRemove}},
    {"close_ends_everything", false, {kNext, kClose, kNext, find(10), add(1, "x"), kClose}},
    {"empty_table_moves", true, {kFirst, kNext, kLast, kPrev, find(10), kRemove, add(1, "x"), kNext, kClose}},
};

class SequenceTest : public StoreTest, public ::testing::WithParamInterface<std::tuple<SequenceCase, Source>> {};

TEST_P(SequenceTest, CursorFollowsKeysetModel) {
  const auto& [c, source] = GetParam();
  const std::vector<Row> rows = c.empty_table ? std::vector<Row>{} : kRows;
  run_sequence(make_file(rows), rows, source, c.ops);
}

INSTANTIATE_TEST_SUITE_P(Sequences, SequenceTest,
                         ::testing::Combine(::testing::ValuesIn(kSequences),
                                            ::testing::Values(Source::table, Source::scoreboard)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Source::table ? "_table" : "_scoreboard");
                         });

// Long random walks find combinations the hand-written sequences miss.
TEST_F(StoreTest, RandomSequencesFollowKeysetModel) {
  std::mt19937 rng(20240611);
  const std::vector<Op> pool = {kFirst,        kNext,         kLast,        kPrev,        kNext,
                                kPrev,         find(10),      find(20),     find(30),     find(55),
                                edit(55, "e"), edit(10, "f"), add(55, "g"), add(10, "h"), kRemove};
  for (int run = 0; run < 40; ++run) {
    std::vector<Op> ops;
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    for (int i = 0; i < 30; ++i) ops.push_back(pool[pick(rng)]);
    const Source source = run % 2 ? Source::scoreboard : Source::table;
    SCOPED_TRACE("run " + std::to_string(run));
    run_sequence(make_file(kRows), kRows, source, ops);
    fs::remove(dir_ / "TEST.OCX");
    if (HasFailure()) break;
  }
}

// ------------------------------------------------------------------ other behaviour

TEST_F(StoreTest, CriteriaOfAnyOtherFormAreRefusedWithTheirText) {
  const fs::path file = make_file(kRows);
  auto store = Store::open(file);
  store->exec("CREATE TABLE x (a INTEGER)");
  auto c = store->open_table("QUESTOES");
  for (const std::string bad :
       {"numero = 1; DROP TABLE x", "tipo = 'A'", "numero = ", "numero == 1", "numero = 1.5", "numero = abc",
        "numero 1", "", "numero = 1 OR 1=1", "numero = 99999999999999999999", "numeroo = 1", "numero = --1"}) {
    try {
      c->find_first(bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const StoreError& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + bad + "\""), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(store->has_table("x"));

  struct Accepted {
    const char* criteria;
    bool match;
    const char* nome;
  };
  for (const Accepted& a : {Accepted{"NUMERO=20", true, "bia"}, Accepted{"  Numero   =   30  ", true, "davi"},
                            Accepted{"numero = -20", false, "davi"}, Accepted{"nUmErO\t=\t40", true, "eva"}}) {
    c->find_first(a.criteria);
    EXPECT_EQ(c->no_match(), !a.match) << a.criteria;
    EXPECT_EQ(c->get_text("NOME"), a.nome) << a.criteria;
  }
}

TEST_F(StoreTest, NamesWithQuotesAndSemicolonsAreStoredAsTyped) {
  const fs::path file = make_file(kRows);
  const std::string nasty = "O'Brien\"; DROP TABLE PLACAR; --'";
  {
    auto store = Store::open(file);
    auto c = store->open_query("SELECT * FROM PLACAR  ORDER BY PONTOS");
    c->add_new();
    c->set("NOME", nasty);
    c->set("PONTOS", int64_t{99});
    c->set("NUMERO", int64_t{7});
    c->update();
    c->move_first();
    c->edit();
    c->set("NOME", nasty + "2");
    c->update();
  }
  auto store = Store::open(file);
  ASSERT_TRUE(store->has_table("PLACAR"));
  auto c = store->open_query("SELECT * FROM PLACAR  ORDER BY PONTOS");
  EXPECT_EQ(c->get_text("NOME"), nasty + "2");
  c->move_last();
  EXPECT_EQ(c->get_text("NOME"), nasty);
  EXPECT_EQ(c->get_int16("PONTOS"), 99);
}

TEST_F(StoreTest, WritesReachTheFileAtOnce) {
  const fs::path file = make_file(kRows);
  auto writer = Store::open(file);
  auto reader = Store::open(file);
  auto w = writer->open_table("QUESTOES");

  w->find_first("numero = 30");
  w->edit();
  w->set("NOME", std::string("changed"));
  w->update();
  EXPECT_EQ(reader->open_table("QUESTOES")->size(), kRows.size());
  auto r = reader->open_table("QUESTOES");
  r->find_first("numero = 30");
  EXPECT_EQ(r->get_text("NOME"), "changed");

  r->find_first("numero = 20");
  w->find_first("numero = 20");
  w->remove();
  r->move_previous();
  r->move_next();
  EXPECT_THROW(r->get("NOME"), StoreError) << "the row is gone from the file";
  r->find_first("numero = 20");
  EXPECT_TRUE(r->no_match());

  r->find_first("numero = 30");
  r->edit();
  w->find_first("numero = 30");
  w->remove();
  r->set("NOME", std::string("too late"));
  EXPECT_THROW(r->update(), StoreError) << "an edit of a row deleted meanwhile is refused";

  w->add_new();
  w->set("NUMERO", int64_t{123});
  w->update();
  auto r2 = reader->open_table("QUESTOES");
  r2->find_first("numero = 123");
  EXPECT_FALSE(r2->no_match());
  EXPECT_EQ(r2->size(), kRows.size() - 1);  // two removed, one added

  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(writer->handle(), "PRAGMA synchronous", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 2) << "synchronous=FULL";
  sqlite3_finalize(s);
  ASSERT_EQ(sqlite3_prepare_v2(reader->handle(), "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal") << "one sync per commit";
  sqlite3_finalize(s);
}

TEST_F(StoreTest, ClosedStoreIsOneSelfContainedFile) {
  const fs::path file = make_file(kRows);
  {
    auto a = Store::open(file);
    auto b = Store::open(file);
    auto c = a->open_table("QUESTOES");
    c->find_first("numero = 30");
    c->edit();
    c->set("NOME", std::string("changed"));
    c->update();
  }
  // Nothing is left beside the file once every connection is closed, and the file alone,
  // moved elsewhere, holds the change.
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{file.filename()});
  const fs::path moved = dir_ / "moved" / "MOVED.OCX";
  fs::create_directories(moved.parent_path());
  fs::rename(file, moved);
  auto c = Store::open(moved)->open_table("QUESTOES");
  c->find_first("numero = 30");
  EXPECT_EQ(c->get_text("NOME"), "changed");
}

TEST_F(StoreTest, ScoreboardQueryOrderAndRefusedQueries) {
  auto store = Store::open(make_file(kRows));
  for (const char* text : {"SELECT * FROM PLACAR  ORDER BY PONTOS", "select *  from placar order   by pontos",
                           "  SELECT\t* FROM PLACAR ORDER BY PONTOS \n"}) {
    auto c = store->open_query(text);
    std::vector<std::string> names;
    for (; !c->eof(); c->move_next()) names.push_back(c->get_text("NOME"));
    EXPECT_EQ(names, (std::vector<std::string>{"bia", "davi", "caio", "ana", "eva"})) << text;
  }
  for (const std::string bad : {"SELECT * FROM PLACAR ORDER BY PONTOS DESC", "SELECT * FROM QUESTOES",
                                "SELECT * FROM PLACAR; DELETE FROM PLACAR", "SELECT*FROM PLACAR ORDER BY PONTOS"}) {
    try {
      store->open_query(bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const StoreError& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
  }
}

TEST_F(StoreTest, FieldsTablesAndEditingRulesAreChecked) {
  auto store = Store::open(make_file(kRows));
  EXPECT_TRUE(store->has_table("questoes"));
  EXPECT_TRUE(store->has_table("Placar"));
  EXPECT_FALSE(store->has_table("QUESTOES\"; --"));
  try {
    store->open_table("PERGUNTAS");
    ADD_FAILURE();
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("PERGUNTAS"), std::string::npos) << e.what();
  }
  auto c = store->open_table("Questoes");
  try {
    c->get("RESPOSTA");
    ADD_FAILURE();
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("RESPOSTA"), std::string::npos) << e.what();
  }
  EXPECT_THROW(c->set("NOME", std::string("x")), StoreError) << "set needs edit or add_new";
  EXPECT_THROW(c->update(), StoreError) << "update needs edit or add_new";
  c->edit();
  c->set("NOME", std::string("staged"));
  c->move_next();  // a move drops the pending edit
  c->move_first();
  EXPECT_EQ(c->get_text("NOME"), "ana");
}

TEST_F(StoreTest, OpeningNeedsAnExistingDatabase) {
  const fs::path missing = dir_ / "VESKAR.OCX";
  try {
    Store::open(missing);
    ADD_FAILURE();
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(missing)) << "open must never create the file";

  const fs::path text = dir_ / "PARAM.OCX";
  std::ofstream(text) << "this is not a database, just some words that fill the header page\n";
  try {
    Store::open(text);
    ADD_FAILURE();
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find(text.string()), std::string::npos) << e.what();
  }

  const fs::path made = dir_ / "NEW.OCX";
  Store::create(made)->exec("CREATE TABLE SOM (VALOR INTEGER)");
  EXPECT_TRUE(Store::open(made)->has_table("SOM"));
}

// ------------------------------------------------------------------ conversions

struct ConversionCase {
  Value in;
  std::optional<std::string> text;  // nothing: value_text throws
  std::optional<int16_t> int16;
  std::optional<double> real;
};

TEST(ValueConversions, TableOfCases) {
  const std::vector<ConversionCase> cases = {
      {Value{}, std::nullopt, std::nullopt, std::nullopt},
      {int64_t{12}, "12", 12, 12.0},
      {int64_t{-32768}, "-32768", -32768, -32768.0},
      {int64_t{32768}, "32768", std::nullopt, 32768.0},
      {int64_t{-32769}, "-32769", std::nullopt, -32769.0},
      {3.0, "3", 3, 3.0},
      {-250.0, "-250", -250, -250.0},
      {1e14, "100000000000000", std::nullopt, 1e14},
      {0.1, "0.1", 0, 0.1},
      {2.5, "2.5", 2, 2.5},
      {3.5, "3.5", 4, 3.5},
      {2.6, "2.6", 3, 2.6},
      {-2.6, "-2.6", -3, -2.6},
      {32767.4, "32767.4", 32767, 32767.4},
      {32767.6, "32767.6", std::nullopt, 32767.6},
      {std::string("12"), "12", 12, 12.0},
      {std::string(" 7 "), " 7 ", 7, 7.0},
      {std::string("-3.25"), "-3.25", -3, -3.25},
      {std::string("abc"), "abc", std::nullopt, std::nullopt},
      {std::string("12abc"), "12abc", std::nullopt, std::nullopt},
      {std::string(""), "", std::nullopt, std::nullopt},
      {std::string("40000"), "40000", std::nullopt, 40000.0},
  };
  for (const auto& c : cases) {
    const std::string label = c.text ? *c.text : "null";
    if (c.text) {
      EXPECT_EQ(value_text(c.in), *c.text) << label;
    } else {
      EXPECT_THROW(value_text(c.in), StoreError) << label;
    }
    if (c.int16) {
      EXPECT_EQ(value_int16(c.in), *c.int16) << label;
    } else {
      EXPECT_THROW(value_int16(c.in), StoreError) << label;
    }
    if (c.real) {
      EXPECT_DOUBLE_EQ(value_double(c.in), *c.real) << label;
    } else {
      EXPECT_THROW(value_double(c.in), StoreError) << label;
    }
  }
}

}  // namespace
}  // namespace ql
