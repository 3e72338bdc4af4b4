// quizladder-bank: keeps the question bank and its editable source.
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "answer_pictures.h"
#include "bank/bank_file.h"
#include "bank/drawing.h"
#include "bank/ladder.h"
#include "bank/source.h"
#include "bank/stats.h"
#include "bank_commands.h"
#include "bank_data.h"
#include "pack_maker.h"
#include "platform/speech.h"
#include "platform/store.h"
#include "shell/game_folders.h"

namespace fs = std::filesystem;

namespace {

// The usage text: a line per command of the table, its help from the 24th column.
std::string usage() {
  constexpr std::size_t kHelpColumn = 23;
  std::string text = "usage: quizladder-bank COMMAND ARGUMENTS\n\n";
  for (const auto& c : qltools::kBankCommands) {
    std::string line = "  " + std::string(c.name) + " " + std::string(c.arguments);
    if (line.size() >= kHelpColumn) {
      text += line + "\n";
      line.clear();
    }
    line.resize(kHelpColumn, ' ');
    for (char ch : c.help) line += ch == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, ch);
    text += line + "\n";
  }
  return text + "\n" + std::string(qltools::kBankSourceFormat) + "\n";
}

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

// Set by Ctrl+C; the pack being made is then dropped at its next step.
volatile std::sig_atomic_t interrupted = 0;

struct Interrupted : std::runtime_error {
  Interrupted() : std::runtime_error("interrupted: no pack written") {}
};

std::string duration(double seconds) {
  const long s = static_cast<long>(seconds + 0.5);
  return s >= 60 ? std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s" : std::to_string(s) + " s";
}

// A progress bar on the terminal, for an import that takes longer than a second.
class ProgressBar {
 public:
  ProgressBar() : terminal_(::isatty(STDERR_FILENO) != 0), start_(std::chrono::steady_clock::now()) {}

  void operator()(int done, int total) {
    if (interrupted) throw Interrupted();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (!terminal_ || total <= 0 || (!drawn_ && seconds < 1)) return;
    constexpr int kWidth = 30;
    const int filled = done * kWidth / total;
    std::fprintf(stderr, "\rImporting [%s%s] %s   ", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), '-').c_str(), duration(seconds).c_str());
    drawn_ = true;
    if (done == total) std::fputc('\n', stderr);
  }

 private:
  bool terminal_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_;
};

// How many questions of each class a full game asks: one a rung, and up to one more a skip.
std::string game_needs_text(const std::array<int, 4>& per_class) {
  std::array<int, 4> rungs{};
  for (int level = 1; level <= 16; ++level) ++rungs[static_cast<std::size_t>(*ql::class_of_level(level))];
  constexpr int kSkips = 3;
  std::string text = "a full game asks";
  std::string short_of;
  for (std::size_t c = 0; c < rungs.size(); ++c) {
    text += std::string(c == 0                  ? " "
                        : c + 1 == rungs.size() ? " and "
                                                : ", ") +
            std::to_string(rungs[c]) + " of class " + ql::kClassLetters[c];
    if (per_class[c] < rungs[c] + kSkips)
      short_of +=
          std::string(short_of.empty() ? "" : ", ") + ql::kClassLetters[c] + " has " + std::to_string(per_class[c]);
  }
  text += ", and up to " + std::to_string(kSkips) + " more with the skips";
  if (!short_of.empty())
    text += "\nwarning: the pack has fewer (" + short_of +
            "): a game then takes questions of the nearest class, and asks some again only when every question "
            "has been asked in it";
  return text;
}

