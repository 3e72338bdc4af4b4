// Every word the game shows or says, by id, and one table of them per language (words_en.cpp
// for English). A caption, a label, a spoken phrase and a fixed voice line's text are each a
// row: the game, the art makers and the voice-line maker read them from here.
//
// Adding a word or a spoken line: an id below, in its group, and its row in every language's
// table (in the same order; the table's static_assert says when one is missing). A text with
// "{}" has a value put in its place by fill().
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace ql {

enum class Word {
  // --- spoken phrases, said in the voice of their language
  guests_say,     // before the guests' answers
  audience_says,  // before the placards' shares
  percent,        // after each share
  // --- fixed voice lines, made into sound files by the voice-line maker
  line_round_one,
  line_round_two,
  line_round_three,
  line_for_1000,
  line_for_2000,
  line_for_3000,
  line_for_4000,
  line_for_5000,
  line_for_10000,
  line_for_20000,
  line_for_30000,
  line_for_40000,
  line_for_50000,
  line_for_100000,
  line_for_200000,
  line_for_300000,
  line_for_400000,
  line_for_500000,
  line_last_question,
  line_correct,
  line_wrong,
  line_are_you_sure,
  line_stop_and_take,
  line_stop_at_half_million,
  line_half_million_is_yours,
  line_time_is_up,
  line_which_is_it,
  line_draw_a_card,
  line_pick_a_card,
  line_ask_the_guests,
  line_understood,
  line_welcome,
  line_good_luck,
  line_goodbye,
  // --- captions: the keys a screen's hint names
  key_play,
  key_rules,
  key_questions,
  key_pace,
  key_answers_read,
  key_statistics,
  key_party,
  key_exit,
  key_menu,
  key_other_player,
  key_yes,
  key_no,
  key_end_party,
  key_mute,
  key_window,
  // --- captions: the main menu
  menu_keys,
  menu_questions,
  menu_pace,
  pace_quick,
  pace_show,  // after "Pace:": the show's own pace
  menu_answers_read,
  setting_on,
  setting_off,
  menu_statistics,
  menu_party,
  // --- captions: the statistics
  stats_none,
  stats_unreadable,
  stats_player_of,  // {}: the player's name, then their place in the list, then how many players
  stats_previous,   // the button to the player before
  stats_next,       // the button to the player after
  stats_games,
  stats_best_prize,
  stats_top_rung,
  stats_rung_of,      // {}: the highest rung reached, then the top rung
  stats_class,        // {}: the class letter, A to D
  stats_class_right,  // {}: right answers, then questions asked, then the share right ("75%")
  stats_used,         // {}: a help's name (help_skip1 ... help_cards)
  // --- the helps, as the statistics and the question screen name them
  help_skip1,
  help_skip2,
  help_skip3,
  help_guests,
  help_placards,
  help_cards,
  help_caption_skip,
  help_caption_guests,
  help_caption_cards,
  // --- captions: the question screen
  final_answer,
  stop_and_take,  // {}: the amount taken home
  verdict_right,
  verdict_wrong,
  verdict_time,
  time_out_nothing,  // where yes, no and stop were, once no skip can play on
  time_out_skip,     // the same while a skip left may still play on
  // --- captions: how a climb ended (the party table, the statistics' legend)
  ended_top,
  ended_stop,
  ended_wrong,
  ended_time,
  ended_none,
  legend_top,
  legend_stop,
  legend_wrong,
  legend_time,
  // --- captions: the prize screens
  stake_million,
  stake,  // {}: the amount the next question is for
  won_wrong_nothing,
  won_wrong,  // {}: the amount kept
  won_stop_nothing,
  won_stop,  // {}: the amount taken home
  won_top,   // {}: the top prize's amount
  won,       // {}: the amount won
  won_by,    // {}: the player's name, then what the winnings screen says of their game
  // --- captions: a party
  party_players,  // {}: the most players a party takes
  party_enter_or_start,
  party_type_name,
  party_two_at_least,
  party_name_needed,
  party_name_too_long,  // {}: the name typed, then the most letters a name takes
  party_name_taken,     // {}: the name typed
  party_size,
  your_turn,
  turn_climb,       // {}: the next question's number, the number of questions, the amount won, helps_left_*
  helps_left_one,   // {}: 1
  helps_left_many,  // {}: the helps left, 0 or 2 and more
  turn_done,        // after a player's name and amount when the player's climb is over
  end_party_asked,
  end_party_yes,
  end_party_no,
  winners_and,  // between the last two winners' names
  winner,       // {}: the winner's name, then the amount
  winners,      // {}: the winners' names ("ANA, BIA AND CAIO"), then the amount
  no_winner,    // the party table when no one takes home anything
  // --- captions: notices
  notice_folder_unwritable,
  notice_nothing_saved,
  muted_mark,
  // --- the art makers' words, drawn on the screens' pictures (tools/art_*.cpp)
  art_scoreboard,
  art_name,
  art_prize,
  art_the_ten_best,
  art_click_play,
  art_clear_the_whole_scoreboard,
  art_yes,
  art_no,
  art_every_row_goes_for_good,
  art_play,
  art_clear,
  art_quiz,
  art_ladder,
  art_stop,
  art_round_1,
  art_round_2,
  art_round_3,
  art_final,
  art_rules,
  art_exit,
  art_quiz_ladder,
  art_sixteen_questions_to_one_million,
  art_menu_help,
  art_enter,
  art_back,
  art_who_is_playing,
  art_type_your_name,
  art_name_letters,  // {}: the most letters a name takes
  art_then_enter,
  art_thanks_for_playing,
  art_made_for,
  art_built_with,
  art_see_you_on_the_ladder_again,
  art_party,
  art_end_party,
  art_turn_keys,
  art_party_results,
  art_menu,
  art_right_answers_by_class,
  art_statistics,
  art_prev,
  art_next,
  art_rungs_reached,  // {}: how many games the chart shows
  art_page,           // {}: the page's number, then the number of pages
  art_head_place,
  art_head_player,
  art_head_rung,
  art_head_prize,
  art_head_ended_by,
  video_climb,
  video_ready,
  video_congratulations,
  art_rules1_title,
  art_rules1_text1,
  art_rules1_text2,
  art_rules1_text3,
  art_rules2_title,
  art_rules2_text1,
  art_rules2_text2,
  art_rules2_text3,
  art_rules2_text4,
  art_rules3_title,
  art_rules3_text1,
  art_rules3_text2,
  art_rules4_title,
  art_rules4_text1,
  art_rules4_text2,
  art_rules5_title,
  art_rules5_text1,
  art_rules5_text2,
  art_rules5_text3,
  art_rules5_text4,
  art_rules5_text5,
  art_rules6_title,
  art_rules6_text1,
  art_rules6_text2,
  art_rules6_text3,
  count
};

struct WordRow {
  Word id;
  std::string_view key;  // the row's name for translators, as the code names it
  std::string_view text;
};

struct Language {
  std::string_view code;          // "en"
  std::string_view voice;         // the espeak-ng voice its words are spoken in
  std::span<const WordRow> rows;  // a row for every Word, in its order

  std::string_view operator()(Word w) const { return rows[static_cast<std::size_t>(w)].text; }
};

// The voice of English, the game's own language: its words and the standard pack's questions
// are spoken in it, and a pack that names no voice too.
inline constexpr std::string_view kDefaultVoice = "en-us";

// Every word in English.
extern const Language kEnglish;

// `text` with its "{}"s replaced by `values`, in order.
std::string fill(std::string_view text, std::initializer_list<std::string_view> values);

// Checks a table at compile time: a row for every Word, in its order.
template <std::size_t N>
constexpr bool rows_in_order(const WordRow (&rows)[N]) {
  if (N != static_cast<std::size_t>(Word::count)) return false;
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(rows[i].id) != i) return false;
  return true;
}

}  // namespace ql
