// Small drawing helpers shared by the game-data makers: cairo surfaces saved as JPEG files.
#pragma once

#include <cairo.h>

#include <filesystem>

namespace qltools {

// Saves an ARGB32/RGB24 cairo image surface as a JPEG file (parent folders are made).
// Throws std::runtime_error on failure.
void save_jpeg(cairo_surface_t* surface, const std::filesystem::path& file, int quality = 92);

}  // namespace qltools
