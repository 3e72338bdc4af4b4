// The placards help on the question screen: the audience holds up its shares for seven seconds,
// then the placards go down and the help shows its used picture.
#include "game/placards.h"

#include <string>

#include "game/tjogo.h"
#include "game/tjogo_ahead.h"
#include "game/tjogo_layout.h"

namespace ql {

namespace {

// Which share each placard shows, by right answer.
enum Share { P, A, B };
constexpr std::array<std::array<Share, 4>, 4> kPlacement{{{P, B, B, A}, {A, P, B, B}, {B, A, P, B}, {A, B, B, P}}};

constexpr int16_t kPlacardsDelay = 7;

}  // namespace

PlacardShares placard_shares(int r) {
  const int right = 100 - r;
  const int b = (r - r / 2) / 2;
  // The point that halving leaves over goes to the wrong answer with the larger share, so the
  // four add up to 100.
  const int a = r - 2 * b;
  return {right, a, b};
}

std::array<int, 4> placard_percentages(int r, int right) {
  const PlacardShares s = placard_shares(r);
  std::array<int, 4> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const Share share = kPlacement.at(static_cast<std::size_t>(right - 1))[i];
    out[i] = share == P ? s.right : share == A ? s.a : s.b;
  }
  return out;
}

void TJOGO::click_aplacas() {
  if (spend_help(tjogo_layout::the_help(tjogo_layout::HelpKind::Placards), "\\SONS\\70.wav")) show_placards();
}

void TJOGO::show_placards() {
  const int r = static_cast<int>(ctx.rng.between(1, 51));
  if (const auto right = right_answer_number(m.correct_answer)) {
    const std::array<int, 4> shares = placard_percentages(r, *right);
    std::string words(word(Word::audience_says));
    for (int i = 0; i < 4; ++i) {
      ctl("PERCENTUAL_PLACA", i).caption = std::to_string(shares[i]) + "%";
      words +=
          " " + answer_letter(i + 1) + ", " + std::to_string(shares[i]) + " " + std::string(word(Word::percent)) + ".";
    }
    read_help_results("placards' shares", words);
  }
  for (int i = 0; i < 4; ++i) ctl("PERCENTUAL_PLACA", i).visible = true;
  schedule_step(m, ctx.clock, "QUALECOLEGAS", kPlacardsDelay);
}

void TJOGO::step_close_placards() { close_help_display(); }

}  // namespace ql
