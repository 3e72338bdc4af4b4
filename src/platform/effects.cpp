#include "platform/effects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ql {

namespace {

// Effect number -> text style. 86, the answer buttons' effect, lands on the drop shadow,
// which keeps white text crisp on the dark answer bars.
constexpr std::array<TextStyle, 5> kTextStyles = {
    TextStyle::Plain, TextStyle::Shadow, TextStyle::Outline, TextStyle::Glow, TextStyle::Emboss,
};

// (effect number + setting) -> transition.
constexpr std::array<Transition, 5> kTransitions = {
    Transition::Fade, Transition::Wipe, Transition::Iris, Transition::Blinds, Transition::Zoom,
};

struct TransitionTiming {
  Transition transition;
  int64_t ms;
};

constexpr std::array<TransitionTiming, 5> kTimings = {{
    {Transition::Fade, 600},
    {Transition::Wipe, 550},
    {Transition::Iris, 700},
    {Transition::Blinds, 650},
    {Transition::Zoom, 550},
}};

constexpr int kBlindCount = 8;

int wrap_index(int value, int size) { return ((value % size) + size) % size; }

// Slow at both ends.
double ease(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

int texture_width(SDL_Texture* texture) {
  int w = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
  return w;
}

int texture_height(SDL_Texture* texture) {
  int h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &h);
  return h;
}

// Copies the part [x0, x1) x [y0, y1) of dst (coordinates relative to dst) from the matching
// part of the stretched texture.
void copy_part(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& dst, int x0, int y0, int x1, int y1) {
  if (x1 <= x0 || y1 <= y0 || dst.w <= 0 || dst.h <= 0) return;
  const int tw = texture_width(texture);
  const int th = texture_height(texture);
  const SDL_Rect src{x0 * tw / dst.w, y0 * th / dst.h, std::max(1, (x1 - x0) * tw / dst.w),
                     std::max(1, (y1 - y0) * th / dst.h)};
  const SDL_Rect out{dst.x + x0, dst.y + y0, x1 - x0, y1 - y0};
  SDL_RenderCopy(renderer, texture, &src, &out);
}

void draw_iris(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& dst, double t) {
  const double cx = dst.w / 2.0;
  const double cy = dst.h / 2.0;
  const double radius = t * std::sqrt(cx * cx + cy * cy);
  for (int y = 0; y < dst.h; ++y) {
    const double dy = y + 0.5 - cy;
    if (std::abs(dy) >= radius) continue;
    const double half = std::sqrt(radius * radius - dy * dy);
    const int x0 = std::max(0, static_cast<int>(std::lround(cx - half)));
    const int x1 = std::min(dst.w, static_cast<int>(std::lround(cx + half)));
    copy_part(renderer, texture, dst, x0, y, x1, y + 1);
  }
}

}  // namespace

TextStyle text_style_for(int effect) { return kTextStyles[wrap_index(effect, kTextStyles.size())]; }

Transition transition_for(int effect, int setting) {
  return kTransitions[wrap_index(effect + setting, kTransitions.size())];
}

int64_t transition_ms(Transition transition) {
  for (const auto& t : kTimings) {
    if (t.transition == transition) return t.ms;
  }
  return 600;
}

void draw_transition(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& dst, Transition transition,
                     double progress) {
  const double t = ease(progress);
  if (t >= 1.0) {
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    return;
  }
  if (t <= 0.0) return;
  switch (transition) {
    case Transition::Fade: {
      SDL_BlendMode mode = SDL_BLENDMODE_NONE;
      SDL_GetTextureBlendMode(texture, &mode);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // pictures without alpha blend only when asked
      SDL_SetTextureAlphaMod(texture, static_cast<uint8_t>(std::lround(255 * t)));
      SDL_RenderCopy(renderer, texture, nullptr, &dst);
      SDL_SetTextureAlphaMod(texture, 255);
      SDL_SetTextureBlendMode(texture, mode);
      break;
    }
    case Transition::Wipe:
      copy_part(renderer, texture, dst, 0, 0, static_cast<int>(std::lround(dst.w * t)), dst.h);
      break;
    case Transition::Iris:
      draw_iris(renderer, texture, dst, t);
      break;
    case Transition::Blinds: {
      for (int i = 0; i < kBlindCount; ++i) {
        const int top = dst.h * i / kBlindCount;
        const int bottom = dst.h * (i + 1) / kBlindCount;
        copy_part(renderer, texture, dst, 0, top, dst.w, top + static_cast<int>(std::lround((bottom - top) * t)));
      }
      break;
    }
    case Transition::Zoom: {
      const int w = static_cast<int>(std::lround(dst.w * t));
      const int h = static_cast<int>(std::lround(dst.h * t));
      const SDL_Rect out{dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
      SDL_RenderCopy(renderer, texture, nullptr, &out);
      break;
    }
  }
}

}  // namespace ql
