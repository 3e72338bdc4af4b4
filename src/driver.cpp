#include "driver.h"

#include <algorithm>
#include <stdexcept>

namespace ql {

Driver::Driver(DriverOptions options)
    : first_screen_(options.first_screen),
      clock_(options.start_time),
      backend_(clock_),
      assets_(options.game_dir),
      rng_(options.seed) {
  AppOptions app{options.game_dir, ScreenName{first_screen_}, options.trace, {},
                 options.settings, options.speech_data,       options.party};
  if (!options.pack.empty()) {
    app.settings.values.pack = options.pack;
    app.settings.given.push_back(&setting_row(kPackSetting));
  }
  Backend& backend = options.backend ? *options.backend : static_cast<Backend&>(backend_);
  Random& random = options.random ? *options.random : rng_;
  app_ = std::make_unique<App>(std::move(app), clock_, backend, assets_, random);
}

Driver::~Driver() = default;

void Driver::start() { app_->start(); }

void Driver::show(std::string_view name) {
  app_->frame().show(ScreenName{name});
  app_->frame().apply_pending();
}

void Driver::input(const Input& in) { app_->turn(in); }

bool Driver::click(std::string_view name, int index) {
  Screen* s = active();
  if (!s) throw std::logic_error("no screen on show to click " + std::string(name));
  const Control& c = s->ctl(name, index);
  const int x = c.rect.x + c.rect.w / 2;
  const int y = c.rect.y + c.rect.h / 2;
  const bool takes = c.enabled && app_->frame().control_at(x, y) == &c;
  click_at(x, y);
  return takes;
}

void Driver::click_at(int x, int y) {
  mouse_down_at(x, y);
  Input up{InputKind::MouseUp, x, y};
  input(up);
}

void Driver::mouse_down_at(int x, int y) { input(Input{InputKind::MouseDown, x, y}); }

void Driver::move_mouse(int x, int y) { input(Input{InputKind::MouseMove, x, y}); }

void Driver::press_letter(char letter) {
  Input in{InputKind::Key};
  in.key = KeyCode::Letter;
  in.letter = letter;
  input(in);
}

void Driver::press_backspace() { press_key(KeyCode::Backspace); }

void Driver::press_key(KeyCode key, int number) {
  Input in{InputKind::Key};
  in.key = key;
  in.number = number;
  input(in);
}

void Driver::advance(int64_t ms) {
  const int64_t target = clock_.monotonic_ms() + ms;
  int64_t guard = 0;
  while (!app_->frame().ended()) {
    const auto wake = app_->next_wake();
    if (!wake || *wake > target) break;
    // A wake that is not ahead of the clock still moves it on, so the loop always ends.
    clock_.set_monotonic(std::max(*wake, clock_.monotonic_ms() + (guard ? 1 : 0)));
    settled_turn();
    if (++guard > 10'000'000) throw std::logic_error("the game keeps asking for ticks at the same moment");
    if (clock_.monotonic_ms() > target) break;
  }
  clock_.set_monotonic(target);
  if (!app_->frame().ended()) settled_turn();
}

void Driver::settled_turn() {
  app_->speech().settle();
  app_->turn(std::nullopt);
}

bool Driver::advance_until_screen(std::string_view name, int64_t max_ms) {
  const int64_t end = clock_.monotonic_ms() + max_ms;
  while (active_name() != name) {
    const int64_t now = clock_.monotonic_ms();
    if (now >= end || app_->frame().ended()) return false;
    // From one due tick to the next: a screen changes only in a tick.
    const auto wake = app_->next_wake();
    advance((wake ? std::clamp(*wake, now + 1, end) : end) - now);
  }
  return true;
}

std::string Driver::active_name() {
  Screen* s = active();
  return s ? s->name() : std::string();
}

Screen& Driver::screen(std::string_view name) {
  Screen* s = app_->frame().find(name);
  if (!s) throw std::logic_error(std::string(name) + " is not loaded");
  return *s;
}

}  // namespace ql
