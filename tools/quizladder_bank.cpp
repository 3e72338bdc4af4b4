// quizladder-bank: keeps the question bank and its editable source.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "answer_pictures.h"
#include "bank/bank_file.h"
#include "bank/drawing.h"
#include "bank/source.h"
#include "bank_data.h"
#include "platform/store.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: quizladder-bank COMMAND ARGUMENTS\n"
    "\n"
    "  validate SOURCE      check a question source (data/questions.txt)\n"
    "  build SOURCE BANK    check SOURCE and write the bank file BANK (VESKAR.OCX)\n"
    "  export BANK SOURCE   write the questions of BANK as a question source\n"
    "  import CSV SOURCE    append the rows of CSV (class,question,a1,a2,a3,a4,right) to SOURCE,\n"
    "                       which must still be valid with them\n"
    "  reset BANK           mark every question of BANK as not asked\n"
    "  stats BANK           questions of each class, asked and fresh\n"
    "  make SOURCE GAME     the bank, answer pictures and spoken questions of a game folder\n"
    "\n"
    "A source has one question a line: CLASS|question|answer 1|answer 2|answer 3|answer 4|RIGHT,\n"
    "CLASS A-D, RIGHT 1-4, '#' comment lines; a picture answer is @name.\n";

// A problem the user can fix; reported without a trace.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Written beside the target and renamed over it.
void write_text(const fs::path& file, const std::string& text) {
  const fs::path temp = file.string() + ".new-" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error(temp.string() + ": cannot be written");
  }
  fs::rename(temp, file);
}

std::string class_summary(const ql::QuestionSource& source) {
  std::array<int, 4> n{};
  for (const auto& q : source.questions) ++n[static_cast<std::size_t>(q.cls - 'A')];
  return std::to_string(source.questions.size()) + " questions (A " + std::to_string(n[0]) + ", B " +
         std::to_string(n[1]) + ", C " + std::to_string(n[2]) + ", D " + std::to_string(n[3]) + ")";
}

// An existing bank file, judged read-only before a command may read or change it, so a bank
// that is refused is left as it was.
std::unique_ptr<ql::Store> open_bank(const fs::path& file, ql::Store::Access access) {
  if (!fs::exists(file)) throw std::runtime_error(file.string() + ": no such bank file");
  try {
    ql::check_question_bank(*ql::Store::open(file, ql::Store::Access::read_only));
  } catch (const ql::BankError& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  return ql::Store::open(file, access);
}

int run(const std::vector<std::string>& args) {
  const auto need = [&](std::size_t n) {
    if (args.size() != n + 1) throw UsageError(args[0] + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
  };
  const std::string& command = args[0];
  if (command == "validate") {
    need(1);
    const auto source = ql::load_source(args[1], qltools::bank_source_rules());
    std::printf("%s: valid, %s\n", args[1].c_str(), class_summary(source).c_str());
  } else if (command == "build") {
    need(2);
    const auto source = ql::load_source(args[1], qltools::bank_source_rules());
    ql::build_bank(source, args[2], [](std::string_view name) { return qltools::bank_picture_name(name); });
    std::printf("%s: %s\n", args[2].c_str(), class_summary(source).c_str());
  } else if (command == "export") {
    need(2);
    open_bank(args[1], ql::Store::Access::read_only);
    const auto source = ql::read_bank(args[1], qltools::picture_source_names());
    write_text(args[2], ql::format_source(source, "Exported from " + fs::path(args[1]).filename().string()));
    std::printf("%s: %s\n", args[2].c_str(), class_summary(source).c_str());
  } else if (command == "import") {
    need(2);
    std::vector<std::string> errors;
    auto rows = ql::parse_csv_questions(read_text(args[1]), args[1], errors);
    const std::string old_text = fs::exists(args[2]) ? read_text(args[2]) : std::string();
    auto source = ql::parse_source(old_text, args[2], errors);
    source.questions.insert(source.questions.end(), rows.begin(), rows.end());
    const auto more = ql::validate_source(source, qltools::bank_source_rules());
    errors.insert(errors.end(), more.begin(), more.end());
    if (!errors.empty()) throw ql::SourceError(std::move(errors));
    std::string text = old_text;
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += "\n# Imported from " + fs::path(args[1]).filename().string() + "\n";
    for (const auto& q : rows) text += ql::format_question(q) + "\n";
    write_text(args[2], text);
    std::printf("%s: %zu questions added, %s\n", args[2].c_str(), rows.size(), class_summary(source).c_str());
  } else if (command == "reset") {
    need(1);
    auto bank = open_bank(args[1], ql::Store::Access::write);
    ql::reset_bank_marks(*bank);
    std::printf("%s: every question marked as not asked\n", args[1].c_str());
  } else if (command == "stats") {
    need(1);
    auto bank = open_bank(args[1], ql::Store::Access::read_only);
    const auto counts = ql::count_questions(*bank);
    std::printf("class  questions  asked  fresh\n");
    ql::ClassCount total;
    for (std::size_t c = 0; c < counts.size(); ++c) {
      std::printf("%-5c  %9lld  %5lld  %5lld\n", ql::kClassLetters[c], static_cast<long long>(counts[c].questions),
                  static_cast<long long>(counts[c].asked), static_cast<long long>(counts[c].fresh));
      total.questions += counts[c].questions;
      total.asked += counts[c].asked;
      total.fresh += counts[c].fresh;
    }
    std::printf("all    %9lld  %5lld  %5lld\n", static_cast<long long>(total.questions),
                static_cast<long long>(total.asked), static_cast<long long>(total.fresh));
  } else if (command == "make") {
    need(2);
    qltools::make_bank_data(args[1], args[2]);
    std::printf("%s: bank, answer pictures and spoken questions made\n", args[2].c_str());
  } else {
    throw UsageError("unknown command \"" + command + "\"");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::fputs(kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  try {
    return run(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "quizladder-bank: %s\n\n%s", e.what(), kUsage);
    return 2;
  } catch (const ql::SourceError& e) {
    for (const auto& line : e.errors()) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "quizladder-bank: %zu problem%s found\n", e.errors().size(), e.errors().size() == 1 ? "" : "s");
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quizladder-bank: %s\n", e.what());
    return 1;
  }
}
