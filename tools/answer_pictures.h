// The pictures that stand in for answer texts in picture questions: flags, shapes, clock faces,
// dice, colour swatches and shaded circles, drawn with cairo into the 122 x 101 answer boxes.
#pragma once

#include "answer_pictures_catalogue.h"

#include <filesystem>
#include <string_view>

namespace qltools {

// Writes the five 122 x 101 JPEG files of a picture answer into dir:
//   <file>.JPG  the picture as first shown,
//   <base>A.JPG the picture as picked by the player (orange frame and tick badge),
//   <base>S.JPG and <base>V.JPG the two blink states of the right answer (yellow glow, green frame),
//   <base>E.JPG a wrong pick once it is judged (red frame),
// where <file> = bank_picture_name(name) and <base> is <file> without its last letter.
// Throws std::invalid_argument for a name outside the catalogue.
void write_answer_pictures(std::string_view name, const std::filesystem::path& dir);

}  // namespace qltools
