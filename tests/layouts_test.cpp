// Every registered screen's control table: inside the 640 x 480 screen, no name twice, and every
// picture the screen names present in the game folder the build made.
#include <gtest/gtest.h>

#include <set>

#include "driver.h"
#include "game/tjogo_layout.h"
#include "platform/text_fit.h"
#include "platform/text_render.h"
#include "screens/nomes_layout.h"
#include "screens/placar_layout.h"
#include "screens/telapri_layout.h"

namespace ql {
namespace {

TEST(Layouts, EveryScreenFitsItsNamesAreUniqueAndItsPicturesExist) {
  Driver driver({.game_dir = QL_GAME_DIR});
  const AssetIndex& game = driver.assets();
  const auto names = driver.frame().registered();
  ASSERT_GE(names.size(), 10u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto screen = driver.frame().build(name);
    ASSERT_TRUE(screen);
    std::set<std::pair<std::string, int>> seen;
    std::vector<std::string> pictures = screen->pictures_used();
    if (!screen->background.empty()) pictures.push_back(screen->background);
    for (const Control& c : screen->controls) {
      SCOPED_TRACE(c.name + "(" + std::to_string(c.index) + ")");
      EXPECT_TRUE(seen.insert({c.name, c.index}).second) << "named twice";
      EXPECT_GE(c.rect.x, 0);
      EXPECT_GE(c.rect.y, 0);
      EXPECT_GT(c.rect.w, 0);
      EXPECT_GT(c.rect.h, 0);
      EXPECT_LE(c.rect.x + c.rect.w, kScreenWidth);
      EXPECT_LE(c.rect.y + c.rect.h, kScreenHeight);
      if (!c.picture.empty()) pictures.push_back(c.picture);
    }
    for (const std::string& picture : pictures) EXPECT_TRUE(game.resolve(picture)) << picture << " is missing";
  }
}

// The screens the game names are the screens it registers, and what happens next always has
// a registered screen: a name misspelt in either place, or a screen left out, fails here.
TEST(Layouts, EveryNamedScreenIsRegisteredAndNoOther) {
  Driver driver({.game_dir = QL_GAME_DIR});
  std::set<std::string> named;
  for (const ScreenName name : screen::kAll) {
    EXPECT_TRUE(driver.frame().build(name.text())) << name.text() << " is not registered";
    EXPECT_TRUE(named.insert(std::string(name.text())).second) << name.text() << " is named twice";
  }
  for (const std::string& name : driver.frame().registered()) EXPECT_TRUE(named.count(name)) << name;
  EXPECT_TRUE(named.count(std::string(kFirstScreen.text())));
  for (const Next next : {Next::stake, Next::turn, Next::menu, Next::party_table})
    EXPECT_TRUE(named.count(std::string(driver.frame().next_screen(next).text())));
}

bool overlap(const Rect& a, const Rect& b);

// A notice about the stores lies on the page and covers no control (a whole-page picture aside),
// so it never hides or takes a button.
TEST(Layouts, TheStoreNoticeCoversNoControl) {
  Driver driver({.game_dir = QL_GAME_DIR});
  for (const std::string& name : driver.frame().registered()) {
    SCOPED_TRACE(name);
    const auto screen = driver.frame().build(name);
    const Rect place = screen->notice_place();
    EXPECT_GE(place.x, 0);
    EXPECT_GE(place.y, 0);
    EXPECT_LE(place.x + place.w, kScreenWidth);
    EXPECT_LE(place.y + place.h, kScreenHeight);
    for (const Control& c : screen->controls) {
      const bool whole_page = c.rect.w >= kScreenWidth - 2 && c.rect.h >= kScreenHeight;
      if (!whole_page) {
        EXPECT_FALSE(overlap(place, c.rect)) << c.name << "(" << c.index << ")";
      }
    }
  }
}

bool within(const Rect& outer, const Rect& inner, int margin = 0) {
  return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
         inner.x + inner.w <= outer.x + outer.w - margin && inner.y + inner.h <= outer.y + outer.h - margin;
}
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The scoreboard's clear panel stands clear of the screen's edges, everything it holds inside it,
// with yes and no of one size on one line.
TEST(Layouts, TheClearPanelHoldsItsQuestionAndItsButtonsInALine) {
  namespace P = layout::placar;
  EXPECT_TRUE(within({0, 0, kScreenWidth, kScreenHeight}, P::kPanelRect, 4));
  for (const Rect& r : {P::kPanelQuestion, P::kPanelNote, P::kYes, P::kNo}) {
    EXPECT_TRUE(within(P::kPanelRect, r, 4)) << r.x << "," << r.y;
  }
  EXPECT_FALSE(overlap(P::kPanelQuestion, P::kPanelNote));
  EXPECT_FALSE(overlap(P::kPanelNote, P::kYes));
  EXPECT_FALSE(overlap(P::kYes, P::kNo));
  EXPECT_EQ(P::kYes.y, P::kNo.y);
  EXPECT_EQ(P::kYes.w, P::kNo.w);
  EXPECT_EQ(P::kYes.h, P::kNo.h);
}

// The helps along the bottom: three skips of one size side by side, and four placards that do not
// overlap, each holding its number and its share, inside the placards' zone.
TEST(Layouts, SkipsShareOneSizeAndPlacardsHoldTheirWriting) {
  namespace T = tjogo_layout;
  const Rect skip = T::kHelps[0].zone;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(T::kHelps[i].zone.w, skip.w) << i;
    EXPECT_EQ(T::kHelps[i].zone.h, skip.h) << i;
    if (i > 0) {
      EXPECT_FALSE(overlap(T::kHelps[i - 1].zone, T::kHelps[i].zone)) << i;
    }
  }
  for (std::size_t i = 0; i < T::kPlacardBoards.size(); ++i) {
    const Rect& board = T::kPlacardBoards[i];
    EXPECT_TRUE(within(T::kPlacards, board)) << i;
    EXPECT_TRUE(within(board, T::placard_number(board))) << i;
    EXPECT_TRUE(within(board, T::placard_share(board))) << i;
    EXPECT_FALSE(overlap(T::placard_number(board), T::placard_share(board))) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(board, T::kPlacardBoards[j])) << i << " and " << j;
  }
}

