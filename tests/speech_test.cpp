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
  for (const Case c :
       {Case{"Yes.", 0.2, 1.2}, Case{"Which planet of the solar system is known as the red planet?", 2.0, 6.0}}) {
    const ql::SpokenSound s = speaker.speak(SpeechRequest{c.text});
    EXPECT_GE(s.seconds(), c.shortest) << c.text;
    EXPECT_LE(s.seconds(), c.longest) << c.text;
    // Levelled to the game's loudness, with no silence left at the start.
    EXPECT_GT(peak(s), 26000) << c.text;
    EXPECT_LE(peak(s), 29200) << c.text;
    const auto first_loud =
        std::find_if(s.samples.begin(), s.samples.end(), [](int16_t v) { return std::abs(v) > 300; });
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

// Each Speaker has an engine of its own: two speak side by side.
TEST(Speech, TwoSpeakersSpeakSideBySide) {
  Speaker first;
  Speaker second;
  first.ask(SpeechRequest{"One."});
  second.ask(SpeechRequest{"Two."});
  EXPECT_GT(second.speak(SpeechRequest{"Two."}).seconds(), 0.2);
  EXPECT_GT(first.speak(SpeechRequest{"One."}).seconds(), 0.2);
}

// A voice name comes from a pack's file, which anyone can write: espeak-ng takes a name with a
// slash for a path and reads that file as a voice, and crashed on /etc/passwd. Only a name made
// of letters, digits, '-' and '+', or one espeak-ng lists, reaches the engine.
TEST(Speech, OnlyVoiceNamesReachTheEngine) {
  Speaker speaker;
  for (const std::string& bad :
       {std::string("../../../../../etc/passwd"), std::string("/etc/passwd"), std::string("en/../../en"),
        std::string("en.us"), std::string("en-us; rm -rf ~"), std::string("$(reboot)"), std::string("en\n-us"),
        std::string("en\x01"), std::string(10'000, 'a'), std::string()}) {
    const std::string shown = bad.substr(0, 20);
    EXPECT_FALSE(ql::voice_name_problem(bad).empty()) << shown;
    try {
      speaker.speak(SpeechRequest{"Hello.", bad});
      ADD_FAILURE() << "spoken in the voice " << shown;
    } catch (const SpeechError& e) {
      const std::string why = e.what();
      EXPECT_NE(why.find("voice name"), std::string::npos) << why;
      EXPECT_LT(why.size(), 200u) << "the whole name in the message";
      EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
  }
  EXPECT_FALSE(speaker.unavailable());
  for (const char* good : {"en-us", "pt-br", "en+f3"}) {
    EXPECT_EQ(ql::voice_name_problem(good), "") << good;
    EXPECT_GT(speaker.speak(SpeechRequest{"Hello.", good}).seconds(), 0.2) << good;
  }
  // A voice by the name espeak-ng lists it under.
  EXPECT_GT(speaker.speak(SpeechRequest{"Hello.", "English (Caribbean)"}).seconds(), 0.2);
}

// espeak-ng's data cut short, as a half-written upgrade leaves them, pass its own check and
// crash it on the first line. The crash ends the engine's process, not the program: every
// request fails with one reason, which says what happened.
TEST(Speech, DamagedEngineDataNeverEndTheProgram) {
  for (const char* cut : {"phondata", "phonindex", "en_dict"}) {
    qltest::TempDir data;
    ASSERT_TRUE(qltest::copy_damaged_espeak_data(data.path(), cut)) << "espeak-ng's data folder not found";
    Speaker speaker(data.path());
    EXPECT_THROW(speaker.speak(SpeechRequest{"Which planet is known as the red planet?"}), SpeechError) << cut;
    ASSERT_TRUE(speaker.unavailable()) << cut;
    EXPECT_NE(speaker.unavailable()->find("espeak-ng"), std::string::npos) << *speaker.unavailable();
    const auto later = speaker.look(SpeechRequest{"Anyone there?"});
    EXPECT_EQ(later.state, Speaker::Outcome::State::Failed) << cut;
    EXPECT_EQ(later.error, *speaker.unavailable()) << cut;
  }
  // The program's own engine is untouched.
  EXPECT_GT(Speaker().speak(SpeechRequest{"Still here."}).seconds(), 0.2);
}

// The voices the bank tool lists are those a pack may name: each language a voice name the engine
// takes; without the engine's data, the listing says why.
TEST(Speech, TheVoicesListedAreVoiceNames) {
  const auto voices = ql::list_voices();
  ASSERT_GT(voices.size(), 50u);
  for (const auto& v : voices) EXPECT_EQ(ql::voice_name_problem(v.language), "") << v.language;
  for (const char* wanted : {"en-us", "pt-br", "fr"})
    EXPECT_TRUE(std::any_of(voices.begin(), voices.end(), [&](const auto& v) { return v.language == wanted; }))
        << wanted;
  qltest::TempDir empty;
  EXPECT_THROW(ql::list_voices(empty.path()), SpeechError);
}
