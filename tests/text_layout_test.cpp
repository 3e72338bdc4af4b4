// Laying out label texts: a text far longer than its box costs no more than a boxful, and what
// shows of it is what the whole text would show.
#include <gtest/gtest.h>

#include <string>

#include "bank/source.h"
#include "platform/text_fit.h"
#include "platform/text_render.h"

namespace ql {
namespace {

class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    font_ = TTF_OpenFont(std::string(kQuestionFont).c_str(), font_pixels(9));
    ASSERT_NE(font_, nullptr) << TTF_GetError();
  }
  void TearDown() override {
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
  }
  TTF_Font* font_ = nullptr;
};

// A question whose last word would stand alone is laid out as evenly over the same lines; texts
// that break well, fit on one line or are cut are laid out as they wrap.
TEST_F(TextLayout, NoLoneLastWordWhileAnEvenerBreakExists) {
  const int width = kQuestionBox.width;
  // Words until the greedy layout leaves the last one alone on the second line.
  std::string text = "Which";
  for (const char* w : {"famous", "wall", "stretches", "across", "northern", "China", "and", "its", "deserts", "too"}) {
    text += std::string(" ") + w;
    const auto greedy = wrap_lines(font_, text, width, true);
    if (greedy.size() == 2 && greedy.back().find(' ') == std::string::npos) break;
  }
  const auto greedy = wrap_lines(font_, text, width, true);
  ASSERT_EQ(greedy.size(), 2u) << text;
  ASSERT_EQ(greedy.back().find(' '), std::string::npos) << text;
  const auto even = shown_lines(font_, text, width, true);
  ASSERT_EQ(even.size(), 2u);
  EXPECT_NE(even.back().find(' '), std::string::npos) << even.back();
  EXPECT_EQ(even[0] + " " + even[1], text);
  for (const auto& line : even) EXPECT_LE(text_width(font_, line), width) << line;
  for (const std::string& same : {std::string("Which planet is the red one?"), text + " again and again"})
    EXPECT_EQ(shown_lines(font_, same, width, true), wrap_lines(font_, same, width, true)) << same;
}

TEST_F(TextLayout, TextFarBeyondItsBoxIsCutBeforeLayout) {
  std::string words;
  while (words.size() < 100'000) words += "word" + std::to_string(words.size() % 97) + " ";
  const std::string one_word(100'000, 'w');
  std::string paragraphs;
  while (paragraphs.size() < 100'000) paragraphs += "line\n";
  const std::string accents = std::string(30'000, ' ') + [] {
    std::string s;
    while (s.size() < 70'000) s += "\xc3\xa9t\xc3\xa9 ";  // "été "
    return s;
  }();
  for (const std::string* text : std::initializer_list<const std::string*>{&words, &one_word, &paragraphs, &accents}) {
    for (const bool wrap : {true, false}) {
      const TextImage image =
          render_text(font_, *text, colors::kYellow, TextStyle::Outline, kQuestionBox.width, Align::Left, wrap);
      // No taller than the screen and a line, whatever the text's length.
      EXPECT_LE(image.height, kScreenHeight + 2 * TTF_FontLineSkip(font_) + 2 * image.pad) << text->substr(0, 12);
      EXPECT_EQ(image.width, kQuestionBox.width + 2 * image.pad);
    }
  }
  // The question box of the game: what shows is the start of the whole text, laid out the same.
  const std::string_view part = showable_part(font_, words, kQuestionBox.width, kQuestionBox.height);
  ASSERT_LT(part.size(), 2000u);
  const auto all = wrap_lines(font_, words.substr(0, 20'000), kQuestionBox.width, true);
  const auto cut = wrap_lines(font_, std::string(part), kQuestionBox.width, true);
  const auto shown = static_cast<std::size_t>(kQuestionBox.height / TTF_FontLineSkip(font_) + 1);
  ASSERT_GT(cut.size(), shown);
  for (std::size_t i = 0; i < shown; ++i) EXPECT_EQ(cut[i], all[i]) << i;
  // A text that fits is not touched.
  EXPECT_EQ(showable_part(font_, "Which planet is the red one?", kQuestionBox.width, kQuestionBox.height),
            "Which planet is the red one?");
}

// The fitting rule on the question screen's boxes: the largest size that fits wins, smaller texts
// never get a smaller size, and at the size picked the laid-out lines stay clear of the margin.
TEST(TextFit, PicksTheLargestSizeThatFitsInsideTheMargin) {
  TextFitter fitter;
  const std::string font(kQuestionFont);
  struct Case {
    const char* name;
    const TextBox& box;
    std::string text;
    double points;  // the size expected; 0: one below the largest; -1: none fits
  };
  const std::string long_question =
      "Which of these European capitals stands on the banks of the river that also flows through Vienna, "
      "Bratislava and Budapest?";
  const Case cases[] = {
      {"short question", kQuestionBox, "Who?", kQuestionSizes.front()},
      {"short answer", kAnswerBox, "Paris", kAnswerSizes.front()},
      {"long question", kQuestionBox, long_question, 0},
      {"long answer", kAnswerBox, "Democratic Republic of S\xc3\xa3o Tom\xc3\xa9 and Pr\xc3\xadncipe", 0},
      {"accented question", kQuestionBox, "Qu\xc3\xa9 a\xc3\xb1o se fund\xc3\xb3 la ciudad de M\xc3\xa9xico?",
       kQuestionSizes.front()},
      {"one long word", kAnswerBox, "Pneumonoultramicroscopicsilicovolcanoconiosis", -1},
      {"four lines", kQuestionBox, "a\nb\nc\nd", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double points = fitter.points_for(font, c.box.fit, c.text, c.box.rect());
    if (c.points > 0) {
      EXPECT_EQ(points, c.points);
    } else if (c.points == 0) {
      EXPECT_LT(points, c.box.fit.sizes.front());
    }
    EXPECT_EQ(fitter.fits(font, c.box.fit, c.text, c.box.rect()), c.points >= 0);
    if (c.points < 0) {
      EXPECT_EQ(points, c.box.fit.sizes.back());
      continue;
    }
    // Laid out at that size, the text keeps the margin on every side and takes at most three lines.
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* f = TTF_OpenFont(font.c_str(), font_pixels(points));
    ASSERT_NE(f, nullptr);
    const Rect room = fit_room(c.box.fit, c.box.rect());
    const auto lines = wrap_lines(f, c.text, room.w, true);
    EXPECT_LE(lines.size(), kFitLines);
    EXPECT_LE(static_cast<int>(lines.size()) * TTF_FontLineSkip(f), room.h);
    for (const auto& l : lines) {
      EXPECT_LE(text_width(f, l), room.w) << l;
    }
    // The next size up, if any, would not have fitted.
    const auto it = std::find(c.box.fit.sizes.begin(), c.box.fit.sizes.end(), points);
    if (it != c.box.fit.sizes.begin()) {
      TTF_Font* bigger = TTF_OpenFont(font.c_str(), font_pixels(*(it - 1)));
      EXPECT_FALSE(fits_in_lines(bigger, c.text, room.w, room.h));
      TTF_CloseFont(bigger);
    }
    TTF_CloseFont(f);
    TTF_Quit();
  }
}

}  // namespace
}  // namespace ql
