// The cards help on the question screen: a narration of three seconds, then the card is drawn and
// shown one pixel lower than its resting place with the answers it takes away removed, and three
// seconds later the used picture takes its place.
#include "game/cards.h"

#include <array>

#include "game/tjogo.h"
#include "game/tjogo_layout.h"

namespace ql {

namespace {

constexpr std::array<std::string_view, 4> kCardPictures{"\\img\\rei.jpg", "\\img\\as.jpg", "\\img\\dois.jpg",
                                                        "\\img\\tres.jpg"};

// Ace: the wrong answer removed, by right answer (rows) and pick (columns).
constexpr std::array<std::array<int, 3>, 4> kAceRemoves{{{2, 3, 4}, {1, 3, 4}, {2, 1, 4}, {2, 1, 3}}};

// Two: the pair of wrong answers removed, by right answer and pick.
using Pair = std::array<int, 2>;
constexpr std::array<std::array<Pair, 3>, 4> kTwoRemoves{{
    {{{2, 3}, {3, 4}, {2, 4}}},
    {{{1, 4}, {1, 3}, {3, 4}}},
    {{{2, 4}, {1, 4}, {1, 2}}},
    {{{2, 3}, {1, 3}, {1, 2}}},
}};

constexpr int16_t kNarrationDelay = 3;
constexpr int16_t kCardShownDelay = 3;

}  // namespace

std::string_view card_picture(int card) { return kCardPictures.at(static_cast<std::size_t>(card - 1)); }

std::vector<int> answers_removed(int card, int pick, int right) {
  if (right < 1 || right > 4) return {};
  const auto r = static_cast<std::size_t>(right - 1);
  const auto p = static_cast<std::size_t>(pick - 1);
  switch (card) {
    case kAce:
      return {kAceRemoves[r].at(p)};
    case kTwo:
      return {kTwoRemoves[r].at(p)[0], kTwoRemoves[r].at(p)[1]};
    case kThree: {
      std::vector<int> wrong;
      for (int k = 1; k <= 4; ++k)
        if (k != right) wrong.push_back(k);
      return wrong;
    }
    default:
      return {};
  }
}

void TJOGO::click_cartas() {
  // The games of a run alternate between the two narrations.
  if (spend_help(tjogo_layout::the_help(tjogo_layout::HelpKind::Cards),
                 m.game_toggle == 1 ? "\\audios\\carta.wav" : "\\audios\\TIRATRES.WAV"))
    schedule_step(m, ctx.clock, "ESPERA CARTAS", kNarrationDelay);
}

void TJOGO::step_draw_after_narration() {
  cancel_step(m);
  draw_card();
}

void TJOGO::draw_card() {
  click_sound();
  const int card = static_cast<int>(ctx.rng.between(1, 4));
  Control& cards = ctl(tjogo_layout::the_help(tjogo_layout::HelpKind::Cards).control);
  cards.rect.x = tjogo_layout::kCardShown.x;
  cards.rect.y = tjogo_layout::kCardShown.y;
  set_picture(cards, std::string(card_picture(card)));
  const int pick = card_needs_pick(card) ? static_cast<int>(ctx.rng.between(1, 3)) : 0;
  if (const auto right = right_answer_number(m.correct_answer))
    for (int k : answers_removed(card, pick, *right)) remove_answer(k);
  schedule_step(m, ctx.clock, "MOSTRA A CARTA", kCardShownDelay);
}

void TJOGO::remove_answer(int k) {
  // A text answer stays, greyed and deaf to clicks; a picture goes.
  removed_.at(static_cast<std::size_t>(k - 1)) = true;
  Control& label = ctl("resposta", k - 1);
  label.enabled = false;
  label.fore = tjogo_layout::kRemovedAnswer;
  label.effect = 0;  // plain: greyed text reads best without the effect's shadow
  answer_picture(k).visible = false;
}

void TJOGO::step_put_cards_away() {
  cancel_step(m);
  play("SOM", "\\audios\\quale.wav");
  show_cards_used();
}

void TJOGO::show_cards_used() {
  const tjogo_layout::Help& help = tjogo_layout::the_help(tjogo_layout::HelpKind::Cards);
  Control& cards = ctl(help.control);
  cards.rect.x = help.used_spot.x;
  cards.rect.y = help.used_spot.y;
  set_picture(cards, std::string(help.used_picture));
}

}  // namespace ql
