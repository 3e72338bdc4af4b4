#include "shell/frame.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "platform/report.h"

namespace ql {

namespace {

// How often a voice the speech engine is making is looked at (a question takes it some 30 ms).
constexpr int64_t kVoiceLookMs = 15;

}  // namespace

Frame::~Frame() {
  // Screens close their players as they go; the backend outlives the frame.
  while (!loaded_.empty()) do_unload(loaded_.back()->name());
}

void Frame::register_screen(ScreenName name, Factory factory) {
  factories_[std::string(name.text())] = std::move(factory);
}

ScreenName Frame::next_screen(Next next) const {
  for (const NextScreen& row : next_screens_)
    if (row.next == next) return row.screen;
  throw std::logic_error("no screen is registered for what happens next");
}

std::vector<std::string> Frame::registered() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

std::unique_ptr<Screen> Frame::build(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second(ctx_);
}

void Frame::show(ScreenName name) { pending_.push_back({true, std::string(name.text())}); }

void Frame::unload(std::string_view name) { pending_.push_back({false, std::string(name)}); }

void Frame::apply_pending() {
  while (!pending_.empty() && !ended_) {
    Pending p = std::move(pending_.front());
    pending_.erase(pending_.begin());
    if (p.show)
      do_show(p.name);
    else
      do_unload(p.name);
  }
}

Screen* Frame::find(std::string_view name) const {
  for (const auto& s : loaded_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void Frame::do_show(const std::string& name) {
  Screen* s = find(name);
  if (!s) {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
      report_error("the screen " + name + " is not built yet");
      return;
    }
    ctx_.trace.line("load", name);
    loaded_.push_back(it->second(ctx_));
    s = loaded_.back().get();
    for (auto& p : s->players) p.channel = ctx_.backend.open_player(p.name);
    s->on_load();
    if (!s->background.empty()) ctx_.assets.find(s->background);  // a missing one is reported once
  }
  ctx_.trace.line("show", name);
  activate(s);
}

void Frame::activate(Screen* s) {
  // A screen's sounds start with its first frame, not before it: the picture is not kept
  // waiting while they are read and the sound device wakes.
  ctx_.backend.hold_sounds_for_next_frame();
  zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), s), zorder_.end());
  zorder_.push_back(s);
  active_ = s;
  focus_.hide();
  ctx_.trace.line("activate", s->name());
  s->on_activate();
}

void Frame::do_unload(const std::string& name) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s->name() == name; });
  if (it == loaded_.end()) return;
  Screen* s = it->get();
  ctx_.trace.line("unload", name);
  if (pressed_screen_ == name) pressed_ = nullptr;
  s->on_unload();
  for (auto& p : s->players) ctx_.backend.close_player(p.channel);
  const bool had_video = std::any_of(s->controls.begin(), s->controls.end(),
                                     [](const Control& c) { return c.kind == ControlKind::Video; });
  if (had_video) ctx_.backend.video_close();
  zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), s), zorder_.end());
  const bool was_active = active_ == s;
  if (was_active) active_ = nullptr;
  loaded_.erase(it);
  // The window below becomes the active one again.
  if (was_active && !zorder_.empty() && !ended_) activate(zorder_.back());
}

void Frame::tick() {
  std::vector<Screen*> screens;
  for (const auto& s : loaded_) screens.push_back(s.get());
  for (Screen* s : screens) s->play_awaited_voices();
  for (Screen* s : screens) {
    for (Timer* t : s->all_timers()) {
      if (ended_) return;
      if (t->enabled) s->on_timer(*t);
    }
  }
}

void Frame::run_steps_before_input() {
  input_waiting_ = true;
  tick();
  input_waiting_ = false;
  apply_pending();
}

void Frame::stop_players() {
  for (const auto& s : loaded_)
    for (auto& p : s->players) {
      p.awaited.reset();
      ctx_.backend.play(p.channel, MediaFile{});
    }
}

std::optional<int64_t> Frame::next_wake() const {
  std::optional<int64_t> best;
  for (const auto& s : loaded_) {
    best = earliest({best, s->next_wake()});
    // A voice the speech engine is making is looked at again shortly.
    if (s->awaits_voice())
      best = earliest({best, std::max(ctx_.clock.monotonic_ms() + kVoiceLookMs, s->awaited_voice_from_ms())});
  }
  return best;
}

Control* Frame::control_at(int x, int y) const { return active_ ? active_->control_at(x, y) : nullptr; }

bool Frame::hand_at(int x, int y) const {
  const Control* c = control_at(x, y);
  return c && c->hand && c->enabled;
}

namespace {

bool key_matches(const KeyBinding& b, const Input& in) {
  if (b.key != in.key) return false;
  switch (in.key) {
    case KeyCode::Letter:
      return b.value == in.letter;
    case KeyCode::Digit:
    case KeyCode::Function:
      return b.value == in.number;
    default:
      return true;
  }
}

bool bound_to_key(const Screen& s, const Input& in) {
  for (const KeyBinding& b : s.keys())
    if (key_matches(b, in)) return true;
  return false;
}

// The control a key stands for, when one of those bound to it could be clicked now.
Control* control_for_key(Screen& s, const Input& in) {
  for (const KeyBinding& b : s.keys()) {
    if (!key_matches(b, in)) continue;
    Control* c = s.find_ctl(b.control, b.index);
    if (c && c->visible && c->enabled && !c->click_through) return c;
  }
  return nullptr;
}

}  // namespace

void Frame::dispatch(const Input& input) {
  if (!active_) return;
  Screen& s = *active_;
  switch (input.kind) {
    case InputKind::MouseDown: {
      pressed_ = nullptr;
      focus_.hide();
      Control* c = control_at(input.x, input.y);
      if (c) {
        if (c->enabled) {
          pressed_ = c;
          pressed_screen_ = s.name();
        }
      } else {
        // Anywhere in the window: on the screen or on the backdrop around it.
        s.on_mouse_down(input);
      }
      break;
    }
    case InputKind::MouseUp: {
      Control* c = control_at(input.x, input.y);
      const bool same = pressed_ && c == pressed_ && pressed_screen_ == s.name();
      pressed_ = nullptr;
      if (same && c->enabled) s.on_click(*c);
      break;
    }
    case InputKind::Key:
      if (Control* focused = nullptr; focus_.take_key(s, input, focused)) {
        if (focused) s.on_click(*focused);
      } else if (bound_to_key(s, input)) {
        if (Control* c = control_for_key(s, input)) s.on_click(*c);
      } else {
        s.on_key(input);
      }
      break;
    default:
      break;
  }
}

}  // namespace ql
