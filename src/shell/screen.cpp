#include "shell/screen.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "platform/report.h"
#include "shell/frame.h"

namespace ql {

Screen::Screen(Context& context, ScreenName name) : ctx(context), m(context.m), name_(name.text()) {}

Control* Screen::find_ctl(std::string_view name, int index) {
  for (auto& c : controls)
    if (c.name == name && c.index == index) return &c;
  return nullptr;
}

Control* Screen::control_at(int x, int y) {
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if (it->visible && !it->click_through && it->rect.contains(x, y)) return &*it;
  return nullptr;
}

Control& Screen::ctl(std::string_view name, int index) {
  if (Control* c = find_ctl(name, index)) return *c;
  throw std::logic_error(name_ + " has no control " + std::string(name) +
                         (index >= 0 ? "(" + std::to_string(index) + ")" : std::string()));
}

const Control& Screen::ctl(std::string_view name, int index) const {
  return const_cast<Screen*>(this)->ctl(name, index);
}

void Screen::stop_timers() {
  for (Timer* t : held_timers_) t->enabled = false;
}

bool Screen::input_waiting() const { return ctx.frame.input_waiting(); }

void Screen::hand_over(ScreenName next, HandOver order) {
  stop_timers();
  if (order == HandOver::ShowFirst) ctx.frame.show(next);
  ctx.frame.unload(name_);
  if (order == HandOver::UnloadFirst) ctx.frame.show(next);
}

void Screen::hand_over(Next next, HandOver order) { hand_over(ctx.frame.next_screen(next), order); }

void Screen::end_program(int code) {
  stop_timers();
  ctx.frame.end_program(code);
}

MediaPlayer& Screen::player(std::string_view name) {
  for (auto& p : players)
    if (p.name == name) return p;
  throw std::logic_error(name_ + " has no media player " + std::string(name));
}

MediaFile Screen::media(std::string name) {
  auto file = ctx.assets.find(name);
  return MediaFile{std::move(name), std::move(file)};
}

void Screen::set_picture(Control& c, std::string name) {
  MediaFile f = media(std::move(name));
  ctx.trace.line("picture", c.name + " " + f.name);
  c.picture = f.name;
  c.picture_changed_ms = ctx.clock.monotonic_ms();
  ctx.backend.picture_loaded(c, f);
}

void Screen::clear_picture(Control& c) {
  ctx.trace.line("picture", c.name + " (none)");
  c.picture.clear();
  c.picture_changed_ms = ctx.clock.monotonic_ms();
}

void Screen::play(std::string_view player_name, std::string name) {
  MediaPlayer& p = player(player_name);
  if (m.settings.muted) {
    ctx.trace.line("muted", p.name + " " + name);
    return;
  }
  p.awaited.reset();
  MediaFile f = media(std::move(name));
  ctx.trace.line("play", p.name + " " + f.name);
  ctx.backend.play(p.channel, f);
}

void Screen::play_voice(std::string_view player_name, std::string name, const SpeechRequest& words) {
  if (m.settings.muted || ctx.assets.resolve(name)) return play(player_name, std::move(name));
  MediaPlayer& p = player(player_name);
  MediaPlayer::AwaitedVoice voice{std::move(name), words};
  if (play_spoken(p, voice)) return;
  ctx.trace.line("voice awaited", p.name + " " + voice.name);
  p.awaited = std::move(voice);
}

void Screen::say_later(std::string_view player_name, std::string name, const SpeechRequest& words, int64_t delay_ms) {
  MediaPlayer& p = player(player_name);
  if (m.settings.muted) {
    ctx.trace.line("muted", p.name + " " + name);
    return;
  }
  ctx.speech.ask(words);
  ctx.trace.line("speak", name + " (" + words.voice + ")");
  p.awaited = MediaPlayer::AwaitedVoice{std::move(name), words, ctx.clock.monotonic_ms() + delay_ms};
}

bool Screen::play_spoken(MediaPlayer& p, const MediaPlayer::AwaitedVoice& voice) {
  const Speaker::Outcome made = ctx.speech.look(voice.words);
  if (made.state == Speaker::Outcome::State::Speaking) return false;
  if (made.state == Speaker::Outcome::State::Failed) {
    // Told once: the game plays on without this voice (or without any, with no engine data).
    if (ctx.speech.first_telling(made.error)) {
      report_error(ctx.speech.unavailable() ? "no voices, the questions are not spoken: " + made.error
                                            : "a voice cannot be spoken: " + made.error);
      ctx.trace.line("no voice", made.error);
    }
    return true;
  }
  ctx.trace.line("play",
                 p.name + " " + voice.name + " (spoken: " + voice.words.voice + ", " +
                     std::to_string(made.sound->samples.size() * 1000 / static_cast<std::size_t>(made.sound->rate)) +
                     " ms)");
  ctx.backend.play(p.channel, MediaFile{voice.name, std::nullopt, made.sound, voice.words.text});
  return true;
}

void Screen::play_awaited_voices() {
  for (MediaPlayer& p : players) {
    if (!p.awaited) continue;
    if (m.settings.muted) {
      p.awaited.reset();
      continue;
    }
    if (ctx.clock.monotonic_ms() < p.awaited->not_before_ms) continue;
    if (play_spoken(p, *p.awaited)) p.awaited.reset();
  }
}

int64_t Screen::awaited_voice_from_ms() const {
  int64_t from = INT64_MAX;
  for (const MediaPlayer& p : players)
    if (p.awaited) from = std::min(from, p.awaited->not_before_ms);
  return from;
}

bool Screen::awaits_voice() const {
  return std::any_of(players.begin(), players.end(), [](const MediaPlayer& p) { return p.awaited.has_value(); });
}

bool Screen::sound(std::string name) {
  if (m.settings.muted) {
    ctx.trace.line("muted", name);
    m.sound_result = "0";
    return false;
  }
  MediaFile f = media(std::move(name));
  ctx.trace.line("sound", f.name);
  const bool started = ctx.backend.sound_call(f);
  m.sound_result = started ? "1" : "0";
  return started;
}

void Screen::click_sound() { sound("\\sons\\" + m.click_wav); }

Control& Screen::press_button(std::string_view look, std::string picture, std::string step) {
  Control& c = ctl(look);
  c.visible = true;
  set_picture(c, std::move(picture));
  click_sound();
  schedule_step(m, ctx.clock, std::move(step), 1);
  return c;
}

void Screen::video_open(std::string name) {
  MediaFile f = media(std::move(name));
  ctx.trace.line("video open", f.name);
  ctx.backend.video_open(f);
}

void Screen::video_play() {
  ctx.trace.line("video play", name_);
  ctx.backend.video_play();
}

void Screen::video_close() {
  ctx.trace.line("video close", name_);
  ctx.backend.video_close();
}

}  // namespace ql
