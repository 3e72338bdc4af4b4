#include "game/tjogo.h"

#include "bank/ladder.h"
#include "bank/source.h"
#include "game/tjogo_ahead.h"
#include "game/tjogo_layout.h"
#include "platform/text.h"

namespace ql {

namespace {

using namespace tjogo_layout;

// The first `count` characters of a UTF-8 text.
std::string_view first_chars(std::string_view s, std::size_t count) {
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (count == 0) break;
    --count;
  }
  return s.substr(0, i);
}

}  // namespace

std::optional<int> right_answer_number(std::string_view correct_answer) {
  if (correct_answer.size() != 1 || correct_answer[0] < '1' || correct_answer[0] > '4') return std::nullopt;
  return correct_answer[0] - '0';
}

TJOGO::TJOGO(Context& context, QuestionAhead& ahead) : Screen(context, screen::TJOGO), ahead_(ahead) {
  background = std::string(kBackground);
  controls = tjogo_layout::controls();
  hold_timers({&step_timer_, &answer_timer_});
  players = {MediaPlayer{"SOM"}, MediaPlayer{"TRILHA"}, MediaPlayer{"CLIQUE"}, MediaPlayer{"LEITURA"}};
}

const std::array<Step<TJOGO>, 12> TJOGO::kSteps{{
    // "Yes button": the pick is confirmed; right or wrong sounds and the right answer blinks.
    {"BOTAO SIM", &TJOGO::step_judge_answer},
    // "Wrong": after the blinks, the wrong-answer sound.
    {"ERROU", &TJOGO::step_wrong_answer_sound},
    // "How much you won": the game ends on a wrong answer.
    {"QTGANHOU", &TJOGO::step_end_on_wrong_answer},
    // "Wait for the next question": after a right answer or a skip, on to the next stake.
    {"ESPERA PROXIMA PERGUNTA", &TJOGO::step_next_question},
    // "Yes or no": the stop was asked for; yes and no show.
    {"SIMOUNAO", &TJOGO::step_ask_stop_yes_no},
    // "Hand over the gold": the stop is confirmed; the player leaves with the stop prize.
    {"ENTREGAR O OURO", &TJOGO::step_take_the_money},
    // The speech after a stop on the last rung, then the game ends.
    {"ESPERAMEIOZUDODA", &TJOGO::step_end_after_last_rung_speech},
    // "No button": the pick is taken back.
    {"BOTAO NAO", &TJOGO::step_pick_taken_back},
    // "Wait for the cards": the narration is over, a card is drawn.
    {"ESPERA CARTAS", &TJOGO::step_draw_after_narration},
    // "Show the card": the drawn card has been seen; the cards show their used picture.
    {"MOSTRA A CARTA", &TJOGO::step_put_cards_away},
    // "Which is it, friends": the audience's placards go down.
    {"QUALECOLEGAS", &TJOGO::step_close_placards},
    // "Which is it, guests": the guests' answers go.
    {"QUALECONVIDADOS", &TJOGO::step_close_guests},
}};

// ---------------------------------------------------------------- activation and presentation

void TJOGO::on_activate() {
  m.suspense_track = take_suspense_track(m, ctx.rng, ahead_);
  const OpeningMedia media = opening_media(m, m.suspense_track);
  Control& cover = ctl("TAPA_PERG_FIG");
  cover.rect = picture_question() ? kCoverPicture : kCoverText;
  set_picture(cover, media.cover);
  // The answer clock. No spoken prompt counts along with it: the prompt never plays and takes no
  // seconds.
  // The clock shows its start through the wait; the first count at the wait's end shows the
  // start once more, then it counts down a second at a time.
  m.seconds_left = static_cast<int16_t>(kClockStart + 1);
  answer_clock_.arm(ctx.clock, "ESPERA", kClockWaitSeconds);
  cancel_step(m);
  m.climb.status_mark = QuestionOutcome::none;
  show_question(media);
  show_used_helps();
}

std::vector<std::string> TJOGO::pictures_used() const {
  std::vector<std::string> out;
  for (int k = 1; k <= 4; ++k)
    for (const BarLook look : kBarLooks) out.push_back(bar_picture(k, look));
  return out;
}

bool TJOGO::picture_question() const { return stored_as_picture_question(m.answer_text[1]); }

Control& TJOGO::answer_picture(int k) { return ctl("Image" + std::to_string(k)); }

std::string TJOGO::variant_picture(int k, std::string_view variant) const {
  const std::string& name = m.answer_text[k];
  const std::size_t n = letter_count(trim_blanks(name));
  const std::string_view base = n == 0 ? std::string_view() : first_chars(name, n - 1);
  return "\\FIGURAS\\" + std::string(base) + std::string(variant) + ".JPG";
}

