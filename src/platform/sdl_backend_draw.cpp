// Drawing a view onto the 640 x 480 screen: pictures, labels, effect images and video.
#include "platform/sdl_backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/report.h"
#include "platform/text_fit.h"

namespace ql {

namespace {

constexpr int64_t kTransitionFrameMs = 16;

SDL_Rect to_sdl(const Rect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

// The button under the mouse pointer brightens by this much in each colour.
constexpr Color kHoverLift{56, 56, 48};
constexpr int kHoverRadius = 12;  // of the lit patch's corners
// The focus: a bright rounded frame just outside the control.
constexpr Color kFocusColor{255, 214, 40};
constexpr int kFocusGap = 2;        // between the control and the frame
constexpr int kFocusThickness = 3;  // rings of the frame
constexpr int kFocusRadius = 5;     // of its corners

// How far in from each side row `row` of a lit patch of height h starts: the rounded corners, the
// round of a disc, or the slant of a bar's pointed ends.
int lit_inset(const Lit& lit, int row) {
  const Rect& at = lit.area;
  const int from_edge = std::min(row, at.h - 1 - row);
  if (lit.shape == LitShape::Bar) {
    const double half = at.h / 2.0;
    return static_cast<int>(bar_tip(at.h) * (half - from_edge - 0.5) / half + 0.5);
  }
  const int rad = lit.shape == LitShape::Disc ? std::min(at.w, at.h) / 2 : std::min({kHoverRadius, at.w / 2, at.h / 2});
  const double dy = rad - from_edge - 0.5;
  return from_edge >= rad ? 0 : static_cast<int>(rad - std::sqrt(rad * rad - dy * dy) + 0.5);
}

// Row by row, each row shortened at its ends, so the lit patch has the shape of what it lights.
void draw_hover(SDL_Renderer* r, const Lit& lit) {
  const Rect& at = lit.area;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_ADD);
  SDL_SetRenderDrawColor(r, kHoverLift.r, kHoverLift.g, kHoverLift.b, 255);
  for (int row = 0; row < at.h; ++row) {
    const int inset = lit_inset(lit, row);
    SDL_RenderDrawLine(r, at.x + inset, at.y + row, at.x + at.w - 1 - inset, at.y + row);
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

// Rings of straight sides joined by quarter circles at the corners.
void draw_focus(SDL_Renderer* r, const Rect& at) {
  SDL_SetRenderDrawColor(r, kFocusColor.r, kFocusColor.g, kFocusColor.b, 255);
  for (int ring = 0; ring < kFocusThickness; ++ring) {
    const int out = kFocusGap + ring, rad = kFocusRadius + ring;
    const int left = at.x - out, top = at.y - out, right = at.x + at.w - 1 + out, bottom = at.y + at.h - 1 + out;
    SDL_RenderDrawLine(r, left + rad, top, right - rad, top);
    SDL_RenderDrawLine(r, left + rad, bottom, right - rad, bottom);
    SDL_RenderDrawLine(r, left, top + rad, left, bottom - rad);
    SDL_RenderDrawLine(r, right, top + rad, right, bottom - rad);
    for (int step = 0; step <= 4 * rad; ++step) {
      const double a = 1.5707963 * step / (4 * rad);
      const int dx = static_cast<int>(rad - rad * std::cos(a) + 0.5),
                dy = static_cast<int>(rad - rad * std::sin(a) + 0.5);
      SDL_RenderDrawPoint(r, left + dx, top + dy);
      SDL_RenderDrawPoint(r, right - dx, top + dy);
      SDL_RenderDrawPoint(r, left + dx, bottom - dy);
      SDL_RenderDrawPoint(r, right - dx, bottom - dy);
    }
  }
}

// What a texture holds in memory: SDL's renderers keep four bytes a pixel.
std::size_t texture_bytes(SDL_Texture* texture) {
  int w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

// Where a label's text is laid out: a fitted label keeps its margin clear.
Rect text_box(const Control& c) { return c.fit.sizes.empty() ? c.rect : fit_room(c.fit, c.rect); }

}  // namespace

void SdlBackend::picture_loaded(const Control&, const MediaFile& media) {
  if (media.file) file_texture(*media.file);
}

void SdlBackend::prepare_picture(const MediaFile& media) {
  if (media.file) to_prepare_.push_back({Preparation::Kind::Picture, *media.file, {}});
}

void SdlBackend::prepare_label(const Control& control) {
  to_prepare_.push_back({Preparation::Kind::Label, {}, control});
}

SDL_Texture* SdlBackend::file_texture(const std::filesystem::path& file) {
  const std::string key = file.string();
  if (const auto* kept = pictures_.find(key)) return kept->get();
  Owned<SDL_Texture> texture(IMG_LoadTexture(renderer_.get(), key.c_str()));
  if (!texture) report_error("cannot read the picture " + key + ": " + IMG_GetError());
  const std::size_t bytes = texture_bytes(texture.get());
  return pictures_.add(key, std::move(texture), bytes).get();
}

SDL_Texture* SdlBackend::picture_texture(const std::string& asset_name) {
  if (asset_name.empty()) return nullptr;
  const auto file = assets_.resolve(asset_name);
  return file ? file_texture(*file) : nullptr;
}

const SdlBackend::TextEntry* SdlBackend::text_texture(const Control& control, TextStyle style) {
  if (control.caption.empty()) return nullptr;
  const Rect box = text_box(control);
  const std::string key = control.caption + '\x1f' + fonts_.file_for(control.font).string() + '\x1f' +
                          std::to_string(font_pixels(control.font.size)) + (control.fit.sizes.empty() ? "" : "fit") +
                          '\x1f' + std::to_string(control.fore.r) + ',' + std::to_string(control.fore.g) + ',' +
                          std::to_string(control.fore.b) + '\x1f' + std::to_string(static_cast<int>(style)) + '\x1f' +
                          std::to_string(box.w) + 'x' + std::to_string(box.h) + '\x1f' +
                          std::to_string(static_cast<int>(control.align)) + (control.wrap ? "w" : "n");
  if (const auto* kept = texts_.find(key)) return kept;

  // A fitted label takes the largest of its sizes that fits; the others keep their font's size.
  Font font = control.font;
  const auto font_at = [&](double points) {
    font.size = points;
    return fonts_.get(font);
  };
  if (!control.fit.sizes.empty())
    font.size = fitted_points(control.fit, control.caption, control.rect, control.wrap, font_at);
  TTF_Font* ttf = fonts_.get(font);
  if (!ttf) return nullptr;
  const TextImage image =
      render_text(ttf, control.caption, control.fore, style, box.w, control.align, control.wrap, box.h);
  TextEntry entry;
  entry.width = image.width;
  entry.height = image.height;
  entry.pad = image.pad;
  entry.text_height = image.text_height;
  if (image.width > 0 && image.height > 0) {
    entry.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          image.width, image.height));
    if (entry.texture) {
      SDL_UpdateTexture(entry.texture.get(), nullptr, image.argb.data(), image.width * 4);
      SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    }
  }
  const std::size_t bytes = texture_bytes(entry.texture.get());
  return &texts_.add(key, std::move(entry), bytes);
}

void SdlBackend::present(const View* view) {
  SDL_Renderer* r = renderer_.get();
  const int64_t now = clock_.monotonic_ms();
  next_redraw_ms_ = INT64_MAX;
  pictures_.new_frame();
  texts_.new_frame();
  if (view) {
    update_video(now);
    SDL_SetRenderTarget(r, screen_.get());
    draw_view(*view, now);
    SDL_SetRenderTarget(r, nullptr);
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (view) {
    const Placement p = placement();
    const SDL_Rect where{p.x, p.y, kScreenWidth * p.scale, kScreenHeight * p.scale};
    SDL_RenderCopy(r, screen_.get(), nullptr, &where);
  }
  SDL_RenderPresent(r);
  if (view) holding_sounds_ = false;  // what was held starts in the wait that follows
  if (video_ && video_->playing) {
    if (const auto next = video_->decoder.next_picture_ms()) {
      next_redraw_ms_ = std::min(next_redraw_ms_, video_->started_ms + *next);
    }
  }
}

void SdlBackend::draw_view(const View& view, int64_t now) {
  SDL_Renderer* r = renderer_.get();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, view.back_color.r, view.back_color.g, view.back_color.b, 255);
  SDL_RenderClear(r);
  if (SDL_Texture* back = picture_texture(view.background)) SDL_RenderCopy(r, back, nullptr, nullptr);

  std::map<std::string, FxState> seen;
  if (view.controls) {
    for (const Control& c : *view.controls) {
      if (!c.visible) continue;
      if (c.kind == ControlKind::FxImage) {
        const std::string key = view.name + '/' + c.name + '/' + std::to_string(c.index);
        FxState state;
        if (const auto it = fx_.find(key); it != fx_.end()) state = it->second;
        if (state.changed_ms != c.picture_changed_ms || state.shown != c.picture) {
          state.previous = state.shown == c.picture ? std::string() : state.shown;
          state.shown = c.picture;
          state.changed_ms = c.picture_changed_ms;
        }
        seen[key] = state;
      }
    }
  }
  fx_ = std::move(seen);

  if (view.controls) {
    for (const Control& c : *view.controls) {
      if (c.visible) draw_control(view, c, now);
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
  if (view.hover) draw_hover(r, *view.hover);
  if (view.focus) draw_focus(r, *view.focus);
}

void SdlBackend::draw_control(const View& view, const Control& c, int64_t now) {
  SDL_Renderer* r = renderer_.get();
  const SDL_Rect rect = to_sdl(c.rect);
  switch (c.kind) {
    case ControlKind::Picture:
    case ControlKind::PictureBox:
      if (SDL_Texture* t = picture_texture(c.picture)) SDL_RenderCopy(r, t, nullptr, &rect);
      break;
    case ControlKind::Label:
    case ControlKind::FxLabel:
      draw_label(c);
      break;
    case ControlKind::FxImage:
      draw_fx_image(view, c, now);
      break;
    case ControlKind::Video:
      draw_video(c);
      break;
  }
}

TextStyle SdlBackend::label_style(const Control& c) {
  return c.kind == ControlKind::FxLabel ? text_style_for(c.effect) : TextStyle::Plain;
}

void SdlBackend::draw_label(const Control& c) {
  SDL_Renderer* r = renderer_.get();
  const TextStyle style = label_style(c);
  const bool center_vertically = c.kind == ControlKind::FxLabel;  // effect labels centre their text
  const SDL_Rect rect = to_sdl(c.rect);
  const Rect box = text_box(c);
  if (!c.transparent) {
    SDL_SetRenderDrawColor(r, c.back.r, c.back.g, c.back.b, 255);
    SDL_RenderFillRect(r, &rect);
  }
  const TextEntry* text = text_texture(c, style);
  if (!text || !text->texture) return;
  int top = box.y;
  if (center_vertically && text->text_height < box.h) top += (box.h - text->text_height) / 2;
  // Effects may spill a little past the label; plain text stays inside it.
  const int spill = style == TextStyle::Plain ? 0 : text->pad;
  const SDL_Rect clip{rect.x - spill, rect.y - spill, rect.w + 2 * spill, rect.h + 2 * spill};
  SDL_RenderSetClipRect(r, &clip);
  const SDL_Rect where{box.x - text->pad, top - text->pad, text->width, text->height};
  SDL_RenderCopy(r, text->texture.get(), nullptr, &where);
  SDL_RenderSetClipRect(r, nullptr);
}

void SdlBackend::draw_fx_image(const View& view, const Control& c, int64_t now) {
  SDL_Renderer* r = renderer_.get();
  const SDL_Rect rect = to_sdl(c.rect);
  const std::string key = view.name + '/' + c.name + '/' + std::to_string(c.index);
  const FxState& state = fx_[key];
  SDL_Texture* picture = picture_texture(c.picture);
  const Transition transition = transition_for(c.effect, c.effect_setting);
  const int64_t length = transition_ms(transition);
  const int64_t elapsed = now - c.picture_changed_ms;
  if (elapsed >= length || elapsed < 0) {
    if (picture) SDL_RenderCopy(r, picture, nullptr, &rect);
    return;
  }
  if (SDL_Texture* old = picture_texture(state.previous)) SDL_RenderCopy(r, old, nullptr, &rect);
  if (picture) {
    SDL_RenderSetClipRect(r, &rect);
    draw_transition(r, picture, rect, transition, static_cast<double>(elapsed) / static_cast<double>(length));
    SDL_RenderSetClipRect(r, nullptr);
  }
  next_redraw_ms_ = std::min(next_redraw_ms_, now + kTransitionFrameMs);
}

void SdlBackend::draw_video(const Control& c) {
  SDL_Renderer* r = renderer_.get();
  const SDL_Rect rect = to_sdl(c.rect);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderFillRect(r, &rect);
  if (video_ && video_->texture && video_->decoder.has_picture())
    SDL_RenderCopy(r, video_->texture.get(), nullptr, &rect);
}

}  // namespace ql