fs::path program_folder() {
  std::error_code ec;
  const auto exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

void import_pack(const std::vector<std::string>& args) {
  qltools::PackRequest request;
  ql::FolderSettings folders;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--pack")
      request.name = value();
    else if (a == "--data-dir")
      folders.data_dir = fs::absolute(value());
    else if (a == "--voice")
      request.voice = value();
    else if (a == "--merge")
      request.merge = true;
    else if (a.rfind("--", 0) == 0)
      throw UsageError("unknown option " + a);
    else if (request.file.empty())
      request.file = a;
    else
      throw UsageError("import takes one file");
  }
  if (request.file.empty()) throw UsageError("import needs a file");
  if (request.name.empty()) throw UsageError("import needs --pack NAME");
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) folders.xdg_data_home = xdg;
  if (const char* home = std::getenv("HOME")) folders.home = home;
  try {
    const ql::GameFolders where = ql::find_game_folders(program_folder(), QL_INSTALLED_DATA, folders);
    request.data_dir = where.store_dir;
    request.game_dir = where.game_dir;
  } catch (const std::runtime_error&) {
    // Without the game's data only a pack of the file's own questions can be made.
    if (!folders.data_dir) throw;
    request.data_dir = *folders.data_dir;
    request.game_dir = program_folder();
  }

  std::signal(SIGINT, [](int) { interrupted = 1; });
  const auto started = std::chrono::steady_clock::now();
  ql::Random rng = ql::Random::from_entropy();
  ProgressBar bar;
  const auto report_refused = [](const std::vector<std::string>& refused) {
    for (const auto& line : refused) std::fprintf(stderr, "refused: %s\n", line.c_str());
  };
  try {
    const auto report = qltools::make_pack(request, rng, std::ref(bar));
    report_refused(report.refused);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %d question%s imported, %zu refused; the pack has A %d, B %d, C %d, D %d (%s)\n",
                report.folder.string().c_str(), report.added, report.added == 1 ? "" : "s", report.refused.size(),
                report.per_class[0], report.per_class[1], report.per_class[2], report.per_class[3],
                duration(seconds).c_str());
    std::printf("%s\n", game_needs_text(report.per_class).c_str());
    if (report.recordings_set_aside > 0)
      std::printf(
          "%d recordings of the questions before the merge were set aside in %s; the game speaks the "
          "pack's questions in the voice %s\n",
          report.recordings_set_aside, (report.folder / "narration-before-merge").c_str(), request.voice.c_str());
  } catch (const qltools::PackError& e) {
    report_refused(e.refused());
    throw;
  } catch (const std::exception&) {
    if (interrupted) throw Interrupted();
    throw;
  }
}

// The game's own store of settings, scores and statistics (PARAM.OCX), rather than a bank.
bool holds_player_stats(const fs::path& file) {
  if (!fs::exists(file)) return false;
  try {
    const auto store = ql::Store::open(file, ql::Store::Access::read_only);
    return store->has_table("STATS") || store->has_table("PLACAR");
  } catch (const ql::StoreError&) {
    return false;
  }
}

// The figures the statistics screen shows, a player at a time, with the recent games.
void print_player_stats(const fs::path& file, const std::optional<std::string>& name) {
  auto store = ql::Store::open(file, ql::Store::Access::read_only);
  if (!store->has_table("STATS")) {
    std::printf("%s: no game kept yet\n", file.string().c_str());
    return;
  }
  const auto names = name ? std::vector<std::string>{*name} : ql::stats_players(*store);
  if (names.empty()) std::printf("%s: no game kept yet\n", file.string().c_str());
  for (const std::string& player : names) {
    const auto stats = ql::read_stats(*store, player);
    if (!stats) throw std::runtime_error(file.string() + ": no game of " + player);
    std::printf("%s\n", player.c_str());
    for (const auto& line : ql::stats_lines(*stats, ql::kEnglish))
      std::printf("  %-18s %s\n", line.what.c_str(), line.value.c_str());
    std::printf("  Last games, oldest first:\n");
    for (const auto& game : stats->recent)
      std::printf("    %s  rung %2d  %9s  %s\n", game.played.c_str(), game.rung, ql::amount_text(game.prize).c_str(),
                  std::string(ql::ending_row(game.ending).stored).c_str());
  }
}

int run(const std::vector<std::string>& args) {
  const auto need = [&](std::size_t n) {
    if (args.size() != n + 1)
      throw UsageError(args[0] + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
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
    import_pack(args);
  } else if (command == "append") {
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
  } else if (command == "stats" && args.size() >= 2 && holds_player_stats(args[1])) {
    if (args.size() > 3) throw UsageError("stats takes a file and at most one name");
    print_player_stats(args[1], args.size() == 3 ? std::optional<std::string>(args[2]) : std::nullopt);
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
  } else if (command == "voices") {
    need(0);
    for (const ql::VoiceEntry& v : ql::list_voices()) std::printf("%-12s %s\n", v.language.c_str(), v.name.c_str());
  } else if (command == "make") {
    need(2);
    qltools::make_bank_data(args[1], args[2]);
    std::printf("%s: bank and answer pictures made\n", args[2].c_str());
  } else {
    throw UsageError("unknown command \"" + command + "\"");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::fputs(usage().c_str(), args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  try {
    return run(args);
  } catch (const Interrupted& e) {
    std::fprintf(stderr, "\nquizladder-bank: %s\n", e.what());
    return 130;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "quizladder-bank: %s\n\n%s", e.what(), usage().c_str());
    return 2;
  } catch (const ql::SourceError& e) {
    for (const auto& line : e.errors()) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "quizladder-bank: %zu problem%s found\n", e.errors().size(),
                 e.errors().size() == 1 ? "" : "s");
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quizladder-bank: %s\n", e.what());
    return 1;
  }
}
