// The game's words in English.
#include "platform/words.h"

namespace ql {

namespace {

constexpr WordRow kRows[] = {
    {Word::guests_say, "guests_say", "The guests say:"},
    {Word::audience_says, "audience_says", "The audience:"},
    {Word::percent, "percent", "percent"},
    {Word::line_round_one, "line_round_one", "Round one. Question for one thousand."},
    {Word::line_round_two, "line_round_two", "Round two. Question for ten thousand."},
    {Word::line_round_three, "line_round_three", "Round three. Question for one hundred thousand."},
    {Word::line_for_1000, "line_for_1000", "Question for one thousand."},
    {Word::line_for_2000, "line_for_2000", "Question for two thousand."},
    {Word::line_for_3000, "line_for_3000", "Question for three thousand."},
    {Word::line_for_4000, "line_for_4000", "Question for four thousand."},
    {Word::line_for_5000, "line_for_5000", "Question for five thousand."},
    {Word::line_for_10000, "line_for_10000", "Question for ten thousand."},
    {Word::line_for_20000, "line_for_20000", "Question for twenty thousand."},
    {Word::line_for_30000, "line_for_30000", "Question for thirty thousand."},
    {Word::line_for_40000, "line_for_40000", "Question for forty thousand."},
    {Word::line_for_50000, "line_for_50000", "Question for fifty thousand."},
    {Word::line_for_100000, "line_for_100000", "Question for one hundred thousand."},
    {Word::line_for_200000, "line_for_200000", "Question for two hundred thousand."},
    {Word::line_for_300000, "line_for_300000", "Question for three hundred thousand."},
    {Word::line_for_400000, "line_for_400000", "Question for four hundred thousand."},
    {Word::line_for_500000, "line_for_500000", "Question for five hundred thousand."},
    {Word::line_last_question, "line_last_question", "The last question. For one million!"},
    {Word::line_correct, "line_correct", "Correct!"},
    {Word::line_wrong, "line_wrong", "Oh no, that is wrong."},
    {Word::line_are_you_sure, "line_are_you_sure", "Are you sure?"},
    {Word::line_stop_and_take, "line_stop_and_take", "Do you want to stop and take the money?"},
    {Word::line_stop_at_half_million, "line_stop_at_half_million", "You stop with half a million. Well played!"},
    {Word::line_half_million_is_yours, "line_half_million_is_yours",
     "Half a million is yours. Wise choice, the million will have to wait."},
    {Word::line_time_is_up, "line_time_is_up", "Time is up!"},
    {Word::line_which_is_it, "line_which_is_it", "Which is it, then?"},
    {Word::line_draw_a_card, "line_draw_a_card", "Let's draw a card."},
    {Word::line_pick_a_card, "line_pick_a_card", "Pick a card, any card."},
    {Word::line_ask_the_guests, "line_ask_the_guests", "Let's ask our guests."},
    {Word::line_understood, "line_understood", "Did you understand the question?"},
    {Word::line_welcome, "line_welcome", "Welcome! Please type your name."},
    {Word::line_good_luck, "line_good_luck", "Good luck!"},
    {Word::line_goodbye, "line_goodbye", "Thank you for playing. Goodbye!"},
};
static_assert(rows_in_order(kRows), "a row for every Word, in its order");

}  // namespace

const Language kEnglish{"en", "en-us", kRows};

}  // namespace ql
