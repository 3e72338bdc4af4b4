// A look at the SDL backend: a screen with a background, labels in every effect style,
// effect images changing with their transitions, a hand zone, and a video if one is given.
//   backend_demo [--windowed] [--seconds N] [--video file.avi] [--at MS]
// --at MS holds the screen still MS milliseconds after the effect images changed.
#include <cairo.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "drawing.h"
#include "platform/sdl_backend.h"

namespace {

namespace fs = std::filesystem;

void make_background(const fs::path& file) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, ql::kScreenWidth, ql::kScreenHeight);
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, ql::kScreenHeight);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.05, 0.08, 0.30);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.25, 0.05, 0.35);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Dark bars behind the answer-style labels.
  cairo_set_source_rgb(cr, 0.04, 0.04, 0.10);
  for (int i = 0; i < 6; ++i) {
    cairo_rectangle(cr, 20, 150 + i * 34, 290, 26);
    cairo_fill(cr);
  }
  // Something behind the hand zone.
  cairo_set_source_rgb(cr, 0.9, 0.7, 0.1);
  cairo_arc(cr, 560, 420, 40, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_destroy(cr);
  qltools::save_jpeg(s, file);
  cairo_surface_destroy(s);
}

void make_picture(const fs::path& file, double r, double g, double b) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 90);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_arc(cr, 60, 45, 28, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, r * 0.5, g * 0.5, b * 0.5);
  cairo_arc(cr, 60, 45, 14, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_destroy(cr);
  qltools::save_jpeg(s, file);
  cairo_surface_destroy(s);
}

