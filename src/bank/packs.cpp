#include "bank/packs.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "bank/drawing.h"
#include "bank/pack_import.h"

namespace fs = std::filesystem;

namespace ql {

namespace {

constexpr const char* kBank = "VESKAR.OCX";
constexpr const char* kChosen = ".chosen";
constexpr const char* kVoice = "voice";

// The standard pack is the game's own bank and voices until a merge makes it a folder too.
bool in_own_folder(const Module1& m, const std::string& name) {
  std::error_code ec;
  return name != kStandardPack || fs::exists(m.packs_dir / name / kBank, ec);
}

fs::path bank_of(const Module1& m, const std::string& name) {
  return in_own_folder(m, name) ? m.packs_dir / name / kBank : m.standard_bank;
}

fs::path voices_of(const Module1& m, const std::string& name) {
  return in_own_folder(m, name) ? m.packs_dir / name / "narration" : fs::path(m.narration_root);
}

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

std::vector<std::string> list_packs(const fs::path& packs_dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(packs_dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name != kStandardPack && pack_name_problem(name).empty() && fs::exists(e.path() / kBank, ec))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.insert(names.begin(), kStandardPack);
  return names;
}

std::string remembered_pack(const fs::path& packs_dir) {
  std::ifstream in(packs_dir / kChosen);
  std::string name;
  std::getline(in, name);
  const auto names = list_packs(packs_dir);
  return std::find(names.begin(), names.end(), name) != names.end() ? name : std::string(kStandardPack);
}

void remember_pack(const fs::path& packs_dir, const std::string& name) {
  std::error_code ec;
  fs::create_directories(packs_dir, ec);
  const fs::path part = packs_dir / (std::string(kChosen) + ".part");
  {
    std::ofstream out(part, std::ios::trunc);
    out << name << '\n';
    if (!out) {
      std::fprintf(stderr, "quizladder: the chosen pack cannot be remembered in %s\n", packs_dir.string().c_str());
      return;
    }
  }
  fs::rename(part, packs_dir / kChosen, ec);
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
    }
    bank = Store::open(bank_file);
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
      remember_pack(m.packs_dir, names[i]);
      break;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quizladder: %s\n", e.what());
    }
  }
  return m.pack_name;
}

}  // namespace ql
