#include "shell/startup.h"

#include <cstdio>

#include "shell/frame.h"

namespace ql {

namespace {

// Runs one start-up step; a step that fails is skipped and start-up goes on.
template <class Fn>
void skip_on_error(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quizladder: start-up: %s: %s\n", what, e.what());
  }
}

}  // namespace

void create_param_store(const std::filesystem::path& file) {
  auto store = Store::create(file);
  store->transaction([&] {
    store->exec("CREATE TABLE IF NOT EXISTS PARAMETROS (SOM INTEGER, EFEITO_BOTOES INTEGER)");
    store->exec("CREATE TABLE IF NOT EXISTS PLACAR (NOME TEXT, PONTOS REAL)");
    store->exec("INSERT INTO PARAMETROS (SOM, EFEITO_BOTOES) SELECT 0, 86 WHERE NOT EXISTS (SELECT 1 FROM PARAMETROS)");
  });
}

FUNDOBLK::FUNDOBLK(Context& context, StartupOptions options) : Screen(context, "FUNDOBLK"), options_(std::move(options)) {
  back_color = colors::kBlack;
}

void FUNDOBLK::on_activate() {
  // The count saturates: the sequence runs on the first activation only, however many follow.
  if (m.start_count < INT16_MAX) ++m.start_count;
  if (m.start_count != 1) return;
  start_up();
}

void FUNDOBLK::start_up() {
  m.silent = "S";
  m.button_effect = kDefaultButtonEffect;
  back_color = colors::kBlack;
  m.app_path = options_.game_dir.string();
  m.narration_root = (options_.game_dir / "narration").string();
  // Default class ranges until the main menu scans the bank.
  m.type_first = {1, 31, 61, 91};
  m.type_last = {30, 60, 90, 152};
  ctx.frame.show(options_.first_screen);
  open_stores();
  read_settings();
}

void FUNDOBLK::open_stores() {
  const auto& dir = options_.store_dir.empty() ? options_.game_dir : options_.store_dir;
  const auto bank_file = dir / "VESKAR.OCX";
  const auto param_file = dir / "PARAM.OCX";

  // The question bank: without it there is no game.
  try {
    auto bank = Store::open(bank_file);
    if (!bank->has_table("QUESTOES") || !bank->has_table("PARAM_PERGUNTAS"))
      throw StoreError("it lacks the tables QUESTOES and PARAM_PERGUNTAS");
    if (options_.check_bank) options_.check_bank(*bank);
    m.question_db = std::move(bank);
  } catch (const std::exception& e) {
    throw FatalError("The question bank " + bank_file.string() + " cannot be used: " + e.what());
  }

  skip_on_error("creating PARAM.OCX", [&] {
    if (!std::filesystem::exists(param_file)) create_param_store(param_file);
  });
  skip_on_error("opening PARAM.OCX", [&] { m.param_db = Store::open(param_file); });
  skip_on_error("the settings table", [&] {
    if (m.param_db) m.rs_parametros = m.param_db->open_table("PARAMETROS");
  });
  skip_on_error("the question table", [&] { m.rs_questoes = m.question_db->open_table("QUESTOES"); });
}

void FUNDOBLK::read_settings() {
  skip_on_error("the settings row", [&] {
    if (m.rs_parametros && !m.rs_parametros->bof()) m.rs_parametros->move_first();
  });
  // An unreadable SOM means sounds on.
  m.silent = "N";
  skip_on_error("SOM", [&] {
    if (!m.rs_parametros) return;
    const Value som = m.rs_parametros->get("SOM");
    m.silent = value_double(som) == 0 ? "N" : "S";
  });
  skip_on_error("EFEITO_BOTOES", [&] {
    if (m.rs_parametros) m.button_effect = m.rs_parametros->get_int16("EFEITO_BOTOES");
  });
  m.click_wav = m.silent == "N" ? "clique2.wav" : "semsom.wav";
}

}  // namespace ql
