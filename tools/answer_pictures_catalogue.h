// The catalogue of answer pictures as data: every picture's name (written "@name" in
// data/questions.txt) and the measures it is drawn from. The drawing is in answer_pictures.cpp.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qltools {

// A regular figure filled in one colour.
struct ShapeDesign {
  std::string_view name;
  int sides;  // 0 for a circle
  bool star;  // a five-pointed star
};

// A flag of equal stripes or weighted stripes, hoist to fly (vertical) or top to bottom.
// Colours are 0xRRGGBB.
struct StripeFlag {
  std::string_view name;
  bool vertical;
  double width, height;  // official proportions
  int count;
  std::array<unsigned, 5> colours;
  std::array<double, 5> weights;
};

// A Scandinavian cross flag, measured in the official units: along the width hoist part, border,
// cross, border, fly part; along the height top part, border, cross, border, bottom part.
// A flag without a border gives it no width.
struct CrossFlag {
  std::string_view name;
  unsigned field, border, cross;
  std::array<double, 5> across;
  std::array<double, 5> down;
};

// A plain field with a disc in its middle.
struct DiscFlag {
  std::string_view name;
  double width, height;
  unsigned field, disc;
  double diameter;  // as a share of the flag's height
};

// A clock face showing hour:minute.
struct ClockDesign {
  std::string_view name;
  int hour, minute;
};

// One face of a die.
struct DieDesign {
  std::string_view name;
  int pips;
};

// A swatch of one colour.
struct ColourDesign {
  std::string_view name;
  unsigned colour;
};

// A circle cut into equal slices, some of them shaded.
struct FractionDesign {
  std::string_view name;
  int shaded, slices;
};

using AnswerPicture =
    std::variant<ShapeDesign, StripeFlag, CrossFlag, DiscFlag, ClockDesign, DieDesign, ColourDesign, FractionDesign>;

// The picture of that name, or nothing when the catalogue has no such picture.
std::optional<AnswerPicture> find_answer_picture(std::string_view name);

// Names of every picture in the catalogue.
std::vector<std::string> answer_picture_names();

bool has_answer_picture(std::string_view name);

// The name stored in the question bank for a picture: "BT" + the name upper-cased with '-' removed
// + "N"; e.g. "shape-circle" -> "BTSHAPECIRCLEN".
std::string bank_picture_name(std::string_view name);

}  // namespace qltools
