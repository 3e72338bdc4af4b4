#include "bank/packs.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "bank/bank_file.h"
#include "bank/drawing.h"
#include "bank/pack_import.h"
#include "platform/report.h"
#include "platform/store_sql.h"
#include "shell/settings.h"

namespace fs = std::filesystem;

namespace ql {

namespace {

constexpr const char* kChosen = ".chosen";
constexpr const char* kVoice = "voice";

// The standard pack is the game's own bank and voices until a merge makes it a folder too.
bool in_own_folder(const Module1& m, const std::string& name) {
  std::error_code ec;
  return name != kStandardPack || fs::exists(m.packs_dir / name / kBankFile, ec);
}

fs::path bank_of(const Module1& m, const std::string& name) {
  return in_own_folder(m, name) ? m.packs_dir / name / kBankFile : m.standard_bank;
}

fs::path voices_of(const Module1& m, const std::string& name) {
  return in_own_folder(m, name) ? m.packs_dir / name / "narration" : fs::path(m.narration_root);
}

// The process id at the end of an import's scratch name ".NAME<mark>PID", with NAME; nothing
// for any other name.
std::optional<std::pair<std::string, long>> scratch_of(const std::string& entry, std::string_view mark) {
  const auto at = entry.rfind(mark);
  if (entry.size() < 2 || entry.front() != '.' || at == std::string::npos || at < 2) return std::nullopt;
  const std::string_view digits = std::string_view(entry).substr(at + mark.size());
  long pid = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
  return std::pair{entry.substr(1, at - 1), pid};
}

bool still_running(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

}  // namespace

std::string pack_voice(const fs::path& pack_folder) {
  std::ifstream in(pack_folder / kVoice);
  std::string voice;
  std::getline(in, voice);
  while (!voice.empty() && (voice.back() == '\r' || voice.back() == ' ')) voice.pop_back();
  return voice.empty() ? std::string(kDefaultVoice) : voice;
}

void write_pack_voice(const fs::path& pack_folder, const std::string& voice) {
  std::ofstream out(pack_folder / kVoice, std::ios::trunc);
  out << voice << '\n';
  if (!out.flush()) throw std::runtime_error("the pack's voice cannot be written in " + pack_folder.string());
}

void clear_pack_leftovers(const fs::path& packs_dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(packs_dir, ec)) {
    const std::string entry = e.path().filename().string();
    std::error_code ignored;
    if (const auto part = scratch_of(entry, ".part-"); part && !still_running(part->second)) {
      fs::remove_all(e.path(), ignored);
    } else if (const auto old = scratch_of(entry, ".old-"); old && !still_running(old->second)) {
      const fs::path pack = packs_dir / old->first;
      if (!fs::exists(pack, ignored) && pack_name_problem(old->first).empty()) {
        fs::rename(e.path(), pack, ignored);
      } else {
        fs::remove_all(e.path(), ignored);
      }
    }
  }
}

std::vector<std::string> list_packs(const fs::path& packs_dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(packs_dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name != kStandardPack && pack_name_problem(name).empty() && fs::exists(e.path() / kBankFile, ec))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.insert(names.begin(), std::string(kStandardPack));
  return names;
}

void move_chosen_pack(Store& param) {
  const fs::path packs_dir = param.path().parent_path() / "packs";
  std::ifstream in(packs_dir / kChosen);
  std::string name;
  if (!std::getline(in, name)) return;
  const auto names = list_packs(packs_dir);
  if (std::find(names.begin(), names.end(), name) == names.end()) return;
  const std::string table = store_sql::quote_name(choices_table().name);
  const std::string column = store_sql::quote_name(kPackSetting);
  // The settings row, made when the table has none.
  param.statement("INSERT INTO " + table + " (" + column + ") SELECT ?1 WHERE NOT EXISTS (SELECT 1 FROM " + table + ")")
      .bind(1, name)
      .run();
  param.statement("UPDATE " + table + " SET " + column + " = ?1 WHERE " + column + " IS NULL").bind(1, name).run();
}

void open_pack(Module1& m, AssetIndex& assets, const std::string& name) {
  if (const std::string why = pack_name_problem(name); !why.empty())
    throw std::runtime_error("\"" + name + "\" is no pack: " + why);
  const fs::path bank_file = bank_of(m, name);
  std::error_code ec;
  if (name == m.pack_name && m.question_db && fs::equivalent(m.question_db->path(), bank_file, ec)) return;
  if (!fs::exists(bank_file, ec))
    throw std::runtime_error("there is no question pack \"" + name + "\" in " + m.packs_dir.string() +
                             " (make it with: quizladder-bank import FILE --pack " + name + ")");
  std::unique_ptr<Store> bank;
  std::unique_ptr<Cursor> questions;
  try {
    {
      auto judged = Store::open(bank_file, Store::Access::read_only);
      if (!judged->has_table("QUESTOES") || !judged->has_table("PARAM_PERGUNTAS"))
        throw StoreError("it lacks the tables QUESTOES and PARAM_PERGUNTAS");
      check_question_bank(*judged);
      judge_layout(*judged, bank_layout());
    }
    bank = Store::open(bank_file);
    make_current(*bank, bank_layout());
    questions = bank->open_table("QUESTOES");
  } catch (const std::exception& e) {
    throw std::runtime_error("the question pack \"" + name + "\" cannot be played: " + e.what() + " (" +
                             bank_file.string() + ")");
  }
  m.rs_questoes.reset();
  m.rs_param_perguntas.reset();
  m.question_db = std::move(bank);
  m.rs_questoes = std::move(questions);
  m.pack_name = name;
  m.pack_voice = in_own_folder(m, name) ? pack_voice(m.packs_dir / name) : std::string(kDefaultVoice);
  assets.mount(voices_of(m, name), "narration");
}

std::string open_next_pack(Module1& m, AssetIndex& assets) {
  const auto names = list_packs(m.packs_dir);
  const auto here = std::find(names.begin(), names.end(), m.pack_name);
  std::size_t i = here == names.end() ? 0 : static_cast<std::size_t>(here - names.begin());
  for (std::size_t tries = 0; tries < names.size(); ++tries) {
    i = (i + 1) % names.size();
    if (names[i] == m.pack_name) break;
    try {
      open_pack(m, assets, names[i]);
      m.settings.pack = names[i];
      remember_settings(m);
      break;
    } catch (const std::exception& e) {
      report_error(e.what());
    }
  }
  return m.pack_name;
}

}  // namespace ql