void TJOGO::show_question(const OpeningMedia& media) {
  fill_question_labels(m, [this](std::string_view name, int index) -> Control& { return ctl(name, index); });
  play_voice("SOM", media.voice, media.words);
  for (std::size_t k = 0; k < media.answer_pictures.size(); ++k) {
    Control& image = answer_picture(static_cast<int>(k) + 1);
    set_picture(image, media.answer_pictures[k]);
    image.visible = true;
  }

  Control& ladder = ctl("coloca_ouro");
  set_picture(ladder, media.ladder);
  ladder.visible = true;
  if (m.party.on()) {
    Control& frame = ctl("MOLDURA");
    frame.back = m.party.colour();
    frame.visible = true;
  }

  if (media.music) play("TRILHA", *media.music);
}

bool TJOGO::results_on_show(const Help& help) const {
  if (help.kind == HelpKind::Placards) return ctl("PERCENTUAL_PLACA", 0).visible;
  if (help.kind == HelpKind::Guests) return ctl("PERCENTUAL_CONV", 0).visible;
  return false;
}

void TJOGO::show_used_helps() {
  for (const Help& help : kHelps) {
    if (m.climb.*help.used() == kFalse) continue;
    ctl(help.control).hand = false;  // spent: nothing more to click
    if (results_on_show(help)) continue;
    // The cards' used picture also moves left of the zone.
    if (help.kind == HelpKind::Cards)
      show_cards_used();
    else
      set_picture(ctl(help.control), std::string(help.used_picture));
  }
}

bool TJOGO::spend_help(const Help& help, std::string sound) {
  // A help spent takes a click without a sound or a hand pointer: it does nothing.
  if (m.climb.*help.used() != kFalse) return false;
  play("SOM", std::move(sound));
  m.climb.*help.used() = kTrue;
  ctl(help.control).hand = false;
  return true;
}

void TJOGO::use_help(const Help& help) {
  switch (help.kind) {
    case HelpKind::Skip:
      click_skip(help);
      break;
    case HelpKind::Guests:
      click_colegas();
      break;
    case HelpKind::Placards:
      click_aplacas();
      break;
    case HelpKind::Cards:
      click_cartas();
      break;
  }
}

void TJOGO::read_help_results(std::string name, std::string words) {
  if (!m.settings.read_answers) return;
  // The words are the game's own, spoken in their language's voice, not in the pack's.
  say_later("LEITURA", "(" + name + ")", SpeechRequest{std::move(words), std::string(m.language->voice)},
            kHelpReadingDelayMs);
}

void TJOGO::close_help_display() {
  cancel_step(m);
  play("SOM", "\\audios\\quale.wav");
  show_used_helps();
}

void TJOGO::disable_helps() {
  for (const Help& help : kHelps) ctl(help.control).enabled = false;
}

void TJOGO::enable_helps() {
  for (const Help& help : kHelps) ctl(help.control).enabled = true;
}

void TJOGO::lock_answers() {
  // Yes, no and stop no longer apply: they go.
  ctl("YES_NO_QUESTION").visible = false;
  for (int i = 0; i < 3; ++i) {
    ctl("escolha", i).enabled = false;
    ctl("escolha", i).visible = false;
  }
  for (int i = 0; i < 4; ++i) ctl("resposta", i).enabled = false;
  for (int k = 1; k <= 4; ++k) answer_picture(k).enabled = false;
}

// ---------------------------------------------------------------- the step machine

void TJOGO::on_timer(Timer& t) {
  if (&t == &step_timer_) tick_steps();
  if (&t == &answer_timer_) tick_answer_clock();
}

bool TJOGO::answer_clock_on() const { return answer_timer_.enabled; }

std::optional<int64_t> TJOGO::next_wake() const {
  const bool blinking = step_timer_.enabled && phase_ == Phase::blinking;
  return earliest({step_wake(step_timer_, true), blinking ? std::optional(next_blink_ms_) : std::nullopt,
                   answer_clock_on() ? answer_clock_.due_ms(ctx.clock) : std::nullopt});
}

void TJOGO::tick_steps() {
  if (phase_ != Phase::blinking) {
    run_due_step<TJOGO>(true);
    return;
  }
  if (ctx.clock.monotonic_ms() < next_blink_ms_) return;
  ++m.blink_count;
  blink_right_answer();
  next_blink_ms_ = ctx.clock.monotonic_ms() + kBlinkPaceMs;
  if (m.blink_count < kBlinks) return;
  phase_ = Phase::steps;
  if (m.climb.status_mark == QuestionOutcome::right)
    schedule_step(m, ctx.clock, "ESPERA PROXIMA PERGUNTA", paced(m, 3));
  if (m.climb.status_mark == QuestionOutcome::wrong) schedule_step(m, ctx.clock, "ERROU", 3);
}

void TJOGO::blink_right_answer() {
  const int b = m.blink_count;
  show_right_answer(picture_question() ? !(b == 1 || b == 2 || b == 5 || b == 6) : b % 2 == 0);
}