ql::Control label(ql::ControlKind kind, ql::Rect rect, std::string caption, ql::Font font, ql::Color fore,
                  int effect = 0) {
  ql::Control c;
  c.kind = kind;
  c.rect = rect;
  c.caption = std::move(caption);
  c.font = std::move(font);
  c.fore = fore;
  c.effect = effect;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  bool windowed = false;
  double seconds = 8;
  std::optional<fs::path> video;
  std::optional<int64_t> frozen_at;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--windowed")
      windowed = true;
    else if (arg == "--seconds" && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else if (arg == "--video" && i + 1 < argc)
      video = fs::path(argv[++i]);
    else if (arg == "--at" && i + 1 < argc)
      frozen_at = std::atoll(argv[++i]);
  }

  const fs::path root = fs::temp_directory_path() / ("ql_backend_demo_" + std::to_string(::getpid()));
  make_background(root / "img" / "fundo.jpg");
  const std::array<std::array<double, 3>, 4> tints = {
      {{0.8, 0.1, 0.1}, {0.1, 0.6, 0.2}, {0.1, 0.3, 0.8}, {0.7, 0.5, 0.0}}};
  for (size_t i = 0; i < tints.size(); ++i) {
    make_picture(root / "img" / ("p" + std::to_string(i) + ".jpg"), tints[i][0], tints[i][1], tints[i][2]);
  }

  try {
    ql::SystemClock clock;
    ql::VirtualClock still;
    still.set_monotonic(frozen_at.value_or(0));
    const ql::Clock& shown_clock = frozen_at ? static_cast<const ql::Clock&>(still) : clock;
    ql::AssetIndex assets(root);
    ql::SdlBackend backend(shown_clock, assets, ql::SdlOptions{windowed, {}});

    std::vector<ql::Control> controls;
    controls.push_back(label(ql::ControlKind::Label, {20, 12, 600, 40}, "Quiz Ladder backend demo",
                             {"Comic Sans MS", 26.25, true}, ql::colors::kYellow));
    controls.back().align = ql::Align::Center;
    controls.push_back(label(ql::ControlKind::Label, {20, 60, 290, 80},
                             "A plain label in Arial 10 that wraps its words inside its rectangle, left aligned.",
                             {"Arial", 10, false}, ql::colors::kWhite));
    controls.push_back(label(ql::ControlKind::Label, {330, 60, 290, 36}, "Opaque label, MS Sans Serif 9, centred",
                             {"MS Sans Serif", 9, true}, ql::colors::kBlack));
    controls.back().transparent = false;
    controls.back().back = {220, 220, 200};
    controls.back().align = ql::Align::Center;
    const std::array<const char*, 6> names = {"0: plain", "1: shadow", "2: outline",
                                              "3: glow",  "4: emboss", "86: answer button"};
    const std::array<int, 6> effects = {0, 1, 2, 3, 4, 86};
    for (int i = 0; i < 6; ++i) {
      controls.push_back(label(ql::ControlKind::FxLabel, {32, 153 + i * 34, 265, 19},
                               std::string("B: effect ") + names[i], {"Arial", 8.25, true}, ql::colors::kWhite,
                               effects[i]));
    }
    controls.push_back(label(ql::ControlKind::FxLabel, {20, 360, 60, 50}, "40", {"Comic Sans MS", 26.25, false},
                             ql::colors::kYellow, 86));
    controls.push_back(label(ql::ControlKind::FxLabel, {90, 360, 240, 50}, "Glow at 12 points on the sky",
                             {"Arial", 12, true}, ql::colors::kWhite, 3));

    const size_t first_fx = controls.size();
    for (int i = 0; i < 5; ++i) {
      ql::Control fx;
      fx.kind = ql::ControlKind::FxImage;
      fx.name = "fx" + std::to_string(i);
      fx.rect = {330 + (i % 2) * 150, 110 + (i / 2) * 100, 120, 90};
      fx.effect = i;
      fx.effect_setting = 0;
      fx.picture = "\\IMG\\p" + std::to_string(i % 4) + ".JPG";
      fx.picture_changed_ms = frozen_at ? -10000 : clock.monotonic_ms();
      controls.push_back(fx);
    }
    ql::Control zone;
    zone.kind = ql::ControlKind::Picture;
    zone.name = "zone";
    zone.rect = {520, 380, 80, 80};
    zone.hand = true;
    controls.push_back(zone);
    if (video) {
      ql::Control v;
      v.kind = ql::ControlKind::Video;
      v.rect = {330, 410, 160, 60};
      controls.push_back(v);
      backend.video_open(ql::MediaFile{"video", *video});
      backend.video_play();
    }

    ql::View view{"demo", "\\img\\FUNDO.jpg", ql::colors::kBlack, &controls};
    const int64_t start = clock.monotonic_ms();
    const int64_t stop = start + static_cast<int64_t>(seconds * 1000);
    int64_t next_change = start + 1500;
    int turn = 0;
    auto change_pictures = [&](int64_t when) {
      ++turn;
      for (int i = 0; i < 5; ++i) {
        auto& fx = controls[first_fx + i];
        fx.picture = "\\img\\p" + std::to_string((i + turn) % 4) + ".jpg";
        fx.picture_changed_ms = when;
      }
    };
    backend.present(&view);
    if (frozen_at) {
      change_pictures(0);
      backend.present(&view);
    }
    while (true) {
      const int64_t now = clock.monotonic_ms();
      if (now >= stop) break;
      int64_t due = stop;
      if (!frozen_at) {
        if (now >= next_change) {
          change_pictures(now);
          next_change = now + 1500;
          backend.present(&view);
        } else if (now >= backend.next_redraw_ms()) {
          backend.present(&view);
        }
        due = std::min({backend.next_redraw_ms(), next_change, stop});
      }
      const auto input = backend.wait_input(static_cast<int>(std::max<int64_t>(0, due - clock.monotonic_ms())));
      if (!input) continue;
      if (input->kind == ql::InputKind::Quit || input->key == ql::KeyCode::Escape) break;
      if (input->kind == ql::InputKind::MouseMove) backend.set_hand_pointer(zone.rect.contains(input->x, input->y));
      if (input->kind == ql::InputKind::Expose) backend.present(&view);
    }
  } catch (const std::exception& e) {
    std::cerr << "backend_demo: " << e.what() << '\n';
    fs::remove_all(root);
    return 1;
  }
  fs::remove_all(root);
  return 0;
}
