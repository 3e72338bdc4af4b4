// Writes the fuzz target's seed inputs into a folder: the game's question file, a CSV file and
// a small bank made by the game's own bank builder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bank/bank_file.h"
#include "bank/source.h"
#include "fuzz_input.h"

namespace fs = std::filesystem;

namespace {

void write_seed(const fs::path& file, qlfuzz::Target target, const std::string& body) {
  std::ofstream out(file, std::ios::binary);
  out.put(static_cast<char>(target));
  out << body;
}

std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  const fs::path dir = argv[1];
  fs::create_directories(dir);
  const std::string questions = read_all(QL_QUESTIONS);
  // Inputs of a few kilobytes keep the fuzzer fast: the start of the file, and one line of each
  // class.
  write_seed(dir / "questions-head", qlfuzz::Target::question_file, questions.substr(0, 3000));
  std::string one_each;
  for (const char* cls : {"\nA|", "\nB|", "\nC|", "\nD|"}) {
    const auto at = questions.find(cls);
    one_each += questions.substr(at + 1, questions.find('\n', at + 1) - at);
  }
  write_seed(dir / "questions-one-each", qlfuzz::Target::question_file, one_each);
  write_seed(dir / "csv", qlfuzz::Target::csv_file,
             "class,question,a1,a2,a3,a4,right\n"
             "A,\"Which is \"\"red\"\"?\",Mars,Venus,Earth,Moon,1\r\n"
             "D,Which flag?,@flag-iceland,@die-4,@die-5,@flag-iceland,3\n");

  std::vector<std::string> errors;
  const auto source = ql::parse_source(
      "A|One?|a|b|c|d|1\nA|Two?|a|b|c|d|2\nB|Three?|a|b|c|d|3\nC|Four?|a|b|c|d|4\n"
      "D|Five?|@flag-iceland|@die-4|@die-5|@die-6|1\nD|Six?|a|b|c|d|2\n",
      "seed.txt", errors);
  const fs::path bank = dir / "bank.ocx";
  ql::build_bank(source, bank, [](std::string_view name) { return "BT" + std::string(name); });
  // The smallest pages make a bank of a few kilobytes, each of its tables on a page of its own.
  ql::Store::open(bank)->exec("PRAGMA journal_mode=DELETE; PRAGMA page_size=512; VACUUM");
  write_seed(dir / "bank", qlfuzz::Target::bank_file, read_all(bank));
  fs::remove(bank);
  std::printf("%s: seeds written\n", dir.c_str());
  return 0;
}
