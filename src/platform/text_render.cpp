#include "platform/text_render.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <system_error>

#include "platform/report.h"

namespace ql {

namespace {

struct FaceFiles {
  const char* face;  // lower case
  const char* regular;
  const char* bold;
  const char* system_dir;
};

constexpr const char* kLiberationDir = "/usr/share/fonts/truetype/liberation";
constexpr const char* kComicNeueDir = "/usr/share/fonts/opentype/comic-neue";

constexpr std::array<FaceFiles, 3> kFaces = {{
    {"arial", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", kLiberationDir},
    {"ms sans serif", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", kLiberationDir},
    {"comic sans ms", "ComicNeue-Regular.otf", "ComicNeue-Bold.otf", kComicNeueDir},
}};

constexpr int kPad = 5;  // room around the text for outlines, shadows and glows

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Coverage of the text, one float (0..1) a pixel.
struct Mask {
  int w = 0, h = 0;
  std::vector<float> a;
  float at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : a[y * w + x]; }
};

Mask dilate(const Mask& m, int radius) {
  Mask out{m.w, m.h, std::vector<float>(m.a.size(), 0.0f)};
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) {
      float best = 0.0f;
      for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          if (dx * dx + dy * dy > radius * radius + radius) continue;
          best = std::max(best, m.at(x + dx, y + dy));
        }
      }
      out.a[y * m.w + x] = best;
    }
  }
  return out;
}

Mask box_blur(const Mask& m, int radius) {
  Mask tmp{m.w, m.h, std::vector<float>(m.a.size(), 0.0f)};
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) {
      float sum = 0.0f;
      for (int d = -radius; d <= radius; ++d) sum += m.at(x + d, y);
      tmp.a[y * m.w + x] = sum * scale;
    }
  }
  Mask out{m.w, m.h, std::vector<float>(m.a.size(), 0.0f)};
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) {
      float sum = 0.0f;
      for (int d = -radius; d <= radius; ++d) sum += tmp.at(x, y + d);
      out.a[y * m.w + x] = sum * scale;
    }
  }
  return out;
}

struct Layer {
  const Mask* mask;
  int dx, dy;
  Color color;
  float opacity;
};

// Premultiplied colour buffer the layers are painted onto, back to front.
struct Canvas {
  int w, h;
  std::vector<std::array<float, 4>> px;  // r, g, b, a premultiplied

  void paint(const Layer& layer) {
    const float r = layer.color.r / 255.0f, g = layer.color.g / 255.0f, b = layer.color.b / 255.0f;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const float a = std::min(1.0f, layer.mask->at(x - layer.dx, y - layer.dy) * layer.opacity);
        if (a <= 0.0f) continue;
        auto& p = px[y * w + x];
        const float keep = 1.0f - a;
        p = {r * a + p[0] * keep, g * a + p[1] * keep, b * a + p[2] * keep, a + p[3] * keep};
      }
    }
  }

  std::vector<uint32_t> argb() const {
    std::vector<uint32_t> out(px.size(), 0);
    for (size_t i = 0; i < px.size(); ++i) {
      const auto& p = px[i];
      if (p[3] <= 0.0f) continue;
      auto channel = [&](float v) {
        return static_cast<uint32_t>(std::clamp(std::lround(v / p[3] * 255.0f), 0L, 255L));
      };
      const auto alpha = static_cast<uint32_t>(std::clamp(std::lround(p[3] * 255.0f), 0L, 255L));
      out[i] = alpha << 24 | channel(p[0]) << 16 | channel(p[1]) << 8 | channel(p[2]);
    }
    return out;
  }
};

bool is_light(Color c) { return c.r * 299 + c.g * 587 + c.b * 114 >= 128 * 1000; }

}  // namespace

int text_width(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

int font_pixels(double points) { return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))); }

FontSet::FontSet(std::filesystem::path fonts_dir) : fonts_dir_(std::move(fonts_dir)) {}

FontSet::~FontSet() {
  for (auto& [key, font] : open_) {
    if (font) TTF_CloseFont(font);
  }
}

std::filesystem::path FontSet::file_for(const Font& font) const {
  const std::string face = lower(font.face);
  const FaceFiles* files = &kFaces[0];
  for (const auto& f : kFaces) {
    if (face == f.face) files = &f;
  }
  const char* name = font.bold ? files->bold : files->regular;
  std::error_code ec;
  if (!fonts_dir_.empty() && std::filesystem::is_regular_file(fonts_dir_ / name, ec)) return fonts_dir_ / name;
  return std::filesystem::path(files->system_dir) / name;
}

TTF_Font* FontSet::get(const Font& font) {
  const std::string file = file_for(font).string();
  const int px = font_pixels(font.size);
  const auto key = std::make_pair(file, px);
  if (const auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* opened = TTF_OpenFont(file.c_str(), px);
  if (!opened) report_error("cannot open font " + file + ": " + TTF_GetError());
  open_[key] = opened;
  return opened;
}

std::string_view showable_part(TTF_Font* font, std::string_view text, int box_width, int box_height) {
  const int skip = std::max(1, TTF_FontLineSkip(font));
  const int narrowest = std::max(1, TTF_FontHeight(font) / 6);
  const auto lines = static_cast<std::size_t>(std::max(0, box_height) / skip + 2);
  const auto per_line = static_cast<std::size_t>(std::max(0, box_width) / narrowest + 1);
  const std::size_t letters = lines * per_line;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == letters) return text.substr(0, i);
  }
  return text;
}

