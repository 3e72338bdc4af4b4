#include "drawing.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fontconfig/fontconfig.h>

#include <stdexcept>
#include <string>

namespace qltools {

void save_jpeg(cairo_surface_t* surface, const std::filesystem::path& file, int quality) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data) throw std::runtime_error("save_jpeg: not an image surface");
  // cairo keeps pixels as native-endian 32-bit words 0xAARRGGBB.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(data, w, h, 32, stride, SDL_PIXELFORMAT_ARGB8888);
  if (!s) throw std::runtime_error(std::string("save_jpeg: ") + SDL_GetError());
  std::filesystem::create_directories(file.parent_path());
  const int rc = IMG_SaveJPG(s, file.string().c_str(), quality);
  SDL_FreeSurface(s);
  if (rc != 0) throw std::runtime_error("save_jpeg: cannot write " + file.string() + ": " + IMG_GetError());
}

void release_drawing_caches() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace qltools
