#include "shell/startup.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/assets.h"
#include "platform/report.h"
#include "platform/text.h"
#include "shell/frame.h"
#include "shell/settings.h"
#include "shell/store_notice.h"

namespace ql {

namespace {

// Runs one start-up step; a step that fails is skipped and start-up goes on.
template <class Fn>
void skip_on_error(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    report_error(std::string("start-up: ") + what, e);
  }
}

// A message's own words, without the store file it names (the message names it once).
std::string problem_of(const std::filesystem::path& file, std::string message) {
  const std::string prefix = "store " + file.string() + ": ";
  if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
  return message;
}

// Throws StoreError when the store could not be written (a full disk, a read-only file or
// folder): a write large enough to reach the disk, not only the memory cache, is made and rolled
// back, so the file is left as it was. A cheap check now spares a game that would end at its
// first question for want of room.
void check_writable(Store& store) {
  // A small cache makes the transaction spill its pages into the store's log on the disk.
  store.exec("PRAGMA cache_size=8");
  std::string problem;
  try {
    store.exec("BEGIN IMMEDIATE");
    try {
      store.exec("CREATE TABLE ql_write_check (b BLOB)");
      store.exec("INSERT INTO ql_write_check VALUES (zeroblob(65536))");
    } catch (const std::exception& e) {
      problem = e.what();
    }
    store.exec("ROLLBACK");
  } catch (const std::exception& e) {
    if (problem.empty()) problem = e.what();
  }
  store.exec("PRAGMA cache_size=-2000");
  if (!problem.empty()) throw StoreError(problem);
}

// A store opened for the game's writes and checked that they reach the disk; a FatalError that
// names the file and what to do when they cannot.
std::unique_ptr<Store> open_writable(const std::filesystem::path& file,
                                     const std::function<std::unique_ptr<Store>()>& open) {
  try {
    auto store = open();
    check_writable(*store);
    return store;
  } catch (const std::exception& e) {
    throw FatalError("The game cannot write to " + file.filename().string() + ": " + problem_of(file, e.what()) +
                     ".\n\nFile: " + file.string() + "\n\nWhat to do: free some room on the disk that holds " +
                     file.parent_path().string() +
                     ", or let your user write that folder and its files, then start the game again.");
  }
}

}  // namespace

FatalError unusable_bank(const std::filesystem::path& file, const std::string& problem) {
  return FatalError("The question bank cannot be used: " + problem_of(file, problem) + ".\n\nFile: " + file.string() +
                    "\n\nWhat to do: make the bank again from its question file with \"quizladder-bank build "
                    "questions.txt " +
                    file.filename().string() + "\", or put back a good copy of the file.");
}

std::string wrap_message(std::string_view text, std::size_t columns) {
  columns = std::max<std::size_t>(columns, 8);
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view rest = text.substr(start, end - start);
    start = end + 1;
    do {
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      std::size_t cut = rest.size();
      if (letter_count(rest) > columns) {
        // The byte where the line's room ends, at a letter's start.
        std::size_t room = 0;
        for (std::size_t letters = 0; room < rest.size(); ++room) {
          if ((static_cast<unsigned char>(rest[room]) & 0xC0) == 0x80) continue;
          if (letters++ == columns) break;
        }
        cut = rest.rfind(' ', room);
        if (cut == std::string_view::npos || cut == 0) {
          cut = rest.rfind('/', room - 1);
          cut = (cut == std::string_view::npos || cut == 0) ? room : cut + 1;
        }
      }
      std::string_view line = rest.substr(0, cut);
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      out.append(line);
      out += '\n';
      rest.remove_prefix(cut);
    } while (!rest.empty());
  }
  out.pop_back();
  return out;
}

void create_param_store(const std::filesystem::path& file, const StoreLayout& layout) {
  Store::build(file, [&](Store& store) { create_tables(store, layout); });
}

