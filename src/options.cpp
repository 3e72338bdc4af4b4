#include "options.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "shell/party.h"
#include "shell/settings.h"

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
  Outcome stops = Outcome::Play;        // --help and --version end the reading
  const SettingRow* setting = nullptr;  // the setting the option sets, in place of take
};

// The options of this run alone, before and after the settings' options.
constexpr std::array kRunOptions{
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
             const auto* c =
                 std::find_if(kChoices.begin(), kChoices.end(), [&](const auto& p) { return p.first == v; });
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
    Option{"--party", "", "NAMES", "two to four different names of up to 15 letters, separated by commas",
           "start a party at once: the players take turns in the order given\n(--party ANA,BRUNO,CARLA)",
           [](std::string_view v, CommandLine& l) {
             PartyNames party = party_names(v);
             if (!party.error.empty()) return false;
             l.app.party = std::move(party.names);
             l.app.first_screen = screen::VEZ;
             return true;
           }},
    Option{"--trace", "", "", "", "print each screen change, step and media call on standard error",
           [](std::string_view, CommandLine& l) { return l.app.trace = true; }},
    Option{"--help", "-h", "", "", "show this help", [](std::string_view, CommandLine&) { return true; },
           Outcome::Help},
    Option{"--version", "", "", "", "show the version", [](std::string_view, CommandLine&) { return true; },
           Outcome::Version},
};
constexpr std::size_t kRunOptionsFirst = 4;  // --windowed to --data-dir come before the settings

// Every option in the order --help lists them.
const std::vector<Option>& all_options() {
  static const std::vector<Option> options = [] {
    std::vector<Option> out(kRunOptions.begin(), kRunOptions.begin() + kRunOptionsFirst);
    for (const SettingRow& r : kSettingRows) {
      if (!r.option.empty()) out.push_back(Option{r.option, "", r.value, r.needs, r.help, nullptr, Outcome::Play, &r});
    }
    out.insert(out.end(), kRunOptions.begin() + kRunOptionsFirst, kRunOptions.end());
    return out;
  }();
  return options;
}

const Option* find_option(std::string_view arg) {
  const auto& options = all_options();
  const auto o = std::find_if(options.begin(), options.end(),
                              [&](const Option& o) { return arg == o.name || (!o.alias.empty() && arg == o.alias); });
  return o == options.end() ? nullptr : &*o;
}

bool take(const Option& o, std::string_view value, CommandLine& line) {
  if (!o.setting) return o.take(value, line);
  SettingsChange& change = line.app.settings;
  if (!o.setting->take(value, change.values)) return false;
  if (!change.asked(o.setting->column)) change.given.push_back(o.setting);
  return true;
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
      if (value.empty())
        return refused(std::string(o->name) + " needs " + std::string(o->needs) + ", not an empty value");
    }
    if (!take(*o, value, parsed.line)) {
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
  for (const Option& o : all_options()) {
    docs.push_back(
        {.name = o.name, .value = o.value, .alias = o.alias, .text = o.help, .plays = o.stops == Outcome::Play});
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
