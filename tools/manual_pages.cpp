// manual_pages: writes the manual pages of quizladder and quizladder-bank (section 6, roff) from
// the tables their --help prints, so a page and its program's help never disagree.
//   manual_pages FOLDER VERSION DATE
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "bank_commands.h"
#include "options.h"

namespace fs = std::filesystem;

namespace {

// Text as roff prints it: backslashes and minus signs escaped, a help's line breaks joined.
std::string roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else if (c == '\n')
      out += ' ';
    else
      out += c;
  }
  // A line starting with a dot or an apostrophe would be read as a request.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string bold(std::string_view text) { return "\\fB" + roff(text) + "\\fR"; }
std::string italic(std::string_view text) { return "\\fI" + roff(text) + "\\fR"; }

// Words in capitals (the arguments' names) in italics, the rest, the options, in bold.
std::string arguments(std::string_view words) {
  std::string out;
  std::size_t start = 0;
  while (start <= words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    std::string_view word = words.substr(start, end - start);
    std::string before, after;
    while (!word.empty() && (word.front() == '[' || word.front() == '(')) before += word.front(), word.remove_prefix(1);
    while (!word.empty() && (word.back() == ']' || word.back() == ')'))
      after.insert(0, 1, word.back()), word.remove_suffix(1);
    const bool option = word.starts_with("-");
    if (!out.empty()) out += ' ';
    out += before + (option ? bold(word) : italic(word)) + after;
    start = end + 1;
  }
  return out;
}

std::string heading(std::string_view name, std::string_view version, std::string_view date) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return ".TH " + roff(upper) + " 6 \"" + std::string(date) + "\" \"Quiz Ladder " + std::string(version) +
         "\" \"Games\"\n";
}

std::string game_page(std::string_view version, std::string_view date) {
  std::string summary(ql::kGameSummary.substr(0, ql::kGameSummary.size() - 1));  // without its full stop
  summary[0] = static_cast<char>(summary[0] - 'A' + 'a');
  std::string synopsis = ".B quizladder\n";
  std::string options;
  for (const ql::OptionDoc& o : ql::option_docs()) {
    const std::string spelling = bold(o.name) + (o.value.empty() ? "" : " " + italic(o.value));
    if (o.plays) synopsis += "[" + spelling + "]\n";
    options += ".TP\n" + spelling + (o.alias.empty() ? "" : ", " + bold(o.alias)) + "\n" + roff(o.text) + "\n";
  }
  return heading("quizladder", version, date) + ".SH NAME\nquizladder \\- " + roff(summary) + "\n" + ".SH SYNOPSIS\n" +
         synopsis +
         ".SH DESCRIPTION\n"
         "Quiz Ladder is a quiz game for one player or a party of two to four taking turns. Climb a "
         "ladder of up to sixteen multiple\\-choice "
         "questions, from 1,000 to 1,000,000, in three rounds of five questions and a final question, "
         "40 seconds each. Stop at any time and keep what you have won; a wrong answer leaves you half of "
         "it. Every question is read out, and six helps, each once a game, get you out of a tight spot.\n"
         ".PP\n"
         "Everything can be played with the mouse alone, or without it: Tab and the arrow keys (or a "
         "gamepad's D\\-pad) move a frame from button to button, and Space (or the pad's A) presses the "
         "framed one. F11 or Alt+Enter switch between full screen and a window; M mutes and unmutes "
         "every sound.\n"
         ".SH OPTIONS\n" +
         options +
         ".SH FILES\n"
         ".TP\n"
         ".I $XDG_DATA_HOME/quizladder\n"
         "(~/.local/share/quizladder when XDG_DATA_HOME is not set) what the game writes: the scoreboard, "
         "settings and statistics (PARAM.OCX), which questions were asked (VESKAR.OCX) and the question "
         "packs (packs/NAME/). The two stores are copied from the game data on the first run; " +
         bold("--data-dir") +
         " puts them elsewhere.\n"
         ".TP\n"
         ".I share/quizladder\n"
         "beside the program's folder (/usr/share/quizladder for the Debian package): the game data, "
         "which the game only reads.\n"
         ".SH SEE ALSO\n"
         ".BR quizladder\\-bank (6)\n";
}

std::string bank_page(std::string_view version, std::string_view date) {
  std::string commands;
  for (const auto& c : qltools::kBankCommands)
    commands += ".TP\n" + bold(c.name) + " " + arguments(c.arguments) + "\n" + roff(c.help) + "\n";
  return heading("quizladder-bank", version, date) + ".SH NAME\nquizladder\\-bank \\- " + roff(qltools::kBankSummary) +
         "\n" +
         ".SH SYNOPSIS\n"
         ".B quizladder\\-bank\n"
         ".I COMMAND ARGUMENTS\n"
         ".SH DESCRIPTION\n"
         ".B quizladder\\-bank\n"
         "checks question sources, builds and exports the game's question bank, and makes question packs "
         "(sets of a player's own questions, each spoken with espeak\\-ng) for " +
         bold("quizladder --pack") + " " + italic("NAME") + ".\n" + ".SH COMMANDS\n" + commands +
         ".SH QUESTION SOURCES\n" + roff(qltools::kBankSourceFormat) + "\n" +
         ".SH SEE ALSO\n"
         ".BR quizladder (6),\n"
         ".BR espeak\\-ng (1)\n";
}

void write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: manual_pages FOLDER VERSION DATE\n");
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    write(folder / "quizladder.6", game_page(argv[2], argv[3]));
    write(folder / "quizladder-bank.6", bank_page(argv[2], argv[3]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "manual_pages: %s\n", e.what());
    return 1;
  }
  return 0;
}
