#include "options.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "bank/pack_import.h"

namespace ql {

namespace {

using Outcome = ParsedOptions::Outcome;

struct Option {
  std::string_view name;
  std::string_view alias;  // a short spelling, or empty
  std::string_view value;  // the value's name in the help; empty: the option takes none
  std::string_view needs;  // what the value must be, for the messages that refuse one
  std::string_view help;   // '\n' starts a continuation line
  // Takes the value into the command line; false when the value is not one the option accepts.
  bool (*take)(std::string_view value, CommandLine& line);
  Outcome stops = Outcome::Play;  // --help and --version end the reading
};

constexpr std::array kOptions{
    Option{"--windowed", "", "", "", "play in a window instead of full screen (F11 or Alt+Enter switch)",
           [](std::string_view, CommandLine& l) { return l.sdl.windowed = true; }},
    Option{"--scale", "", "N", "a number from 1 to 8",
           "draw the 640 x 480 game N times larger (default: as large as fits;\n"
           "a larger N than the display holds is cut down to fit)",
           [](std::string_view v, CommandLine& l) {
             if (v.size() != 1 || v[0] < '1' || v[0] > '8') return false;
             l.sdl.scale = v[0] - '0';
             return true;
           }},
    Option{"--renderer", "", "R", "software, accelerated or auto",
           "draw with software, accelerated (OpenGL) or auto (default: auto, which is\n"
           "software unless the game is scaled up and a graphics card is present)",
           [](std::string_view v, CommandLine& l) {
             constexpr std::array<std::pair<std::string_view, RendererChoice>, 3> kChoices{{
                 {"software", RendererChoice::Software},
                 {"accelerated", RendererChoice::Accelerated},
                 {"auto", RendererChoice::Automatic},
             }};
             const auto* c = std::find_if(kChoices.begin(), kChoices.end(), [&](const auto& p) { return p.first == v; });
             if (c == kChoices.end()) return false;
             l.sdl.renderer = c->second;
             return true;
           }},
    Option{"--data-dir", "", "DIR", "a folder", "keep the scoreboard and the asked questions in DIR",
           [](std::string_view v, CommandLine& l) {
             std::error_code ec;
             const auto dir = std::filesystem::absolute(std::filesystem::path(v), ec);
             if (ec) return false;
             l.folders.data_dir = dir;
             return true;
           }},
    Option{"--pack", "", "NAME", "a pack's folder name (letters, digits, '-', '_', '.')",
           "play the question pack NAME, made with quizladder-bank import (kept for the\n"
           "next games too; Q on the menu switches to the next pack)",
           [](std::string_view v, CommandLine& l) {
             if (!pack_name_problem(v).empty()) return false;
             l.app.pack = std::string(v);
             return true;
           }},
    Option{"--sound", "", "on|off", "on or off", "switch the game's sounds on or off (kept for the next games too)",
           [](std::string_view v, CommandLine& l) {
             if (v != "on" && v != "off") return false;
             l.sound = v == "on";
             return true;
           }},
    Option{"--mute", "", "", "", "silence every sound, voices and spoken questions too (kept for the next\n"
           "games; M on any screen but the name entry mutes and unmutes)",
           [](std::string_view, CommandLine& l) { return *(l.muted = true); }},
    Option{"--pace", "", "show|quick", "show or quick",
           "the show's pace, or a quick one: a click or Enter skips the prize\n"
           "announcement, shorter waits after a right answer and on the winnings\n"
           "(kept for the next games too; T on the menu switches)",
           [](std::string_view v, CommandLine& l) {
             if (v != "show" && v != "quick") return false;
             l.quick_pace = v == "quick";
             return true;
           }},
    Option{"--trace", "", "", "", "print each screen change, step and media call on standard error",
           [](std::string_view, CommandLine& l) { return l.app.trace = true; }},
    Option{"--help", "-h", "", "", "show this help", [](std::string_view, CommandLine&) { return true; },
           Outcome::Help},
    Option{"--version", "", "", "", "show the version", [](std::string_view, CommandLine&) { return true; },
           Outcome::Version},
};

const Option* find_option(std::string_view arg) {
  const auto* o = std::find_if(kOptions.begin(), kOptions.end(),
                               [&](const Option& o) { return arg == o.name || (!o.alias.empty() && arg == o.alias); });
  return o == kOptions.end() ? nullptr : o;
}

ParsedOptions refused(std::string message) {
  return ParsedOptions{.outcome = Outcome::Refused, .message = std::move(message)};
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string_view>& args) {
  ParsedOptions parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Option* o = find_option(args[i]);
    if (!o) return refused("unknown option " + std::string(args[i]) + " (try --help)");
    std::string_view value;
    if (!o->value.empty()) {
      // The next option in place of a value is a value left out.
      if (i + 1 == args.size() || find_option(args[i + 1])) {
        return refused(std::string(o->name) + " needs " + std::string(o->needs));
      }
      value = args[++i];
      if (value.empty()) return refused(std::string(o->name) + " needs " + std::string(o->needs) + ", not an empty value");
    }
    if (!o->take(value, parsed.line)) {
      return refused(std::string(o->name) + " needs " + std::string(o->needs) + ", not " + std::string(value));
    }
    if (o->stops != Outcome::Play) {
      parsed.outcome = o->stops;
      return parsed;
    }
  }
  return parsed;
}

std::vector<OptionDoc> option_docs() {
  std::vector<OptionDoc> docs;
  for (const Option& o : kOptions) {
    docs.push_back({.name = o.name, .value = o.value, .alias = o.alias, .text = o.help, .plays = o.stops == Outcome::Play});
  }
  return docs;
}

std::string help_text() {
  constexpr std::size_t kHelpColumn = 22;
  std::string usage = "Usage: quizladder";
  std::string entries;
  for (const OptionDoc& o : option_docs()) {
    const std::string spelling = std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
    if (o.plays) usage += " [" + spelling + "]";
    std::string line = "  " + spelling + (o.alias.empty() ? "" : ", " + std::string(o.alias));
    line.resize(std::max(kHelpColumn, line.size() + 1), ' ');
    for (char c : o.text) line += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
    entries += line + "\n";
  }
  return usage + "\n" + std::string(kGameSummary) + "\n\n" + entries;
}

}  // namespace ql
