#include "answer_pictures_catalogue.h"

#include <cctype>

namespace qltools {
namespace {

// Every entry starts as SomethingDesign{"name" or SomethingFlag{"name": the question checker
// (tools/check_questions.py) reads the names from this file in that form.

constexpr std::array kShapes{
    ShapeDesign{"shape-circle", 0, false},   ShapeDesign{"shape-triangle", 3, false},
    ShapeDesign{"shape-square", 4, false},   ShapeDesign{"shape-star", 5, true},
    ShapeDesign{"shape-pentagon", 5, false}, ShapeDesign{"shape-hexagon", 6, false},
    ShapeDesign{"shape-heptagon", 7, false}, ShapeDesign{"shape-octagon", 8, false},
};

constexpr std::array kStripeFlags{
    StripeFlag{"flag-france", true, 3, 2, 3, {0x002654, 0xFFFFFF, 0xED2939, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-italy", true, 3, 2, 3, {0x009246, 0xFFFFFF, 0xCE2B37, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-ireland", true, 2, 1, 3, {0x169B62, 0xFFFFFF, 0xFF883E, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-germany", false, 5, 3, 3, {0x000000, 0xDD0000, 0xFFCE00, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-hungary", false, 2, 1, 3, {0xCD2A3E, 0xFFFFFF, 0x436F4D, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-poland", false, 8, 5, 2, {0xFFFFFF, 0xDC143C, 0, 0, 0}, {1, 1, 0, 0, 0}},
    StripeFlag{"flag-indonesia", false, 3, 2, 2, {0xFF0000, 0xFFFFFF, 0, 0, 0}, {1, 1, 0, 0, 0}},
    StripeFlag{"flag-austria", false, 3, 2, 3, {0xED2939, 0xFFFFFF, 0xED2939, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-ukraine", false, 3, 2, 2, {0x0057B7, 0xFFD700, 0, 0, 0}, {1, 1, 0, 0, 0}},
    StripeFlag{"flag-belgium", true, 15, 13, 3, {0x000000, 0xFDDA24, 0xEF3340, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-netherlands", false, 3, 2, 3, {0xAE1C28, 0xFFFFFF, 0x21468B, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-russia", false, 3, 2, 3, {0xFFFFFF, 0x0039A6, 0xD52B1E, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-lithuania", false, 5, 3, 3, {0xFDB913, 0x006A44, 0xC1272D, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-estonia", false, 11, 7, 3, {0x0072CE, 0x000000, 0xFFFFFF, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-bulgaria", false, 5, 3, 3, {0xFFFFFF, 0x00966E, 0xD62612, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-ivory-coast", true, 3, 2, 3, {0xF77F00, 0xFFFFFF, 0x009E60, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-nigeria", true, 2, 1, 3, {0x008751, 0xFFFFFF, 0x008751, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-guinea", true, 3, 2, 3, {0xCE1126, 0xFCD116, 0x009460, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-mali", true, 3, 2, 3, {0x14B53A, 0xFCD116, 0xCE1126, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-sierra-leone", false, 3, 2, 3, {0x1EB53A, 0xFFFFFF, 0x0072C6, 0, 0}, {1, 1, 1, 0, 0}},
    StripeFlag{"flag-gabon", false, 4, 3, 3, {0x009E60, 0xFCD116, 0x3A75C4, 0, 0}, {1, 1, 1, 0, 0}},
};

constexpr std::array kCrossFlags{
    CrossFlag{"flag-norway", 0xBA0C2F, 0xFFFFFF, 0x00205B, {6, 1, 2, 1, 12}, {6, 1, 2, 1, 6}},
    CrossFlag{"flag-iceland", 0x02529C, 0xFFFFFF, 0xDC1E35, {7, 1, 2, 1, 14}, {7, 1, 2, 1, 7}},
    CrossFlag{"flag-faroe", 0xFFFFFF, 0x005EB8, 0xEF303E, {6, 1, 2, 1, 12}, {6, 1, 2, 1, 6}},
    CrossFlag{"flag-finland", 0xFFFFFF, 0xFFFFFF, 0x002F6C, {5, 0, 3, 0, 10}, {4, 0, 3, 0, 4}},
    CrossFlag{"flag-sweden", 0x006AA7, 0x006AA7, 0xFECC02, {5, 0, 2, 0, 9}, {4, 0, 2, 0, 4}},
    CrossFlag{"flag-denmark", 0xC8102E, 0xC8102E, 0xFFFFFF, {12, 0, 4, 0, 21}, {12, 0, 4, 0, 12}},
};

constexpr std::array kDiscFlags{
    DiscFlag{"flag-japan", 3, 2, 0xFFFFFF, 0xBC002D, 0.6},
};

constexpr std::array kClocks{
    ClockDesign{"clock-0300", 3, 0},   ClockDesign{"clock-0600", 6, 0},  ClockDesign{"clock-0900", 9, 0},
    ClockDesign{"clock-1200", 12, 0},  ClockDesign{"clock-0715", 7, 15}, ClockDesign{"clock-0745", 7, 45},
    ClockDesign{"clock-0645", 6, 45},  ClockDesign{"clock-0335", 3, 35}, ClockDesign{"clock-0630", 6, 30},
    ClockDesign{"clock-1230", 12, 30}, ClockDesign{"clock-0820", 8, 20}, ClockDesign{"clock-0840", 8, 40},
    ClockDesign{"clock-0920", 9, 20},  ClockDesign{"clock-0940", 9, 40},
};

constexpr std::array kDice{
    DieDesign{"die-1", 1}, DieDesign{"die-2", 2}, DieDesign{"die-3", 3},
    DieDesign{"die-4", 4}, DieDesign{"die-5", 5}, DieDesign{"die-6", 6},
};

constexpr std::array kColours{
    ColourDesign{"colour-red", 0xE02020},     ColourDesign{"colour-green", 0x2E9E3A},
    ColourDesign{"colour-blue", 0x1F5FD0},    ColourDesign{"colour-yellow", 0xFFE000},
    ColourDesign{"colour-orange", 0xF5871F},  ColourDesign{"colour-purple", 0x7B3FA8},
    ColourDesign{"colour-brown", 0x7A4A24},   ColourDesign{"colour-cyan", 0x00FFFF},
    ColourDesign{"colour-magenta", 0xFF00FF},
};

constexpr std::array kFractions{
    FractionDesign{"frac-1-4", 1, 4}, FractionDesign{"frac-1-2", 1, 2}, FractionDesign{"frac-3-4", 3, 4},
    FractionDesign{"frac-2-3", 2, 3}, FractionDesign{"frac-3-8", 3, 8}, FractionDesign{"frac-5-8", 5, 8},
    FractionDesign{"frac-5-6", 5, 6},
};

// Calls visit(design) for every picture of the catalogue, table by table.
template <class Visit>
void for_each_picture(Visit&& visit) {
  const auto all = [&visit](const auto& table) {
    for (const auto& design : table) visit(design);
  };
  all(kShapes);
  all(kStripeFlags);
  all(kCrossFlags);
  all(kDiscFlags);
  all(kClocks);
  all(kDice);
  all(kColours);
  all(kFractions);
}

}  // namespace

std::optional<AnswerPicture> find_answer_picture(std::string_view name) {
  std::optional<AnswerPicture> found;
  for_each_picture([&](const auto& design) {
    if (!found && design.name == name) found = design;
  });
  return found;
}

std::vector<std::string> answer_picture_names() {
  std::vector<std::string> names;
  for_each_picture([&names](const auto& design) { names.emplace_back(design.name); });
  return names;
}

bool has_answer_picture(std::string_view name) { return find_answer_picture(name).has_value(); }

std::string bank_picture_name(std::string_view name) {
  std::string out = "BT";
  for (char c : name)
    if (c != '-') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  out += 'N';
  return out;
}

}  // namespace qltools