std::unique_ptr<Store> open_param_store(const std::filesystem::path& file, const StoreLayout& layout,
                                        std::string* cannot_write) {
  std::error_code ec;
  bool empty = !std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0;
  if (!empty) {
    const auto judged = Store::open(file, Store::Access::read_only);
    empty = judged->table_count() == 0;
    if (!empty) judge_layout(*judged, layout);
  }
  if (empty) create_param_store(file, layout);
  auto store = Store::open(file);
  try {
    check_writable(*store);
  } catch (const StoreError& e) {
    if (!cannot_write) throw;
    *cannot_write = problem_of(file, e.what());
    return store;
  }
  make_current(*store, layout);
  return store;
}

FUNDOBLK::FUNDOBLK(Context& context, StartupOptions options)
    : Screen(context, screen::FUNDOBLK), options_(std::move(options)) {
  back_color = colors::kBlack;
}

void FUNDOBLK::on_activate() {
  // The count saturates: the sequence runs on the first activation only, however many follow.
  if (m.start_count < INT16_MAX) ++m.start_count;
  if (m.start_count != 1) return;
  start_up();
}

void FUNDOBLK::start_up() {
  back_color = colors::kBlack;
  const auto folder = game_folder(options_.game_dir);
  m.app_path = folder.string();
  m.narration_root = (folder / "narration").string();
  // Default class ranges until the open bank's are scanned.
  m.type_first = {1, 31, 61, 91};
  m.type_last = {30, 60, 90, 152};
  ctx.frame.show(options_.first_screen);
  open_stores();
  read_settings();
  if (options_.open_pack) options_.open_pack();
  keep_asked_settings();
}

void FUNDOBLK::open_stores() {
  const auto& dir = options_.store_dir.empty() ? options_.game_dir : options_.store_dir;
  const auto bank_file = dir / kBankFile;
  const auto param_file = dir / kParamFile;

  // The question bank: without it there is no game. It is judged whole before anything may
  // write to it, so a bank that is refused stays as it was.
  try {
    {
      auto bank = Store::open(bank_file, Store::Access::read_only);
      if (!bank->has_table("QUESTOES") || !bank->has_table("PARAM_PERGUNTAS"))
        throw StoreError("it lacks the tables QUESTOES and PARAM_PERGUNTAS");
      if (options_.check_bank) options_.check_bank(*bank);
      if (options_.bank_layout) judge_layout(*bank, *options_.bank_layout);
    }
  } catch (const std::exception& e) {
    throw unusable_bank(bank_file, e.what());
  }
  m.question_db = open_writable(bank_file, [&] { return Store::open(bank_file); });
  try {
    if (options_.bank_layout) make_current(*m.question_db, *options_.bank_layout);
  } catch (const std::exception& e) {
    throw unusable_bank(bank_file, e.what());
  }

  // A PARAM.OCX made by a newer game that lacks what this one needs is refused as a damaged one
  // is: reported, left as it is, and the game plays without keeping anything.
  std::string cannot_write;
  skip_on_error("PARAM.OCX (settings and scores; move a damaged file away to start a new one)", [&] {
    if (options_.param_layout) m.param_db = open_param_store(param_file, *options_.param_layout, &cannot_write);
  });
  if (!cannot_write.empty())
    report_error("start-up: PARAM.OCX cannot be written, nothing will be saved: " + cannot_write);
  if (!m.param_db || !cannot_write.empty()) tell_nothing_saved(m);
  skip_on_error("the question table", [&] { m.rs_questoes = m.question_db->open_table("QUESTOES"); });
}

void FUNDOBLK::read_settings() {
  m.settings = ql::read_settings(m.param_db.get());
  // What the command line asked for holds for this run, and is kept when it can be.
  apply(options_.asked_settings, m.settings);
  m.click_wav = sounds_on(m) ? "clique2.wav" : "semsom.wav";
}

// What the command line asked for is kept once the game could use it: a pack that cannot be
// played has stopped the start before this, and the choice stored before stands.
void FUNDOBLK::keep_asked_settings() {
  if (m.param_db && !options_.asked_settings.given.empty()) {
    try {
      write_settings(*m.param_db, m.settings, options_.asked_settings.given);
    } catch (const std::exception& e) {
      report_error("start-up: the settings asked for cannot be kept", e);
    }
  }
}

}  // namespace ql
