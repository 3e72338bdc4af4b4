// Laying out label texts: a text far longer than its box costs no more than a boxful, and what
// shows of it is what the whole text would show.
#include <gtest/gtest.h>

#include <string>

#include "bank/source.h"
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
      const TextImage image = render_text(font_, *text, colors::kYellow, TextStyle::Outline, kQuestionBox.width,
                                          Align::Left, wrap);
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

}  // namespace
}  // namespace ql
