// Finding game files by their Windows-style names.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/assets.h"

namespace ql {
namespace {

TEST(Assets, NamesResolveWithoutRegardToCaseAndOnlyInsideTheFolder) {
  qltest::TempDir dir;
  qltest::touch(dir.path(), "img/ouro3.jpg");
  qltest::touch(dir.path(), "sons/60.wav");
  qltest::touch(dir.path(), "narration/WAV/SS/N17.wav");
  qltest::touch(dir.path(), "narration/WAV/SS/N17.ogg");  // a recording dropped in wins over it
  qltest::touch(dir.path(), "narration/WAV/SS/N18.ogg");
  qltest::touch(dir.path(), "img/logo.ogg");
  AssetIndex index(dir.path());
  const std::string root = dir.path().string();
  struct Case {
    std::string name;
    std::string expected;  // relative file, empty when missing
  };
  const Case cases[] = {
      {"\\img\\ouro3.jpg", "img/ouro3.jpg"},
      {"\\IMG\\OURO3.JPG", "img/ouro3.jpg"},
      {"\\SONS\\60.wav", "sons/60.wav"},
      {root + "\\narration\\WAV\\SS\\N17.wav", "narration/WAV/SS/N17.wav"},
      {root + "/narration/wav/ss/n17.WAV", "narration/WAV/SS/N17.wav"},
      {"\\narration\\WAV\\SS\\N18.wav", "narration/WAV/SS/N18.ogg"},
      {"\\narration\\WAV\\SS\\N18.WAV", "narration/WAV/SS/N18.ogg"},
      {"\\narration\\WAV\\SS\\N18.ogg", "narration/WAV/SS/N18.ogg"},
      {"\\img\\logo.jpg", ""},
      {"\\img\\.\\ouro3.jpg", "img/ouro3.jpg"},
      {"\\img\\missing.jpg", ""},
      {"\\..\\img\\ouro3.jpg", ""},
      {"\\img\\..\\..\\etc\\passwd", ""},
      {"/etc/passwd", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const auto file = index.resolve(c.name);
    if (c.expected.empty()) {
      EXPECT_FALSE(file.has_value()) << c.name;
    } else {
      ASSERT_TRUE(file.has_value()) << c.name;
      EXPECT_EQ(file->lexically_relative(index.root()).string(), c.expected) << c.name;
    }
  }
}

TEST(Assets, MissingFileReportedOnce) {
  qltest::TempDir dir;
  AssetIndex index(dir.path());
  testing::internal::CaptureStderr();
  index.find("\\img\\nope.jpg");
  index.find("\\IMG\\NOPE.JPG");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("nope.jpg"), std::string::npos);
  EXPECT_EQ(err.find("nope.jpg"), err.rfind("nope.jpg")) << err;
}

}  // namespace
}  // namespace ql
