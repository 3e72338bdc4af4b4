#include "answer_pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace {

namespace fs = std::filesystem;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr load(const fs::path& file) {
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  SurfacePtr s(raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0) : nullptr, &SDL_FreeSurface);
  if (raw) SDL_FreeSurface(raw);
  return s;
}

// Mean absolute difference per colour channel between two pictures of the same size.
double difference(SDL_Surface* a, SDL_Surface* b) {
  long total = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; ++x) total += std::abs(pa[x] - pb[x]);
  }
  return static_cast<double>(total) / (a->w * a->h * 4);
}

TEST(AnswerPictures, BankNamesFollowTheRule) {
  EXPECT_EQ(qltools::bank_picture_name("shape-circle"), "BTSHAPECIRCLEN");
  EXPECT_EQ(qltools::bank_picture_name("frac-5-8"), "BTFRAC58N");
  EXPECT_EQ(qltools::bank_picture_name("clock-0715"), "BTCLOCK0715N");
}

TEST(AnswerPictures, CatalogueNamesAreWellFormedAndDistinct) {
  const auto names = qltools::answer_picture_names();
  ASSERT_FALSE(names.empty());
  std::set<std::string> seen, bank_names;
  for (const auto& name : names) {
    EXPECT_LE(name.size(), 24u) << name;
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos) << name;
    const auto picture = qltools::find_answer_picture(name);
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(std::visit([](const auto& design) { return design.name; }, *picture), name);
    EXPECT_TRUE(seen.insert(name).second) << "repeated " << name;
    EXPECT_TRUE(bank_names.insert(qltools::bank_picture_name(name)).second) << "bank name clash for " << name;
  }
  EXPECT_FALSE(qltools::has_answer_picture("shape-blob"));
  EXPECT_FALSE(qltools::has_answer_picture(""));
}

TEST(AnswerPictures, EveryPictureWritesFiveDistinctBoxStates) {
  const fs::path dir = fs::path(::testing::TempDir()) / "answer_pictures_test";
  fs::remove_all(dir);
  for (const auto& name : qltools::answer_picture_names()) {
    SCOPED_TRACE(name);
    qltools::write_answer_pictures(name, dir);
    const std::string file = qltools::bank_picture_name(name);
    const std::string base = file.substr(0, file.size() - 1);
    const SurfacePtr normal = load(dir / (file + ".JPG"));
    const SurfacePtr picked = load(dir / (base + "A.JPG"));
    const SurfacePtr glow = load(dir / (base + "S.JPG"));
    const SurfacePtr frame = load(dir / (base + "V.JPG"));
    const SurfacePtr wrong = load(dir / (base + "E.JPG"));
    ASSERT_TRUE(normal && picked && glow && frame && wrong);
    for (SDL_Surface* s : {normal.get(), picked.get(), glow.get(), frame.get(), wrong.get()}) {
      EXPECT_EQ(s->w, 122);
      EXPECT_EQ(s->h, 101);
    }
    // The picked state and both blink states must stand out from the plain box and from each other.
    EXPECT_GT(difference(normal.get(), picked.get()), 4.0);
    EXPECT_GT(difference(normal.get(), glow.get()), 4.0);
    EXPECT_GT(difference(normal.get(), frame.get()), 4.0);
    EXPECT_GT(difference(glow.get(), frame.get()), 4.0);
    EXPECT_GT(difference(picked.get(), wrong.get()), 4.0);
    EXPECT_GT(difference(frame.get(), wrong.get()), 4.0);
  }
  fs::remove_all(dir);
}

TEST(AnswerPictures, UnknownNameIsRefused) {
  const fs::path dir = fs::path(::testing::TempDir()) / "answer_pictures_unknown";
  EXPECT_THROW(qltools::write_answer_pictures("flag-atlantis", dir), std::invalid_argument);
  EXPECT_FALSE(fs::exists(dir / "BTFLAGATLANTISN.JPG"));
}

}  // namespace
