#include "game/tjogo_ahead.h"

#include <algorithm>
#include <stdexcept>

#include "bank/source.h"
#include "game/tjogo_layout.h"

namespace ql {

namespace {

int16_t draw_suspense_track(Random& rng) { return static_cast<int16_t>(rng.between(1, 6)); }

// " A: Coffee. B: Tea. C: Milk. D: Water."
std::string answers_read(const Module1& m) {
  std::string out;
  for (int k = 1; k <= 4; ++k) out += " " + answer_letter(k) + ": " + spoken_words(m.answer_text[k]);
  return out;
}

}  // namespace

std::string answer_letter(int k) { return std::string(1, static_cast<char>('A' + k - 1)); }

std::string answer_picture_name(const Module1& m, int k) { return "\\FIGURAS\\" + m.answer_text[k] + ".JPG"; }

OpeningMedia opening_media(const Module1& m, int16_t suspense_track) {
  const bool pictures = stored_as_picture_question(m.answer_text[1]);
  OpeningMedia media;
  media.voice = m.narration_root + "\\WAV\\SS\\" + m.question_number + ".wav";
  media.words = SpeechRequest{spoken_words(m.question_text), m.pack_voice};
  if (m.settings.read_answers && !pictures) media.words.text += answers_read(m);
  if (sounds_on(m)) media.music = "\\audios\\susp" + std::to_string(suspense_track) + ".wav";
  media.cover = pictures ? "\\img\\TAPA_DESENHO.JPG" : "\\img\\TAPA_RESP.JPG";
  media.ladder = "\\img\\ouro" + std::to_string(m.climb.level) + ".jpg";
  if (pictures)
    for (int k = 1; k <= 4; ++k) media.answer_pictures.push_back(answer_picture_name(m, k));
  return media;
}

void fill_question_labels(const Module1& m, const LabelFinder& label) {
  Control& question = label("pergunta", -1);
  question.caption = m.question_text;
  question.visible = true;
  const bool text_answers = !stored_as_picture_question(m.answer_text[1]);
  for (int k = 1; k <= 4; ++k) {
    Control& answer = label("resposta", k - 1);
    answer.effect = m.settings.button_effect;
    if (!text_answers) continue;
    answer.caption = m.answer_text[k];
    answer.visible = true;
    answer.rect.x = tjogo_layout::kAnswerLeft;
    answer.rect.y = tjogo_layout::kAnswerTops[k - 1];
  }
  Control& player = label("participante", -1);
  player.visible = true;
  player.caption = m.player_name;
}

void prepare_question_screen(Context& ctx, QuestionAhead& ahead) {
  const Module1& m = ctx.m;
  ahead.question_number = m.question_number;
  ahead.suspense_track = draw_suspense_track(ctx.rng);
  const OpeningMedia media = opening_media(m, ahead.suspense_track);
  const auto sound = [&](std::string name) {
    auto file = ctx.assets.find(name);
    ctx.backend.prepare_sound(MediaFile{std::move(name), std::move(file)});
  };
  const auto picture = [&](std::string name) {
    auto file = ctx.assets.find(name);
    ctx.backend.prepare_picture(MediaFile{std::move(name), std::move(file)});
  };
  // In the order the question screen needs them: its voice and music start with it. A voice with
  // no recording is spoken now by the engine's thread.
  if (!m.settings.muted) {
    if (ctx.assets.resolve(media.voice)) {
      sound(media.voice);
    } else {
      ctx.speech.ask(media.words);
      ctx.trace.line("speak", media.voice + " (" + media.words.voice + ")");
    }
    if (media.music) sound(*media.music);
  }
  std::vector<Control> table = tjogo_layout::controls();
  fill_question_labels(m, [&table](std::string_view name, int index) -> Control& {
    const auto it =
        std::find_if(table.begin(), table.end(), [&](const Control& c) { return c.name == name && c.index == index; });
    if (it == table.end()) throw std::logic_error("the question screen has no label " + std::string(name));
    return *it;
  });
  picture(std::string(tjogo_layout::kBackground));
  for (const Control& c : table)
    if (!c.picture.empty()) picture(c.picture);
  picture(media.cover);
  picture(media.ladder);
  for (const std::string& answer : media.answer_pictures) picture(answer);
  for (const tjogo_layout::Help& help : tjogo_layout::kHelps)
    if (m.climb.*help.used() != kFalse) picture(std::string(help.used_picture));
  for (const Control& c : table)
    if (c.visible && !c.caption.empty() && (c.kind == ControlKind::Label || c.kind == ControlKind::FxLabel))
      ctx.backend.prepare_label(c);
}

int16_t take_suspense_track(const Module1& m, Random& rng, QuestionAhead& ahead) {
  const bool drawn = !ahead.question_number.empty() && ahead.question_number == m.question_number &&
                     ahead.suspense_track >= 1 && ahead.suspense_track <= 6;
  const int16_t track = drawn ? ahead.suspense_track : draw_suspense_track(rng);
  ahead = {};
  return track;
}

}  // namespace ql
