// The question screen on its own, played through the headless game on the virtual clock: the
// screens it hands over to are stand-ins that log their activations. The screen opens at 0 ms, at
// 10:00:00.000.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "fixtures.h"
#include "game/tjogo.h"
#include "shell/scheduler.h"

namespace ql {

using qltest::TempDir;

// The game's generator with given draws first: each draw takes the next given number (which must
// lie in the range asked for), and the seeded generator takes over once they are used up.
class GivenDraws final : public Random {
 public:
  explicit GivenDraws(uint64_t seed) : Random(seed) {}
  void give(std::initializer_list<int64_t> draws) { given_.insert(given_.end(), draws); }
  int64_t between(int64_t lo, int64_t hi) override {
    asked_.emplace_back(lo, hi);
    if (given_.empty()) return Random::between(lo, hi);
    const int64_t v = given_.front();
    given_.pop_front();
    if (v < lo || v > hi) ADD_FAILURE() << "given draw " << v << " outside " << lo << ".." << hi;
    return v;
  }
  // The ranges asked for, in order.
  const std::vector<std::pair<int64_t, int64_t>>& asked() const { return asked_; }
  size_t left() const { return given_.size(); }

 private:
  std::deque<int64_t> given_;
  std::vector<std::pair<int64_t, int64_t>> asked_;
};

// Stands in for the screens TJOGO hands over to; logs its activations.
class StandIn final : public Screen {
 public:
  StandIn(Context& ctx, ScreenName name, std::vector<std::string>& log) : Screen(ctx, name), log_(log) {}
  void on_activate() override { log_.push_back(name()); }

 private:
  std::vector<std::string>& log_;
};

struct Question {
  std::string text = "Which is the second?";
  std::array<std::string, 4> answers{"First", "Second", "Third", "Fourth"};
  std::string right = "2";
  int16_t level = 3;
  std::string silent = "N";
};

constexpr double kStop = 1000, kWrong = 500, kRight = 2000, kUntouched = 777;

class Round : public ::testing::Test {
 protected:
  void SetUp() override {
    qltest::write_bank(dir.path() / "VESKAR.OCX", qltest::sample_questions(1));
    for (const char* f : {"img/TAPA_RESP.JPG",   "img/TAPA_DESENHO.JPG",
                          "img/ouro3.jpg",       "audios/susp1.wav",
                          "audios/CERTEZA2.wav", "audios/correta.wav",
                          "audios/errada.wav",   "SONS/60.wav",
                          "audios/tempo.wav",    "audios/SEMSOM.WAV",
                          "audios/ouro.wav",     "sons/clique2.wav",
                          "sons/semsom.wav",     "narration/WAV/SS/N7.wav",
                          "SONS/OHOU.wav",       "SONS/70.wav",
                          "audios/carta.wav",    "audios/TIRATRES.WAV",
                          "audios/quale.wav",    "audios/colegas.wav",
                          "img/rei.jpg",         "img/as.jpg",
                          "img/dois.jpg",        "img/tres.jpg",
                          "img/AJUDA1A.jpg",     "img/AJUDA2A.jpg",
                          "img/AJUDA3A.jpg",     "img/CONVIDADOS_X.JPG",
                          "img/PLACAS_X.JPG",    "img/CARTAS_X.JPG"})
      qltest::touch(dir.path(), f);
  }

  // Starts the game on a blank screen, fills in the question and shows TJOGO.
  Driver& open(const Question& q = {}, const std::function<void(Module1&)>& more = {}) {
    driver.reset();
    draws = std::make_unique<GivenDraws>(seed);
    driver =
        std::make_unique<Driver>(DriverOptions{.game_dir = dir.path(), .first_screen = "BLANK", .random = draws.get()});
    // Stand-ins, also in place of real screens, so the hand-overs are seen on their own.
    for (const char* n : {"BLANK", "VALENDO", "QTGANHOU", "TELAPRI"})
      driver->frame().register_screen(
          ScreenName{n}, [this, n](Context& c) { return std::make_unique<StandIn>(c, ScreenName{n}, log); });
    driver->start();
    Module1& m = driver->m();
    m.settings.silent = q.silent;
    m.click_wav = q.silent == "N" ? "clique2.wav" : "semsom.wav";
    m.climb.level = q.level;
    m.question_number = "N7";
    m.question_text = q.text;
    for (int k = 1; k <= 4; ++k) m.answer_text[k] = q.answers[k - 1];
    m.correct_answer = q.right;
    m.player_name = "ANA";
    m.climb.prize_stop = kStop;
    m.climb.prize_wrong = kWrong;
    m.climb.prize_right = kRight;
    m.climb.prize_final = kUntouched;
    if (more) more(m);
    log.clear();
    driver->show("TJOGO");
    return *driver;
  }

  Screen& screen() { return driver->screen("TJOGO"); }
  Control& ctl(std::string_view name, int index = -1) { return screen().ctl(name, index); }
  const Timer& answer_timer() { return dynamic_cast<TJOGO&>(screen()).answer_timer(); }
  void at(int64_t ms) { driver->advance(ms - driver->clock().monotonic_ms()); }

  // Names of the media calls of one kind on one target, in order.
  std::vector<std::string> calls(std::string_view kind, std::string_view target) const {
    std::vector<std::string> out;
    for (const auto& c : driver->backend().calls())
      if (c.kind == kind && c.target == target) out.push_back(c.name);
    return out;
  }
  // When `name` was first played on `player`; -1 when never.
  int64_t played_at(std::string_view player, std::string_view name) const {
    for (const auto& c : driver->backend().calls())
      if (c.kind == "play" && c.target == player && c.name == name) return c.at_ms;
    return -1;
  }

  TempDir dir;
  uint64_t seed = 1;
  std::vector<std::string> log;
  std::unique_ptr<GivenDraws> draws;
  std::unique_ptr<Driver> driver;
};

inline Question picture_question() {
  Question q;
  // Only answer 1 decides the kind; the names' last character gives way to the variant letter.
  q.answers = {"BTFLAG1", "dice2", "BTCLOCK3  ", "BTSUN4"};
  q.right = "2";
  return q;
}

}  // namespace ql