void TJOGO::show_right_answer(bool kept_look) {
  const std::optional<int> right = right_answer_number(m.correct_answer);
  if (!right) return;
  const int k = *right;
  if (picture_question()) {
    set_picture(answer_picture(k), variant_picture(k, kept_look ? "V" : "S"));
    return;
  }
  // Green, or between blinks as it was before the verdict.
  const bool picked = m.answer_chosen && m.chosen_answer == m.correct_answer;
  if (kept_look)
    light_bar(k, BarLook::Right);
  else
    light_bar(k, picked ? std::optional(BarLook::Picked) : std::nullopt);
}

void TJOGO::light_bar(int k, std::optional<BarLook> look) {
  Control& bar = ctl("BARRA", k - 1);
  if (look) set_picture(bar, bar_picture(k, *look));
  bar.visible = look.has_value();
  ctl("resposta", k - 1).fore = removed_[static_cast<std::size_t>(k - 1)] ? kRemovedAnswer
                                : look == BarLook::Picked                 ? kTextOnPick
                                                                          : colors::kWhite;
}

void TJOGO::show_verdict(std::string_view caption, Color colour) {
  Control& verdict = ctl("VERDICT");
  verdict.caption = std::string(caption);
  verdict.fore = colour;
  verdict.visible = true;
  ctx.trace.line("caption", verdict.caption);
}

void TJOGO::step_judge_answer() {
  lock_answers();
  answer_timer_.enabled = false;
  if (m.chosen_answer != m.correct_answer) {
    play("SOM", "\\SONS\\60.wav");
    m.climb.status_mark = QuestionOutcome::wrong;
    // The wrong pick's bar turns red; the right one's blinks green beside it.
    const std::optional<int> pick = right_answer_number(m.chosen_answer);
    if (pick && !picture_question()) light_bar(*pick, BarLook::Wrong);
    // A picture in its red frame; where a game folder has none, it keeps its picked look.
    if (pick && picture_question()) {
      std::string wrong = variant_picture(*pick, "E");
      if (ctx.assets.find(wrong)) set_picture(answer_picture(*pick), std::move(wrong));
    }
  } else {
    play("SOM", "\\audios\\correta.wav");
    m.climb.status_mark = QuestionOutcome::right;
  }
  const QuestionOutcomeRow& verdict = outcome_row(m.climb.status_mark);
  show_verdict(verdict.verdict ? word(*verdict.verdict) : "", verdict.colour);
  // The blinks take over from the next tick.
  cancel_step(m);
  phase_ = Phase::blinking;
  m.blink_count = 0;
  next_blink_ms_ = ctx.clock.monotonic_ms() + kBlinkPaceMs;
}

void TJOGO::step_wrong_answer_sound() {
  play("SOM", "\\audios\\errada.wav");
  schedule_step(m, ctx.clock, "QTGANHOU", 3);
}

void TJOGO::step_end_on_wrong_answer() {
  cancel_step(m);
  m.climb.status_mark = QuestionOutcome::wrong;
  end_game();
}

void TJOGO::step_next_question() {
  enable_helps();
  cancel_step(m);
  m.answer_chosen = false;
  if (m.climb.level >= kTopRung) {
    m.climb.status_mark = QuestionOutcome::none;
    end_game();
    return;
  }
  hand_over(after_question(m));
}

void TJOGO::step_ask_stop_yes_no() {
  cancel_step(m);
  phase_ = Phase::stop_asked;
  show_yes_no();
}

void TJOGO::step_take_the_money() {
  lock_answers();
  for (int i = 0; i < 3; ++i) ctl("escolha", i).enabled = false;
  enable_helps();
  if (m.climb.level >= kTopRung) {
    answer_timer_.enabled = false;
    if (sounds_on(m)) {
      m.step_delay = 5;
      play("SOM", "\\audios\\MEIOMILHO.wav");
    } else {
      m.step_delay = 9;
      play("SOM", "\\audios\\FALTAPEITO.wav");
    }
    m.step_name = "ESPERAMEIOZUDODA";
    take_stamp(m, ctx.clock);
    return;
  }
  m.climb.status_mark = QuestionOutcome::stopped;
  end_game();
}

void TJOGO::step_end_after_last_rung_speech() {
  m.climb.status_mark = QuestionOutcome::stopped;
  end_game();
}

void TJOGO::step_pick_taken_back() {
  enable_helps();
  m.answer_chosen = false;
  cancel_step(m);
  if (!picture_question() || m.climb.used_cartas != kFalse) return;
  for (int k = 1; k <= 4; ++k) {
    Control& image = answer_picture(k);
    set_picture(image, answer_picture_name(m, k));
    image.visible = true;
  }
}

void TJOGO::end_game() {
  cancel_step(m);
  if (m.climb.status_mark == QuestionOutcome::wrong) m.climb.prize_final = m.climb.prize_wrong;
  if (m.climb.status_mark == QuestionOutcome::stopped) m.climb.prize_final = m.climb.prize_stop;
  if (m.climb.status_mark == QuestionOutcome::none) m.climb.prize_final = m.climb.prize_right;
  hand_over(screen::QTGANHOU, HandOver::UnloadFirst);
}

}  // namespace ql
