// libFuzzer target: the question-file parser and its checks, the CSV parser, and a bank file of
// any bytes opened, judged and, when it passes, played: ranges, sixteen draws and the reset.
// Every fault the game expects is a StoreError, a BankError or a SourceError; anything else
// that escapes, and every sanitizer report, is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bank/bank_file.h"
#include "bank/drawing.h"
#include "bank/source.h"
#include "fuzz_input.h"

namespace {

namespace fs = std::filesystem;

// A picture catalogue of a few names, so picture answers are judged both ways.
ql::SourceRules rules() {
  ql::SourceRules r;
  r.has_picture = [](std::string_view name) { return name == "flag-iceland" || name == "die-4" || name == "die-5"; };
  r.font_file = std::string(ql::kQuestionFont);
  return r;
}

// What the question file parses to must come back the same from its own text form.
void question_file(std::string_view text) {
  std::vector<std::string> errors;
  const auto source = ql::parse_source(text, "fuzz.txt", errors);
  const auto problems = ql::validate_source(source, rules());
  if (!errors.empty() || !problems.empty()) return;
  std::vector<std::string> again;
  const auto back = ql::parse_source(ql::format_source(source), "again.txt", again);
  if (!again.empty() || ql::format_source(back) != ql::format_source(source)) __builtin_trap();
}

void csv_file(std::string_view text) {
  std::vector<std::string> errors;
  for (const auto& q : ql::parse_csv_questions(text, "fuzz.csv", errors)) {
    std::vector<std::string> again;
    const auto back = ql::parse_source(ql::format_question(q), "again.txt", again);
    if (again.empty() &&
        (back.questions.size() != 1 || ql::format_question(back.questions[0]) != ql::format_question(q)))
      __builtin_trap();
  }
}

fs::path bank_dir() {
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("quizladder-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void bank_file(std::string_view bytes) {
  const fs::path file = bank_dir() / "VESKAR.OCX";
  for (const char* part : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + part);
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  try {
    ql::check_question_bank(*ql::Store::open(file, ql::Store::Access::read_only));
    ql::Module1 m;
    m.app_path = bank_dir().string();
    m.question_db = ql::Store::open(file);
    m.rs_questoes = m.question_db->open_table("QUESTOES");
    ql::scan_question_ranges(m);
    ql::FreshQuestions fresh;
    ql::Random random(7);
    for (int level = 0; level < 16; ++level) ql::draw_question(m, fresh, random);
    ql::reset_question_bank(m);
    ql::read_bank(file, {{"BT1", "flag-iceland"}});
  } catch (const ql::StoreError&) {
  } catch (const ql::BankError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (static_cast<qlfuzz::Target>(data[0] % qlfuzz::kTargets)) {
    case qlfuzz::Target::question_file:
      question_file(rest);
      break;
    case qlfuzz::Target::csv_file:
      csv_file(rest);
      break;
    case qlfuzz::Target::bank_file:
      bank_file(rest);
      break;
  }
  return 0;
}
