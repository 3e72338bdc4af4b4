#include "app.h"

#include <algorithm>
#include <climits>

#include "bank/drawing.h"
#include "bank/packs.h"
#include "platform/report.h"
#include "screens/registry.h"
#include "shell/startup.h"
#include "shell/store_notice.h"

namespace ql {

App::App(AppOptions options, const Clock& clock, Backend& backend, AssetIndex& assets, Random& rng)
    : options_(std::move(options)),
      clock_(clock),
      backend_(backend),
      assets_(assets),
      speech_(options_.speech_data),
      trace_{options_.trace},
      frame_(ctx_),
      ctx_{m_, clock_, rng, backend_, assets_, speech_, frame_, trace_} {
  StartupOptions startup{options_.game_dir, options_.first_screen, {},
                         store_dir(),       options_.settings,     [this] { open_chosen_pack(); }};
  register_screens(frame_, std::move(startup));
  if (!options_.party.empty()) m_.party.start(options_.party);
}

App::~App() = default;

void App::start() {
  frame_.show(screen::FUNDOBLK);
  frame_.apply_pending();
  backend_.set_muted(m_.settings.muted);  // as the player left it last time
}

// Start-up opened the game's own questions; the pack asked for, or chosen last time, takes
// their place. A pack asked for by name that cannot be played stops the game; a remembered one
// is reported and the game's own questions are played.
void App::open_chosen_pack() {
  if (!m_.question_db) return;
  m_.standard_bank = m_.question_db->path();
  m_.packs_dir = store_dir() / "packs";
  clear_pack_leftovers(m_.packs_dir);
  const bool asked = options_.settings.asked(kPackSetting);
  const std::string name = m_.settings.pack.empty() ? std::string(kStandardPack) : m_.settings.pack;
  try {
    open_pack(m_, assets_, name);
  } catch (const std::exception& e) {
    if (asked) throw FatalError(e.what());
    report_error("the chosen pack cannot be played; playing the game's own questions", e);
  }
  // Every first screen draws by the open bank's own classes (a party started at once never
  // passes the menu, which scans them again when the pack changes).
  if (m_.rs_questoes) scan_question_ranges(m_);
}

bool App::turn(const std::optional<Input>& input) {
  if (input) {
    switch (input->kind) {
      case InputKind::Quit:
        frame_.end_program(0);
        break;
      case InputKind::MouseMove: {
        pointer_ = ScreenPoint{input->x, input->y};
        const bool hand = frame_.hand_at(input->x, input->y);
        if (hand != hand_) {
          hand_ = hand;
          backend_.set_hand_pointer(hand);
        }
        break;
      }
      case InputKind::Key:
        m_.party.pad_pressed(input->pad);
        if (!pad_may_press(m_.party, input->pad)) {
          trace_.line("pad", "of another player");
          break;
        }
        if (is_mute_key(*input)) {
          toggle_mute();
          break;
        }
        [[fallthrough]];
      case InputKind::MouseDown:
      case InputKind::MouseUp:
        frame_.run_steps_before_input();
        if (!frame_.ended()) frame_.dispatch(*input);
        break;
      default:
        frame_.dispatch(*input);
        break;
    }
    frame_.apply_pending();
  }
  if (!frame_.ended()) {
    frame_.tick();
    frame_.apply_pending();
  }
  return !frame_.ended();
}

// M mutes and unmutes on every screen but one that takes letters (the name entry).
bool App::is_mute_key(const Input& in) const {
  const Screen* s = frame_.active();
  return in.key == KeyCode::Letter && in.letter == 'M' && !(s && s->takes_letters());
}

void App::toggle_mute() {
  m_.settings.muted = !m_.settings.muted;
  trace_.line("mute", m_.settings.muted ? "on" : "off");
  if (m_.settings.muted) frame_.stop_players();
  backend_.set_muted(m_.settings.muted);
  remember_settings(m_);
}

void App::present() {
  Screen* s = frame_.active();
  if (!s || !s->is_page()) {
    backend_.present(nullptr);
    return;
  }
  View v = s->view();
  v.focus = frame_.focus_rect();
  v.hover = hover_rect();
  // A store that could not be written is told over every screen until the menu has been shown
  // and left; the muted mark sits in a corner of every screen.
  if (s->is_main_menu()) {
    notice_on_menu_ = !m_.store_notice.empty();
  } else if (notice_on_menu_) {
    m_.store_notice.clear();
    notice_on_menu_ = false;
  }
  std::vector<Control> with_marks;
  for (auto mark : {store_notice_control(m_, s->notice_place()), muted_mark_control(m_)}) {
    if (!mark) continue;
    if (with_marks.empty()) with_marks = *v.controls;
    with_marks.push_back(std::move(*mark));
  }
  if (!with_marks.empty()) v.controls = &with_marks;
  backend_.present(&v);
}

std::optional<Lit> App::hover_rect() const {
  if (!pointer_ || !frame_.hand_at(pointer_->x, pointer_->y)) return std::nullopt;
  return frame_.control_at(pointer_->x, pointer_->y)->lit_patch();
}

std::optional<int64_t> App::next_wake() const {
  const int64_t redraw = backend_.next_redraw_ms();
  return earliest({frame_.next_wake(), redraw == INT64_MAX ? std::nullopt : std::optional(redraw)});
}

int App::run() {
  start();
  present();
  while (!frame_.ended()) {
    int timeout = 60 * 60 * 1000;  // nothing due: sleep until input
    if (auto wake = next_wake()) {
      timeout = static_cast<int>(std::clamp<int64_t>(*wake - clock_.monotonic_ms(), 0, timeout));
    }
    const auto input = backend_.wait_input(timeout);
    const bool only_moved = input && input->kind == InputKind::MouseMove;
    const auto hover_before = hover_rect();
    if (!turn(input)) break;
    if (!only_moved || hover_rect() != hover_before) present();
  }
  return frame_.exit_code();
}

}  // namespace ql
