// The player's PARAM.OCX as each earlier version of the game made it, started by this one: every
// row is kept, the new tables and columns are added, and the file records its version. A file of
// a newer game is used as it is when it has all this one needs, else refused and left alone.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "bank/bank_file.h"
#include "bank/param_store.h"
#include "bank/scoreboard.h"
#include "bank/stats.h"
#include "driver.h"
#include "fixtures.h"
#include "platform/store_layout.h"
#include "shell/settings.h"

namespace ql {
namespace {

namespace fs = std::filesystem;

// The tables as the versions before this one wrote them, with a player's rows.
constexpr const char* kFirstTables =
    "CREATE TABLE PARAMETROS (SOM INTEGER, EFEITO_BOTOES INTEGER);"
    "INSERT INTO PARAMETROS VALUES (1, 12);"
    "CREATE TABLE PLACAR (NOME TEXT, PONTOS REAL);"
    "INSERT INTO PLACAR VALUES ('ANA', 5000), ('BIA', 1000000), ('CAIO', 0);";
constexpr const char* kStatsTables =
    "CREATE TABLE STATS (NOME TEXT PRIMARY KEY, GAMES INTEGER DEFAULT 0, BEST_PRIZE REAL DEFAULT 0, "
    "TOP_RUNG INTEGER DEFAULT 0, RIGHT_A INTEGER DEFAULT 0, RIGHT_B INTEGER DEFAULT 0, RIGHT_C INTEGER DEFAULT 0, "
    "RIGHT_D INTEGER DEFAULT 0, ASKED_A INTEGER DEFAULT 0, ASKED_B INTEGER DEFAULT 0, ASKED_C INTEGER DEFAULT 0, "
    "ASKED_D INTEGER DEFAULT 0, HELP_SKIP1 INTEGER DEFAULT 0, HELP_SKIP2 INTEGER DEFAULT 0, "
    "HELP_SKIP3 INTEGER DEFAULT 0, HELP_CARDS INTEGER DEFAULT 0, HELP_PLACARDS INTEGER DEFAULT 0, "
    "HELP_GUESTS INTEGER DEFAULT 0);"
    "INSERT INTO STATS (NOME, GAMES, BEST_PRIZE, TOP_RUNG, RIGHT_A, ASKED_A, HELP_CARDS) "
    "VALUES ('ANA', 4, 5000, 3, 7, 9, 2);"
    "CREATE TABLE STATS_GAMES (NOME TEXT, PLAYED TEXT, RUNG INTEGER, PRIZE REAL, ENDING TEXT);"
    "INSERT INTO STATS_GAMES VALUES ('ANA', '2026-12-01 20:00', 3, 5000, 'stop');";
constexpr const char* kChoicesTable =
    "CREATE TABLE AJUSTES (MUDO INTEGER, RITMO_RAPIDO INTEGER);"
    "INSERT INTO AJUSTES VALUES (1, 1);";
// Version 1: the chosen pack too, and every table made as the layout of then declared it.
constexpr const char* kVersionOneChoices =
    "CREATE TABLE AJUSTES (MUDO INTEGER DEFAULT 0, RITMO_RAPIDO INTEGER DEFAULT 0, PACOTE TEXT);"
    "INSERT INTO AJUSTES VALUES (1, 1, 'quiz-night');"
    "PRAGMA user_version = 1;";
// Version 2: the answers read too; the pack chosen before the settings kept it still in
// packs/.chosen when none was stored.
constexpr const char* kVersionTwoChoices =
    "CREATE TABLE AJUSTES (MUDO INTEGER DEFAULT 0, RITMO_RAPIDO INTEGER DEFAULT 0, PACOTE TEXT, "
    "LER_RESPOSTAS INTEGER DEFAULT 0);"
    "INSERT INTO AJUSTES VALUES (1, 1, NULL, 0);"
    "PRAGMA user_version = 2;";

class StoreUpgrade : public ::testing::Test {
 protected:
  void SetUp() override { qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(3)); }
  fs::path param() const { return dir.path() / "PARAM.OCX"; }
  // A pack "festa", chosen the way the versions before the settings kept the choice.
  void choose_pack_the_old_way() {
    fs::create_directories(dir.path() / "packs" / "festa");
    fs::copy_file(dir.path() / "VESKAR.OCX", dir.path() / "packs" / "festa" / "VESKAR.OCX");
    std::ofstream(dir.path() / "packs" / ".chosen") << "festa\n";
  }
  void make_param(std::initializer_list<const char*> parts) {
    auto store = Store::create(param());
    for (const char* sql : parts) store->exec(sql);
  }
  std::unique_ptr<Driver> start() {
    auto d = std::make_unique<Driver>(DriverOptions{.game_dir = dir.path(), .first_screen = "TELAPRI"});
    d->start();
    return d;
  }
  std::string bytes() const {
    std::ifstream in(param(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  qltest::TempDir dir;
};

TEST_F(StoreUpgrade, EveryEarlierVersionKeepsItsRowsAndGainsTheNewParts) {
  struct Case {
    const char* version;
    std::vector<const char*> tables;
    bool stats;        // the version kept statistics
    bool choices;      // ... and the mute and pace
    const char* pack;  // the pack played: the stored one, else the one in packs/.chosen
  };
  const Case cases[] = {
      {"scoreboard and settings only", {kFirstTables}, false, false, "festa"},
      {"with statistics", {kFirstTables, kStatsTables}, true, false, "festa"},
      {"with the mute and pace", {kFirstTables, kStatsTables, kChoicesTable}, true, true, "festa"},
      {"version 1, with the chosen pack", {kFirstTables, kStatsTables, kVersionOneChoices}, true, true, "quiz-night"},
      {"version 2, with the answers read", {kFirstTables, kStatsTables, kVersionTwoChoices}, true, true, "festa"},
  };
  choose_pack_the_old_way();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    fs::remove(param());
    auto store = Store::create(param());
    for (const char* sql : c.tables) store->exec(sql);
    store.reset();
    {
      auto d = start();
      Module1& m = d->m();
      EXPECT_EQ(m.settings.silent, "S");
      EXPECT_EQ(m.settings.button_effect, 12);
      EXPECT_EQ(m.settings.muted, c.choices);
      EXPECT_EQ(m.settings.quick_pace, c.choices);
      EXPECT_EQ(m.settings.pack, c.pack);
      EXPECT_FALSE(m.settings.read_answers);
      EXPECT_TRUE(m.store_notice.empty()) << m.store_notice;
      // What the game writes now is taken.
      m.settings.quick_pace = !c.choices;
      m.settings.read_answers = true;
      m.typed_name = "ANA";
      testing::internal::CaptureStderr();
      remember_settings(m);
      record_time_out(m, d->clock());
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    store = Store::open(param(), Store::Access::read_only);
    EXPECT_EQ(store_version(*store), param_layout().version);
    EXPECT_EQ(missing_parts(*store, param_layout(), true), "");
    EXPECT_EQ(qltest::read_placar(param()), (qltest::BoardRows{{"ANA", 5000}, {"BIA", 1000000}, {"CAIO", 0}}));
    const auto ana = read_stats(*store, "ANA");
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->games, c.stats ? 5 : 1);
    EXPECT_EQ(ana->best_prize, c.stats ? 5000 : 0);
    EXPECT_EQ(ana->recent.size(), c.stats ? 2u : 1u);
    const Settings kept = read_settings(store.get());
    EXPECT_EQ(kept.quick_pace, !c.choices);
    EXPECT_TRUE(kept.read_answers);
    EXPECT_EQ(kept.pack, c.pack);
    EXPECT_EQ(kept.button_effect, 12);
  }
}

// The pack chosen in packs/.chosen moves into the settings once: a choice made since (the
// standard pack, stored as none) is not overturned by the file at the next start.
TEST_F(StoreUpgrade, TheChoiceInPacksChosenMovesIntoTheSettingsOnce) {
  choose_pack_the_old_way();
  make_param({kFirstTables, kStatsTables, kVersionTwoChoices});
  {
    auto d = start();
    EXPECT_EQ(d->m().pack_name, "festa");
    d->m().settings.pack.clear();
    remember_settings(d->m());
  }
  auto d = start();
  EXPECT_EQ(d->m().settings.pack, "");
  EXPECT_EQ(d->m().pack_name, "standard");
}

// Each layout's tables and columns (name, type, what earlier rows get) as each version declared
// them. Changing what a layout declares without raising its version fails here: raise it, and
// add its row, with a case in the tests above for the file the version before made.
TEST(StoreLayouts, WhatEachVersionDeclaresIsKeptAsItWas) {
  const auto declared = [](const StoreLayout& layout) {
    std::set<std::string> parts;
    for (const StoredTable* t : layout.tables)
      for (const StoredColumn& c : t->columns)
        parts.insert(std::string(t->name) + "." + std::string(c.name) + " " + std::string(c.type) + " " +
                     std::string(c.fill.empty() ? "-" : c.fill));  // -: comes with the file
    std::string out;
    for (const std::string& p : parts) out += p + "; ";
    return out;
  };
  const std::string stats_columns = [] {
    std::string out;
    for (const char* c : {"ASKED_A", "ASKED_B", "ASKED_C", "ASKED_D", "BEST_PRIZE REAL", "GAMES", "HELP_CARDS",
                          "HELP_GUESTS", "HELP_PLACARDS", "HELP_SKIP1", "HELP_SKIP2", "HELP_SKIP3"})
      out += std::string("STATS.") + c + (std::string_view(c).ends_with("REAL") ? " 0; " : " INTEGER 0; ");
    out += "STATS.NOME TEXT NULL; ";
    for (const char* c : {"RIGHT_A", "RIGHT_B", "RIGHT_C", "RIGHT_D", "TOP_RUNG"})
      out += std::string("STATS.") + c + " INTEGER 0; ";
    return out;
  }();
  const std::map<std::pair<std::string_view, int>, std::string> versions{
      {{"PARAM.OCX", 3},
       "AJUSTES.LER_RESPOSTAS INTEGER 0; AJUSTES.MUDO INTEGER 0; AJUSTES.PACOTE TEXT NULL; "
       "AJUSTES.RITMO_RAPIDO INTEGER 0; PARAMETROS.EFEITO_BOTOES INTEGER 86; PARAMETROS.SOM INTEGER 0; "
       "PLACAR.NOME TEXT NULL; PLACAR.PONTOS REAL NULL; " +
           stats_columns +
           "STATS_GAMES.ENDING TEXT NULL; STATS_GAMES.NOME TEXT NULL; STATS_GAMES.PLAYED TEXT NULL; "
           "STATS_GAMES.PRIZE REAL NULL; STATS_GAMES.RUNG INTEGER NULL; "},
      {{"VESKAR.OCX", 1},
       "FIGURAS_NOMES.NOME TEXT ''; FIGURAS_NOMES.NOME_BANCO TEXT NULL; "
       "PARAM_PERGUNTAS.NIVEL_A_N_PERGUNTAS_FEITAS INTEGER -; QUESTOES.JA_FOI TEXT -; QUESTOES.NUMERO INTEGER -; "
       "QUESTOES.TIPO TEXT -; QUESTOES.certa TEXT -; QUESTOES.pergunta TEXT -; QUESTOES.resp1 TEXT -; "
       "QUESTOES.resp2 TEXT -; QUESTOES.resp3 TEXT -; QUESTOES.resp4 TEXT -; "},
  };
  for (const StoreLayout* layout : {&param_layout(), &bank_layout()}) {
    SCOPED_TRACE(layout->file);
    const auto row = versions.find({layout->file, layout->version});
    ASSERT_NE(row, versions.end()) << "no row for version " << layout->version;
    EXPECT_EQ(declared(*layout), row->second);
  }
}

// Columns and tables the game does not know (a newer game's, or added by hand) are kept, and the
// tables they are in still work.
TEST_F(StoreUpgrade, AnUnknownColumnAndTableAreKept) {
  make_param({kFirstTables,
              "ALTER TABLE PLACAR ADD COLUMN QUANDO TEXT;"
              "UPDATE PLACAR SET QUANDO = 'ontem';"
              "CREATE TABLE NOTAS (TEXTO TEXT);"
              "INSERT INTO NOTAS VALUES ('keep me');"});
  {
    auto d = start();
    ASSERT_TRUE(d->m().param_db);
    add_score(d->m(), "DANI", 2000);
    read_board(d->m());
    EXPECT_EQ(d->m().board_name[1], "BIA");
  }
  auto store = Store::open(param(), Store::Access::read_only);
  SqlStatement rows(store->handle(), "SELECT count(*), count(QUANDO) FROM PLACAR");
  ASSERT_TRUE(rows.step());
  EXPECT_EQ(rows.column_int(0), 4);
  EXPECT_EQ(rows.column_int(1), 3);
  SqlStatement notes(store->handle(), "SELECT TEXTO FROM NOTAS");
  ASSERT_TRUE(notes.step());
  EXPECT_EQ(notes.column_text(0), "keep me");
}

// A newer game's file: used as it is, its version left, when it has every table and column;
// refused and left byte for byte as it was when it lacks one, and the player told nothing will
// be saved.
TEST_F(StoreUpgrade, ANewerVersionsFileIsUsedOrRefused) {
  {
    auto made = Store::create(param());
    create_tables(*made, param_layout());
    made->exec("ALTER TABLE PLACAR ADD COLUMN NIVEL INTEGER; PRAGMA user_version = 99");
  }
  {
    auto d = start();
    ASSERT_TRUE(d->m().param_db);
    add_score(d->m(), "EVA", 3000);
  }
  EXPECT_EQ(store_version(*Store::open(param(), Store::Access::read_only)), 99);
  EXPECT_EQ(qltest::read_placar(param()), (qltest::BoardRows{{"EVA", 3000}}));

  Store::open(param())->exec("ALTER TABLE AJUSTES DROP COLUMN MUDO");
  // In either journal mode: opening a file to write switches it to the log, which rewrites its
  // header, so a file is refused before that.
  for (const char* mode : {"WAL", "DELETE"}) {
    Store::open(param())->exec(std::string("PRAGMA journal_mode=") + mode);
    const std::string before = bytes();
    testing::internal::CaptureStderr();
    auto d = start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(d->m().param_db);
    EXPECT_NE(said.find(param().string()), std::string::npos) << said;
    EXPECT_NE(said.find("newer version"), std::string::npos) << said;
    EXPECT_NE(said.find("MUDO"), std::string::npos) << said;
    EXPECT_FALSE(d->m().store_notice.empty());
    d.reset();
    EXPECT_TRUE(bytes() == before) << mode;
  }
}

}  // namespace
}  // namespace ql
