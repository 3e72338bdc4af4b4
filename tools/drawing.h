// Small drawing helpers shared by the game-data makers: cairo surfaces saved as JPEG files, and the
// clean-up of the caches drawing leaves behind.
#pragma once

#include <cairo.h>

#include <filesystem>

namespace qltools {

// Saves an ARGB32/RGB24 cairo image surface as a JPEG file (parent folders are made).
// Throws std::runtime_error on failure.
void save_jpeg(cairo_surface_t* surface, const std::filesystem::path& file, int quality = 92);

// Empties cairo's and fontconfig's process-wide caches (fonts looked up while drawing). Call it at most
// once, at the end of a program, when no cairo object is alive any more, so leak checkers see a clean
// exit.
void release_drawing_caches();

}  // namespace qltools