// Every label that holds a player's name takes 16 wide letters inside its margin, at the smallest
// of its sizes, and the row names stay clear of the amounts beside them.
TEST(Layouts, EveryNameBoxHoldsSixteenWideLetters) {
  struct Case {
    const char* where;
    Control label;
  };
  const Case cases[] = {
      {"name entry", layout::find(layout::nomes::controls(), "campo_nome")},
      {"scoreboard row", layout::find(layout::placar::controls(), layout::placar::name_label(1))},
      {"question screen", layout::find(tjogo_layout::controls(), "participante")},
  };
  FontSet fonts{QL_GAME_DIR "/fonts"};
  TextFitter fitter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_FALSE(c.label.fit.sizes.empty());
    EXPECT_GT(c.label.fit.margin, 0);
    for (const char* name : {"WWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMM"})
      EXPECT_TRUE(fitter.fits(fonts.file_for(c.label.font).string(), c.label.fit, name, c.label.rect)) << name;
  }
  for (int row = 1; row <= layout::placar::kRows; ++row) {
    const auto table = layout::placar::controls();
    const Rect name = layout::find(table, layout::placar::name_label(row)).rect;
    const Rect amount = layout::find(table, layout::placar::amount_label(row)).rect;
    EXPECT_LT(name.x + name.w, amount.x) << row;
  }
}

TEST(Layouts, EveryKeyPressesARealControlAndEveryClickableControlCanBeHit) {
  Driver driver({.game_dir = QL_GAME_DIR});
  for (const std::string& name : driver.frame().registered()) {
    SCOPED_TRACE(name);
    const auto screen = driver.frame().build(name);
    ASSERT_TRUE(screen);
    // A key bound to a control the screen lacks would do nothing at all.
    for (const KeyBinding& k : screen->keys())
      EXPECT_TRUE(screen->find_ctl(k.control, k.index))
          << key_name(k) << " presses " << k.control << "(" << k.index << "), which the screen does not have";
    // The focus stops only on controls that take clicks, each once.
    std::set<std::pair<std::string_view, int>> stops;
    for (const FocusEntry& f : screen->focus_order()) {
      const Control* c = screen->find_ctl(f.control, f.index);
      EXPECT_TRUE(c && !c->click_through) << "the focus stops on " << f.control << "(" << f.index
                                          << "), which the screen has not or which lets clicks through";
      EXPECT_TRUE(stops.insert({f.control, f.index}).second) << f.control << "(" << f.index << ") twice";
    }
    // Nothing lies over the middle of a control that is there to be clicked.
    for (Control& c : screen->controls) {
      if (!c.visible || !c.enabled || c.click_through) continue;
      const Control* hit = screen->control_at(c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2);
      EXPECT_EQ(hit, &c) << c.name << "(" << c.index << ") is covered by " << (hit ? hit->name : "nothing");
    }
  }
}

TEST(Layouts, TheMenuHintIsMadeFromTheMenuKeys) {
  EXPECT_EQ(layout::telapri::keys_hint(),
            "Keys: P play  \u00b7  R rules  \u00b7  Q questions  \u00b7  T pace  \u00b7  A answers read  \u00b7  S "
            "statistics  \u00b7  F party  \u00b7  Esc exit  \u00b7  M mute  \u00b7  F11 full "
            "screen or window");
}

}  // namespace
}  // namespace ql
