#include "fixtures.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/store.h"

namespace qltest {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "quizladder-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::optional<std::filesystem::path> espeak_data_folder() {
  namespace fs = std::filesystem;
  if (const char* set = std::getenv("ESPEAK_DATA_PATH")) {
    if (fs::exists(fs::path(set) / "espeak-ng-data" / "phondata")) return fs::path(set) / "espeak-ng-data";
    if (fs::exists(fs::path(set) / "phondata")) return fs::path(set);
  }
  std::error_code ec;
  for (const auto& lib : fs::directory_iterator("/usr/lib", ec))
    if (fs::exists(lib.path() / "espeak-ng-data" / "phondata")) return lib.path() / "espeak-ng-data";
  if (fs::exists("/usr/share/espeak-ng-data/phondata")) return fs::path("/usr/share/espeak-ng-data");
  return std::nullopt;
}

bool copy_damaged_espeak_data(const std::filesystem::path& into, const std::string& cut) {
  const auto data = espeak_data_folder();
  if (!data) return false;
  std::filesystem::copy(*data, into, std::filesystem::copy_options::recursive);
  std::filesystem::resize_file(into / cut, 1000);
  return true;
}

void write_bank(const std::filesystem::path& file, const std::vector<FixtureQuestion>& questions) {
  auto store = ql::Store::create(file);
  store->exec(
      "CREATE TABLE QUESTOES (NUMERO INTEGER, TIPO TEXT, JA_FOI TEXT, pergunta TEXT, resp1 TEXT, resp2 TEXT, "
      "resp3 TEXT, resp4 TEXT, certa TEXT)");
  store->exec("CREATE INDEX questoes_numero ON QUESTOES (NUMERO)");
  store->exec("CREATE TABLE PARAM_PERGUNTAS (NIVEL_A_N_PERGUNTAS_FEITAS INTEGER)");
  store->exec("INSERT INTO PARAM_PERGUNTAS VALUES (5)");
  store->transaction([&] {
    auto rs = store->open_table("QUESTOES");
    int16_t numero = 0;
    for (const auto& q : questions) {
      rs->add_new();
      rs->set("NUMERO", int64_t{++numero});
      rs->set("TIPO", q.tipo);
      rs->set("JA_FOI", q.ja_foi);
      rs->set("pergunta", q.pergunta);
      for (int k = 0; k < 4; ++k) rs->set("resp" + std::to_string(k + 1), q.resp[k]);
      rs->set("certa", q.certa);
      rs->update();
    }
  });
}

std::vector<FixtureQuestion> sample_questions(int per_class) {
  std::vector<FixtureQuestion> out;
  for (char c : std::string("ABCD")) {
    for (int n = 1; n <= per_class; ++n) {
      const std::string id = std::string(1, c) + std::to_string(n);
      out.push_back({std::string(1, c),
                     "Question " + id + "?",
                     {id + " one", id + " two", id + " three", id + " four"},
                     std::to_string(1 + n % 4)});
    }
  }
  return out;
}

void write_params(const std::filesystem::path& file,
                  const std::vector<std::pair<std::optional<double>, std::optional<int>>>& rows) {
  auto store = ql::Store::create(file);
  store->exec("CREATE TABLE PARAMETROS (SOM REAL, EFEITO_BOTOES INTEGER)");
  store->exec("CREATE TABLE PLACAR (NOME TEXT, PONTOS REAL)");
  auto rs = store->open_table("PARAMETROS");
  for (const auto& [som, effect] : rows) {
    rs->add_new();
    rs->set("SOM", som ? ql::Value{*som} : ql::Value{});
    rs->set("EFEITO_BOTOES", effect ? ql::Value{int64_t{*effect}} : ql::Value{});
    rs->update();
  }
}

BoardRows read_placar(const std::filesystem::path& param_file) {
  auto rs = ql::Store::open(param_file)->open_table("PLACAR");
  BoardRows rows;
  for (; !rs->eof(); rs->move_next()) rows.emplace_back(rs->get_text("NOME"), rs->get_double("PONTOS"));
  return rows;
}

void touch(const std::filesystem::path& game_dir, const std::string& relative) {
  const auto file = game_dir / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

}  // namespace qltest
