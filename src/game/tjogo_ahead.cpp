#include "game/tjogo_ahead.h"

#include "bank/source.h"
#include "game/tjogo_layout.h"

namespace ql {

namespace {

int16_t draw_suspense_track(Random& rng) { return static_cast<int16_t>(rng.between(1, 6)); }

}  // namespace

std::string spoken_question(const Module1& m) { return m.narration_root + "\\WAV\\SS\\" + m.question_number + ".wav"; }

std::string suspense_music(int16_t track) { return "\\audios\\susp" + std::to_string(track) + ".wav"; }

std::string ladder_picture(int16_t level) { return "\\img\\ouro" + std::to_string(level) + ".jpg"; }

std::string answer_picture_name(const Module1& m, int k) { return "\\FIGURAS\\" + m.answer_text[k] + ".JPG"; }

std::string_view cover_picture(bool picture_question) {
  return picture_question ? "\\img\\TAPA_DESENHO.JPG" : "\\img\\TAPA_RESP.JPG";
}

void prepare_question_screen(Context& ctx, QuestionAhead& ahead) {
  const Module1& m = ctx.m;
  ahead.question_number = m.question_number;
  ahead.suspense_track = draw_suspense_track(ctx.rng);
  const auto sound = [&](std::string name) {
    auto file = ctx.assets.find(name);
    ctx.backend.prepare_sound(MediaFile{std::move(name), std::move(file)});
  };
  const auto picture = [&](std::string name) {
    auto file = ctx.assets.find(name);
    ctx.backend.prepare_picture(MediaFile{std::move(name), std::move(file)});
  };
  // In the order the question screen needs them: its voice and music start with it.
  if (!m.muted) {
    sound(spoken_question(m));
    if (sounds_on(m)) sound(suspense_music(ahead.suspense_track));
  }
  const bool pictures = stored_as_picture_question(m.answer_text[1]);
  picture(std::string(tjogo_layout::kBackground));
  for (const Control& c : tjogo_layout::controls())
    if (!c.picture.empty()) picture(c.picture);
  picture(std::string(cover_picture(pictures)));
  picture(ladder_picture(m.level));
  if (pictures)
    for (int k = 1; k <= 4; ++k) picture(answer_picture_name(m, k));
  for (const tjogo_layout::Help& help : tjogo_layout::kHelps)
    if (m.*help.used != kFalse) picture(std::string(help.used_picture));
}

int16_t take_suspense_track(const Module1& m, Random& rng, QuestionAhead& ahead) {
  const bool drawn = !ahead.question_number.empty() && ahead.question_number == m.question_number &&
                     ahead.suspense_track >= 1 && ahead.suspense_track <= 6;
  const int16_t track = drawn ? ahead.suspense_track : draw_suspense_track(rng);
  ahead = {};
  return track;
}

}  // namespace ql