std::vector<std::string> wrap_lines(TTF_Font* font, const std::string& text, int box_width, bool wrap,
                                    std::size_t max_lines) {
  std::vector<std::string> lines;
  std::string clean;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      clean += '\n';
    } else {
      clean += text[i];
    }
  }
  size_t start = 0;
  while (start <= clean.size() && lines.size() < max_lines) {
    size_t end = clean.find('\n', start);
    if (end == std::string::npos) end = clean.size();
    const std::string paragraph = clean.substr(start, end - start);
    start = end + 1;
    if (!wrap) {
      lines.push_back(paragraph);
      continue;
    }
    std::string line;
    size_t pos = 0;
    bool any = false;
    while (pos < paragraph.size()) {
      const size_t word_start = paragraph.find_first_not_of(' ', pos);
      if (word_start == std::string::npos) break;
      size_t word_end = paragraph.find(' ', word_start);
      if (word_end == std::string::npos) word_end = paragraph.size();
      const std::string word = paragraph.substr(word_start, word_end - word_start);
      const std::string joined = line.empty() ? word : line + ' ' + word;
      if (line.empty() || text_width(font, joined) <= box_width) {
        line = joined;
      } else {
        lines.push_back(line);
        if (lines.size() == max_lines) return lines;
        line = word;
      }
      any = true;
      pos = word_end;
    }
    if (any || !line.empty())
      lines.push_back(line);
    else
      lines.emplace_back();
  }
  return lines;
}

std::vector<std::string> shown_lines(TTF_Font* font, const std::string& text, int box_width, bool wrap,
                                     std::size_t max_lines) {
  std::vector<std::string> lines = wrap_lines(font, text, box_width, wrap, max_lines);
  const std::size_t count = lines.size();
  // Only a whole text on several lines, whose last line is one word, is laid out again.
  if (!wrap || count < 2 || count >= max_lines || lines.back().find(' ') != std::string::npos) return lines;
  int narrow = 1, wide = box_width;
  while (narrow < wide) {
    const int mid = narrow + (wide - narrow) / 2;
    if (wrap_lines(font, text, mid, wrap, count + 1).size() <= count)
      wide = mid;
    else
      narrow = mid + 1;
  }
  return wrap_lines(font, text, wide, wrap, max_lines);
}

TextImage render_text(TTF_Font* font, const std::string& text, Color fore, TextStyle style, int box_width, Align align,
                      bool wrap, int box_height) {
  TextImage image;
  if (!font || box_width <= 0) return image;
  const int skip = TTF_FontLineSkip(font);
  const std::vector<std::string> lines =
      shown_lines(font, std::string(showable_part(font, text, box_width, box_height)), box_width, wrap,
                  static_cast<std::size_t>(std::max(0, box_height) / std::max(1, skip) + 2));
  image.pad = kPad;
  image.text_height = skip * static_cast<int>(lines.size());
  image.width = box_width + 2 * kPad;
  image.height = image.text_height + 2 * kPad;

  Mask mask{image.width, image.height, std::vector<float>(static_cast<size_t>(image.width) * image.height, 0.0f)};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) continue;
    SDL_Surface* line = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!line) continue;
    const int spare = box_width - line->w;
    const int left = align == Align::Left ? 0 : align == Align::Center ? spare / 2 : spare;
    const int top = kPad + skip * static_cast<int>(i);
    SDL_LockSurface(line);
    for (int y = 0; y < line->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(line->pixels) + y * line->pitch);
      for (int x = 0; x < line->w; ++x) {
        const int mx = kPad + left + x;
        const int my = top + y;
        if (mx < 0 || my < 0 || mx >= mask.w || my >= mask.h) continue;
        auto& a = mask.a[my * mask.w + mx];
        a = std::max(a, static_cast<float>(row[x] >> 24) / 255.0f);
      }
    }
    SDL_UnlockSurface(line);
    SDL_FreeSurface(line);
  }

  Canvas canvas{image.width, image.height, std::vector<std::array<float, 4>>(mask.a.size(), {0, 0, 0, 0})};
  const bool light = is_light(fore);
  const Color dark_edge = light ? colors::kBlack : Color{255, 255, 255};
  switch (style) {
    case TextStyle::Plain:
      break;
    case TextStyle::Shadow:
      canvas.paint({&mask, 2, 2, light ? colors::kBlack : Color{150, 150, 150}, 0.85f});
      break;
    case TextStyle::Outline: {
      const Mask edge = dilate(mask, 2);
      canvas.paint({&edge, 0, 0, dark_edge, 1.0f});
      break;
    }
    case TextStyle::Glow: {
      const Mask halo = box_blur(box_blur(mask, 2), 2);
      canvas.paint({&halo, 0, 0, light ? Color{255, 190, 40} : Color{255, 255, 210}, 1.5f});
      break;
    }
    case TextStyle::Emboss:
      canvas.paint({&mask, -1, -1, Color{255, 255, 255}, light ? 0.3f : 0.7f});
      canvas.paint({&mask, 1, 1, colors::kBlack, 0.9f});
      break;
  }
  canvas.paint({&mask, 0, 0, fore, 1.0f});
  image.argb = canvas.argb();
  return image;
}

}  // namespace ql
