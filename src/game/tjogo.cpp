#include "game/tjogo.h"

#include "bank/source.h"
#include "platform/text.h"
#include "shell/frame.h"

namespace ql {

namespace {

constexpr std::array<int, 4> kAnswerTops{144, 190, 234, 280};
constexpr int kAnswerLeft = 192;
constexpr Rect kCoverText{178, 126, 299, 246};
constexpr Rect kCoverPicture{160, 98, 299, 246};
constexpr int kCardsUsedLeft = 500, kCardsUsedTop = 354;
constexpr std::array<std::string_view, 6> kHelps{"PULO1", "PULO2", "PULO3", "COLEGAS", "APLACAS", "CARTAS"};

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

Control fx_label(std::string name, int index, Rect rect, bool visible, Font font = {}, Align align = Align::Left) {
  return Control{.kind = ControlKind::FxLabel, .name = std::move(name), .index = index, .rect = rect,
                 .visible = visible, .font = std::move(font), .align = align};
}

Control zone(std::string name, Rect rect, bool visible = true, int index = -1) {
  return Control{.kind = ControlKind::Picture, .name = std::move(name), .index = index, .rect = rect,
                 .visible = visible, .hand = true};
}

Control placard_label(std::string name, int index, Rect rect, std::string caption, Color fore, Font font,
                      bool visible) {
  return Control{.kind = ControlKind::Label, .name = std::move(name), .index = index, .rect = rect,
                 .visible = visible, .click_through = true, .caption = std::move(caption),
                 .font = std::move(font), .fore = fore};
}

}  // namespace

TJOGO::TJOGO(Context& context) : Screen(context, "TJOGO") {
  background = "\\img\\fundo_jogo.jpg";
  const Font arial_bold{"Arial", 8.25, true};
  const Font placard_percent{"Comic Sans MS", 9.75, true};
  const Font placard_number{"MS Sans Serif", 8.25, true};
  // Back to front: the cover lies behind the answers; the placard numbers and percentages lie in
  // front of APLACAS and let its clicks through; the effect labels are on top.
  controls = {
      Control{.kind = ControlKind::Picture, .name = "TAPA_PERG_FIG", .rect = {162, 98, 299, 246}},
      Control{.kind = ControlKind::Picture, .name = "coloca_ouro", .rect = {56, 150, 108, 184}},
      zone("Image1", {192, 120, 122, 101}, false),
      zone("Image2", {312, 120, 122, 101}, false),
      zone("Image3", {192, 224, 122, 101}, false),
      zone("Image4", {312, 224, 122, 101}, false),
      Control{.kind = ControlKind::Picture, .name = "escolha", .index = 0, .rect = {454, 164, 82, 76},
              .visible = false, .hand = true, .picture = "\\img\\bt_sim.jpg"},
      Control{.kind = ControlKind::Picture, .name = "escolha", .index = 1, .rect = {514, 160, 85, 82},
              .visible = false, .hand = true, .picture = "\\img\\bt_nao.jpg"},
      Control{.kind = ControlKind::Picture, .name = "escolha", .index = 2, .rect = {488, 231, 75, 75},
              .hand = true, .picture = "\\img\\bt_parar.jpg"},
      zone("PULO1", {22, 378, 76, 79}),
      zone("PULO2", {91, 354, 83, 105}),
      zone("PULO3", {161, 383, 72, 63}),
      zone("COLEGAS", {233, 335, 134, 124}),
      zone("APLACAS", {382, 352, 134, 124}),
      zone("CARTAS", {516, 352, 92, 114}),
      placard_label("Label6", -1, {400, 352, 8, 13}, "1", colors::kDarkRed, placard_number, true),
      placard_label("Label7", -1, {480, 364, 8, 13}, "2", colors::kDarkRed, placard_number, true),
      placard_label("Label8", -1, {400, 400, 8, 13}, "3", colors::kDarkRed, placard_number, true),
      placard_label("Label9", -1, {488, 416, 8, 13}, "4", colors::kDarkRed, placard_number, true),
      placard_label("PERCENTUAL_PLACA", 0, {408, 368, 33, 19}, "99 %", colors::kBlack, placard_percent, false),
      placard_label("PERCENTUAL_PLACA", 1, {448, 384, 33, 19}, "99 %", colors::kBlack, placard_percent, false),
      placard_label("PERCENTUAL_PLACA", 2, {416, 400, 33, 19}, "99 %", colors::kBlack, placard_percent, false),
      placard_label("PERCENTUAL_PLACA", 3, {448, 424, 33, 19}, "99 %", colors::kBlack, placard_percent, false),
      fx_label("FXLabel1", -1, {8, 0, 54, 50}, true, Font{"Comic Sans MS", 26.25, false}),
      fx_label("participante", -1, {8, 120, 145, 25}, false),
      fx_label("pergunta", -1, {184, 16, kQuestionBox.width, kQuestionBox.height}, false, arial_bold, Align::Center),
      fx_label("resposta", 0, {kAnswerLeft, kAnswerTops[0], kAnswerBox.width, kAnswerBox.height}, false, arial_bold, Align::Center),
      fx_label("resposta", 1, {kAnswerLeft, kAnswerTops[1], kAnswerBox.width, kAnswerBox.height}, false, arial_bold, Align::Center),
      fx_label("resposta", 2, {kAnswerLeft, kAnswerTops[2], kAnswerBox.width, kAnswerBox.height}, false, arial_bold, Align::Center),
      fx_label("resposta", 3, {kAnswerLeft, kAnswerTops[3], kAnswerBox.width, kAnswerBox.height}, false, arial_bold, Align::Center),
      fx_label("PERCENTUAL_CONV", 0, {272, 328, 17, 27}, false),
      fx_label("PERCENTUAL_CONV", 1, {304, 328, 17, 27}, false),
      fx_label("PERCENTUAL_CONV", 2, {336, 328, 17, 27}, false),
  };
  ctl("FXLabel1").caption = "40";
  timers = {Timer{"TIMERGERAL"}, Timer{"Timergeral1"}, Timer{.name = "TimerGeral2", .interval_ms = 0}};
  players = {MediaPlayer{"SOM"}, MediaPlayer{"TRILHA"}, MediaPlayer{"CLIQUE"}};
}

const std::array<Step<TJOGO>, 10> TJOGO::kSteps{{
    {"BOTAO SIM", &TJOGO::step_botao_sim},
    {"ERROU", &TJOGO::step_errou},
    {"QTGANHOU", &TJOGO::step_qtganhou},
    {"ESPERA PROXIMA PERGUNTA", &TJOGO::step_espera_proxima_pergunta},
    {"SIMOUNAO", &TJOGO::step_simounao},
    {"ENTREGAR O OURO", &TJOGO::step_entregar_o_ouro},
    {"ESPERAMEIOZUDODA", &TJOGO::step_esperameiozudoda},
    {"BOTAO NAO", &TJOGO::step_botao_nao},
    {"QUALECOLEGAS", &TJOGO::step_qualecolegas},
    {"QUALECONVIDADOS", &TJOGO::step_qualeconvidados},
}};

// ---------------------------------------------------------------- activation and presentation

void TJOGO::on_activate() {
  ctx.frame.center_screen(*this);
  Control& cover = ctl("TAPA_PERG_FIG");
  if (picture_question()) {
    cover.rect = kCoverPicture;
    set_picture(cover, "\\img\\TAPA_DESENHO.JPG");
  } else {
    cover.rect = kCoverText;
    set_picture(cover, "\\img\\TAPA_RESP.JPG");
  }
  // The answer clock. The spoken prompt clock (TimerGeral2) is left without an interval, so the
  // prompt never plays and takes no seconds.
  m.seconds_left = kSecondsToAnswer;
  answer_clock_.arm(ctx.clock, "ESPERA", 10);
  cancel_step(m);
  m.status_mark.clear();
  show_question();
  Control& player = ctl("participante");
  player.visible = true;
  player.caption = m.player_name;
  show_used_helps();
}

bool TJOGO::picture_question() const { return m.answer_text[1].rfind("BT", 0) == 0; }

Control& TJOGO::answer_picture(int k) { return ctl("Image" + std::to_string(k)); }

std::string TJOGO::variant_picture(int k, std::string_view variant) const {
  const std::string& name = m.answer_text[k];
  const std::size_t n = letter_count(trim_blanks(name));
  const std::string_view base = n == 0 ? std::string_view() : first_chars(name, n - 1);
  return "\\FIGURAS\\" + std::string(base) + std::string(variant) + ".JPG";
}

void TJOGO::show_question() {
  Control& question = ctl("pergunta");
  question.font.size = kQuestionBox.points_for(m.question_text);
  question.caption = m.question_text;
  question.visible = true;

  play("SOM", m.narration_root + "\\WAV\\SS\\" + m.question_number + ".wav");
  if (picture_question()) {
    for (int k = 1; k <= 4; ++k) {
      Control& image = answer_picture(k);
      set_picture(image, "\\FIGURAS\\" + m.answer_text[k] + ".JPG");
      image.visible = true;
    }
  } else {
    for (int k = 1; k <= 4; ++k) {
      Control& label = ctl("resposta", k - 1);
      label.font.size = kAnswerBox.points_for(m.answer_text[k]);
      label.caption = m.answer_text[k];
      label.visible = true;
      label.rect.x = kAnswerLeft;
      label.rect.y = kAnswerTops[k - 1];
    }
  }
  for (int i = 0; i < 4; ++i) ctl("resposta", i).effect = m.button_effect;

  Control& ladder = ctl("coloca_ouro");
  set_picture(ladder, "\\img\\ouro" + std::to_string(m.level) + ".jpg");
  ladder.visible = true;

  m.suspense_track = static_cast<int16_t>(ctx.rng.between(1, 6));
  if (m.silent == "N") play("TRILHA", "\\audios\\susp" + std::to_string(m.suspense_track) + ".wav");
}

void TJOGO::show_used_helps() {
  struct UsedHelp {
    int16_t Module1::*flag;
    std::string_view control;
    std::string_view picture;
  };
  static constexpr std::array<UsedHelp, 6> kUsed{{
      {&Module1::used_pulo1, "PULO1", "\\img\\AJUDA1A.jpg"},
      {&Module1::used_pulo2, "PULO2", "\\img\\AJUDA2A.jpg"},
      {&Module1::used_pulo3, "PULO3", "\\img\\AJUDA3A.jpg"},
      {&Module1::used_colegas, "COLEGAS", "\\img\\CONVIDADOS_X.JPG"},
      {&Module1::used_placas, "APLACAS", "\\img\\PLACAS_X.JPG"},
      {&Module1::used_cartas, "CARTAS", "\\img\\CARTAS_X.JPG"},
  }};
  for (const auto& help : kUsed) {
    if (m.*help.flag == kFalse) continue;
    Control& c = ctl(help.control);
    if (help.control == "CARTAS") {
      c.rect.x = kCardsUsedLeft;
      c.rect.y = kCardsUsedTop;
    }
    set_picture(c, std::string(help.picture));
  }
}

void TJOGO::disable_helps() {
  for (auto name : kHelps) ctl(name).enabled = false;
}

void TJOGO::enable_helps() {
  for (auto name : kHelps) ctl(name).enabled = true;
}

void TJOGO::lock_answers() {
  for (int i = 0; i < 3; ++i) ctl("escolha", i).enabled = false;
  for (int i = 0; i < 4; ++i) ctl("resposta", i).enabled = false;
  for (int k = 1; k <= 4; ++k) answer_picture(k).enabled = false;
}

// ---------------------------------------------------------------- the dialogue

void TJOGO::on_click(Control& c) {
  if (c.name == "resposta") {
    pick_label(c.index);
  } else if (c.name == "escolha") {
    if (c.index == 0) click_yes();
    if (c.index == 1) click_no();
    if (c.index == 2) click_stop();
  } else {
    for (int k = 1; k <= 4; ++k)
      if (c.name == "Image" + std::to_string(k)) pick_picture(k);
  }
}

void TJOGO::show_yes_no() {
  ctl("escolha", 0).visible = true;
  ctl("escolha", 1).visible = true;
  ctl("escolha", 2).visible = false;
}

void TJOGO::pick_label(int index) {
  if (m.answer_chosen) return;
  click_sound();
  if (m.silent == "N") play("SOM", "\\audios\\CERTEZA2.wav");
  show_yes_no();
  ctl("resposta", index).fore = colors::kRed;
  m.chosen_answer = std::to_string(index + 1);
  m.answer_chosen = true;
}

void TJOGO::pick_picture(int k) {
  if (m.answer_chosen) return;
  set_picture(answer_picture(k), variant_picture(k, "A"));
  disable_helps();
  click_sound();
  play("SOM", "\\audios\\CERTEZA2.wav");
  show_yes_no();
  m.answer_chosen = true;
  m.chosen_answer = std::to_string(k);
}

void TJOGO::click_yes() {
  click_sound();
  disable_helps();
  // A stop confirmed a moment ago and still waiting out its short pause stays a stop when yes is
  // pressed again, as it did when the pause held the whole program.
  if (m.step_name == "PARARSIMNAO" || m.step_name == "ENTREGAR O OURO") {
    m.step_name = "ENTREGAR O OURO";
  } else {
    m.answer_chosen = true;
    m.step_name = "BOTAO SIM";
  }
  m.step_delay = kAtOnce;
  take_stamp(m, ctx.clock);
}

void TJOGO::click_no() {
  click_sound();
  enable_helps();
  m.answer_chosen = false;
  ctl("escolha", 0).visible = false;
  ctl("escolha", 1).visible = false;
  ctl("escolha", 2).visible = true;
  for (int i = 0; i < 4; ++i) ctl("resposta", i).fore = colors::kWhite;
  schedule_step(m, ctx.clock, "BOTAO NAO", kAtOnce);
}

void TJOGO::click_stop() {
  click_sound();
  disable_helps();
  play("SOM", "\\audios\\ouro.wav");
  schedule_step(m, ctx.clock, "SIMOUNAO", kAtOnce);
}

// ---------------------------------------------------------------- the step machine

bool TJOGO::timer_on(std::string_view name) const {
  for (const auto& t : timers)
    if (t.name == name) return t.enabled && t.interval_ms > 0;
  return false;
}

void TJOGO::on_timer(Timer& t) {
  if (t.name == "TIMERGERAL") tick_steps();
  if (t.name == "Timergeral1") tick_answer_clock();
}

std::optional<int64_t> TJOGO::next_wake() const {
  std::optional<int64_t> best;
  const auto consider = [&](std::optional<int64_t> w) {
    if (w && (!best || *w < *best)) best = w;
  };
  if (timer_on("TIMERGERAL")) {
    consider(step_due_ms(m, ctx.clock, true));
    if (m.step_name == "PISCA") consider(next_blink_ms_);
  }
  if (timer_on("Timergeral1")) consider(answer_clock_.due_ms(ctx.clock));
  return best;
}

void TJOGO::tick_steps() {
  // The blink comes before any delay test, at its own pace.
  if (m.step_name == "PISCA" && ctx.clock.monotonic_ms() >= next_blink_ms_) {
    ++m.blink_count;
    blink_right_answer();
    next_blink_ms_ = ctx.clock.monotonic_ms() + kBlinkPaceMs;
    if (m.blink_count >= kBlinks) {
      if (m.status_mark == "ACERTOU") schedule_step(m, ctx.clock, "ESPERA PROXIMA PERGUNTA", 3);
      if (m.status_mark == "ERROU") schedule_step(m, ctx.clock, "ERROU", 3);
      return;
    }
  }
  if (!step_is_due(m, ctx.clock, true)) return;
  // "PISCA" and the stop marker "PARARSIMNAO" have no row: they never run as steps.
  const std::string step = m.step_name;
  if (run_step(*this, kSteps, step)) ctx.trace.line("step", step);
}

void TJOGO::blink_right_answer() {
  const std::string& right = m.correct_answer;
  if (right.size() != 1 || right[0] < '1' || right[0] > '4') return;
  const int k = right[0] - '0';
  if (picture_question()) {
    const bool s = m.blink_count == 1 || m.blink_count == 2 || m.blink_count == 5 || m.blink_count == 6;
    set_picture(answer_picture(k), variant_picture(k, s ? "S" : "V"));
  } else {
    Control& label = ctl("resposta", k - 1);
    label.fore = label.fore == colors::kBlack ? colors::kYellow : colors::kBlack;
  }
}

void TJOGO::disable_timers() {
  for (auto& t : timers) t.enabled = false;
}

void TJOGO::step_botao_sim() {
  lock_answers();
  timer("Timergeral1").enabled = false;
  timer("TimerGeral2").enabled = false;
  if (m.chosen_answer != m.correct_answer) {
    play("SOM", "\\SONS\\60.wav");
    m.status_mark = "ERROU";
  } else {
    play("SOM", "\\audios\\correta.wav");
    m.status_mark = "ACERTOU";
  }
  // The delay stays "at once"; the blink phase takes over from the next tick.
  m.step_name = "PISCA";
  m.blink_count = 0;
  next_blink_ms_ = ctx.clock.monotonic_ms() + kBlinkPaceMs;
}

void TJOGO::step_errou() {
  play("SOM", "\\audios\\errada.wav");
  schedule_step(m, ctx.clock, "QTGANHOU", 3);
}

void TJOGO::step_qtganhou() {
  cancel_step(m);
  m.status_mark = "ERROU";
  end_game();
}

void TJOGO::step_espera_proxima_pergunta() {
  enable_helps();
  cancel_step(m);
  m.answer_chosen = false;
  disable_timers();
  if (m.level >= kLastLevel) {
    m.status_mark.clear();
    end_game();
    return;
  }
  ctx.frame.show("VALENDO");
  ctx.frame.unload(name());
}

void TJOGO::step_simounao() {
  show_yes_no();
  m.step_delay = 0;
  m.step_name = "PARARSIMNAO";
}

void TJOGO::step_entregar_o_ouro() {
  lock_answers();
  for (int i = 0; i < 3; ++i) ctl("escolha", i).enabled = false;
  enable_helps();
  if (m.level >= kLastLevel) {
    Timer& clock = timer("Timergeral1");
    clock.enabled = false;
    clock.interval_ms = 0;
    if (m.silent == "N") {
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
  m.status_mark = "PAROU";
  end_game();
}

void TJOGO::step_esperameiozudoda() {
  m.status_mark = "PAROU";
  end_game();
}

void TJOGO::step_botao_nao() {
  enable_helps();
  m.answer_chosen = false;
  cancel_step(m);
  if (!picture_question() || m.used_cartas != kFalse) return;
  for (int k = 1; k <= 4; ++k) {
    Control& image = answer_picture(k);
    set_picture(image, "\\FIGURAS\\" + m.answer_text[k] + ".JPG");
    image.visible = true;
  }
}

void TJOGO::step_qualecolegas() {
  cancel_step(m);
  play("SOM", "\\audios\\quale.wav");
  set_picture(ctl("APLACAS"), "\\img\\PLACAS_X.JPG");
  for (int i = 0; i < 4; ++i) ctl("PERCENTUAL_PLACA", i).visible = false;
  show_used_helps();
}

void TJOGO::step_qualeconvidados() {
  cancel_step(m);
  play("SOM", "\\audios\\quale.wav");
  set_picture(ctl("COLEGAS"), "\\img\\CONVIDADOS_X.JPG");
  for (int i = 0; i < 3; ++i) ctl("PERCENTUAL_CONV", i).visible = false;
  show_used_helps();
}

void TJOGO::end_game() {
  cancel_step(m);
  if (m.status_mark == "ERROU") m.prize_final = m.prize_wrong;
  if (m.status_mark == "PAROU") m.prize_final = m.prize_stop;
  if (m.status_mark.empty()) m.prize_final = m.prize_right;
  disable_timers();
  ctx.frame.unload(name());
  ctx.frame.show("QTGANHOU");
}

// ---------------------------------------------------------------- the answer clock

void TJOGO::tick_answer_clock() {
  // Every second that has come due is counted, also those that fell due while the loop was
  // held, so the label matches the time gone by and the time-out comes when it would have.
  while (timer_on("Timergeral1") && answer_clock_.due(ctx.clock)) run_clock_step();
}

void TJOGO::run_clock_step() {
  if (answer_clock_.step == "ESPERA") {
    if (m.seconds_left > 0) {
      --m.seconds_left;
      ctl("FXLabel1").caption = std::to_string(m.seconds_left);
      ++answer_clock_.delay;
      return;
    }
    lock_answers();
    play("SOM", "\\audios\\SEMSOM.WAV");
    play("CLIQUE", "\\audios\\tempo.wav");
    answer_clock_.step = "FIM DO TEMPO";
    answer_clock_.delay = static_cast<int16_t>(answer_clock_.delay + 5);
    return;
  }
  if (answer_clock_.step == "FIM DO TEMPO") {
    answer_clock_.disarm();
    disable_timers();
    ctx.frame.show("TELAPRI");
    ctx.frame.unload(name());
  }
}

}  // namespace ql
