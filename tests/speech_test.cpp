// The speech unit: a text becomes a sound of about its spoken length, in the voice asked for;
// a voice espeak-ng does not have is an error that names it; without espeak-ng's data every
// request fails with one plain reason, and nothing waits for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "fixtures.h"
#include "platform/speech.h"

using ql::Speaker;
using ql::SpeechError;
using ql::SpeechRequest;

namespace {

int peak(const ql::SpokenSound& s) {
  int p = 0;
  for (const int16_t v : s.samples) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

}  // namespace

TEST(Speech, ATextBecomesASoundOfItsSpokenLength) {
  Speaker speaker;
  struct Case {
    const char* text;
    double shortest, longest;  // seconds
  };
  for (const Case c : {Case{"Yes.", 0.2, 1.2},
                       Case{"Which planet of the solar system is known as the red planet?", 2.0, 6.0}}) {
    const ql::SpokenSound s = speaker.speak(SpeechRequest{c.text});
    EXPECT_GE(s.seconds(), c.shortest) << c.text;
    EXPECT_LE(s.seconds(), c.longest) << c.text;
    // Levelled to the game's loudness, with no silence left at the start.
    EXPECT_GT(peak(s), 26000) << c.text;
    EXPECT_LE(peak(s), 29200) << c.text;
    const auto first_loud = std::find_if(s.samples.begin(), s.samples.end(), [](int16_t v) { return std::abs(v) > 300; });
    EXPECT_LT(first_loud - s.samples.begin(), s.rate / 10) << c.text;
  }
  // Faster words make a shorter sound; another voice speaks too.
  const std::string text = "The quick brown fox jumps over the lazy dog.";
  const double normal = speaker.speak(SpeechRequest{text}).seconds();
  const double fast = speaker.speak(SpeechRequest{text, "en-us", 300}).seconds();
  EXPECT_LT(fast, normal * 0.75);
  EXPECT_GT(speaker.speak(SpeechRequest{"Bonjour à tous.", "fr"}).seconds(), 0.3);
  EXPECT_GT(speaker.speak(SpeechRequest{"Good evening.", "en-gb"}).seconds(), 0.3);  // a voice by its language
}

TEST(Speech, AVoiceThatDoesNotExistIsAnErrorNamingIt) {
  Speaker speaker;
  try {
    speaker.speak(SpeechRequest{"Hello.", "xx-nowhere"});
    FAIL() << "spoken in a voice that does not exist";
  } catch (const SpeechError& e) {
    EXPECT_NE(std::string(e.what()).find("xx-nowhere"), std::string::npos) << e.what();
  }
  // The engine speaks on in a voice that exists.
  EXPECT_GT(speaker.speak(SpeechRequest{"Hello."}).seconds(), 0.2);
}

// The game asks and looks; it never waits. A sound asked for twice is made once.
TEST(Speech, AskedSoundsAreReadyLater) {
  Speaker speaker;
  const SpeechRequest r{"What is the capital city of France?"};
  speaker.ask(r);
  speaker.ask(r);
  speaker.settle();
  const auto seen = speaker.look(r);
  ASSERT_EQ(seen.state, Speaker::Outcome::State::Ready);
  EXPECT_GT(seen.sound->seconds(), 1.0);
  EXPECT_EQ(speaker.look(r).sound, seen.sound);  // the same sound, not made again
  speaker.ask(SpeechRequest{"Hello.", "xx-nowhere"});
  speaker.settle();
  EXPECT_EQ(speaker.look(SpeechRequest{"Hello.", "xx-nowhere"}).state, Speaker::Outcome::State::Failed);
  EXPECT_FALSE(speaker.unavailable());
}

TEST(Speech, WithoutTheEnginesDataEveryRequestFailsWithOneReason) {
  qltest::TempDir empty;
  Speaker speaker(empty.path());
  EXPECT_THROW(speaker.speak(SpeechRequest{"Hello."}), SpeechError);
  ASSERT_TRUE(speaker.unavailable());
  EXPECT_NE(speaker.unavailable()->find("espeak-ng"), std::string::npos) << *speaker.unavailable();
  const SpeechRequest later{"Anyone there?"};
  const auto seen = speaker.look(later);
  EXPECT_EQ(seen.state, Speaker::Outcome::State::Failed);
  EXPECT_EQ(seen.error, *speaker.unavailable());
  EXPECT_TRUE(speaker.first_telling(seen.error));
  EXPECT_FALSE(speaker.first_telling(seen.error));
}

// Speakers one after another in a process each get the engine: the second waits for the first.
TEST(Speech, ASecondSpeakerSpeaksOnceTheFirstIsGone) {
  auto first = std::make_unique<Speaker>();
  EXPECT_GT(first->speak(SpeechRequest{"One."}).seconds(), 0.2);
  Speaker second;
  second.ask(SpeechRequest{"Two."});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(second.look(SpeechRequest{"Two."}).state, Speaker::Outcome::State::Speaking);
  first.reset();
  EXPECT_GT(second.speak(SpeechRequest{"Two."}).seconds(), 0.2);
}
