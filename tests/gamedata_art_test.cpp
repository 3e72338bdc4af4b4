// The round's pictures: every file the game asks for, at its size, drawn the same each time, and
// the pictures laid over a background agree with it along their edges.
#include "art.h"
#include "drawing.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "game/tjogo_layout.h"
#include "screens/estat_layout.h"
#include "screens/festa_layout.h"
#include "screens/frmfim_layout.h"
#include "screens/nomes_layout.h"
#include "screens/placar_layout.h"
#include "screens/qtganhou_layout.h"
#include "screens/telapri_layout.h"
#include "screens/tregras_layout.h"
#include "screens/vez_layout.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Image {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;  // 0xAARRGGBB
  int channel(int x, int y, int shift) const { return (px[static_cast<std::size_t>(y * w + x)] >> shift) & 0xff; }
};

Image load(const fs::path& file) {
  Image img;
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) return img;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return img;
  img.w = s->w;
  img.h = s->h;
  img.px.resize(static_cast<std::size_t>(img.w * img.h));
  for (int y = 0; y < img.h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
    std::copy(row, row + img.w, img.px.begin() + y * img.w);
  }
  SDL_FreeSurface(s);
  return img;
}

// Mean difference per channel between the overlay's pixels at `points` and the background beneath.
double edge_difference(const Image& over, const Image& back, int ox, int oy,
                       const std::vector<std::pair<int, int>>& points) {
  double sum = 0;
  for (const auto& [x, y] : points)
    for (int shift : {0, 8, 16}) sum += std::abs(over.channel(x, y, shift) - back.channel(ox + x, oy + y, shift));
  return sum / (3.0 * static_cast<double>(points.size()));
}

std::vector<std::pair<int, int>> ring(int w, int h) {
  std::vector<std::pair<int, int>> pts;
  for (int x = 0; x < w; ++x) pts.insert(pts.end(), {{x, 0}, {x, h - 1}});
  for (int y = 1; y < h - 1; ++y) pts.insert(pts.end(), {{0, y}, {w - 1, y}});
  return pts;
}

std::vector<std::pair<int, int>> top_row(int w) {
  std::vector<std::pair<int, int>> pts;
  for (int x = 0; x < w; ++x) pts.emplace_back(x, 0);
  return pts;
}

class RoundArt : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new fs::path(fs::temp_directory_path() / ("ql_art_test_" + std::to_string(::getpid())));
    fs::remove_all(*dir_);
    qltools::make_round_art(*dir_ / "a");
    qltools::make_round_art(*dir_ / "b");
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
    qltools::release_drawing_caches();
  }
  static fs::path img(const std::string& name, const char* run = "a") { return *dir_ / run / "img" / name; }
  static fs::path* dir_;
};

fs::path* RoundArt::dir_ = nullptr;

struct Expected {
  std::string name;
  int w, h;
};

std::vector<Expected> expected_files() {
  std::vector<Expected> files = {
      {"fundo_valendo.jpg", 640, 480}, {"logo_a.jpg", 173, 114},       {"logo_b.jpg", 173, 114},
      {"marcador.jpg", 32, 32},        {"fundo_jogo.jpg", 640, 480},   {"TAPA_RESP.JPG", 299, 246},
      {"TAPA_DESENHO.JPG", 299, 246},  {"bt_sim.jpg", 82, 76},         {"bt_nao.jpg", 85, 82},
      {"bt_parar.jpg", 75, 75},        {"AJUDA1A.jpg", 66, 88},        {"AJUDA2A.jpg", 66, 88},
      {"AJUDA3A.jpg", 66, 88},         {"CONVIDADOS_X.JPG", 134, 124}, {"PLACAS_X.JPG", 134, 124},
      {"CARTAS_X.JPG", 92, 114},       {"rei.jpg", 92, 114},           {"as.jpg", 92, 114},
      {"dois.jpg", 92, 114},           {"tres.jpg", 92, 114}};
  for (int n = 1; n <= 16; ++n) files.push_back({"ouro" + std::to_string(n) + ".jpg", 108, 184});
  // Each answer bar lit for a pick and for either verdict, the size of its place.
  for (int k = 1; k <= 4; ++k)
    for (const auto look : ql::tjogo_layout::kBarLooks) {
      const std::string name = ql::tjogo_layout::bar_picture(k, look);
      const ql::Rect bar = ql::tjogo_layout::answer_bar(k - 1);
      files.push_back({name.substr(name.rfind('\\') + 1), bar.w, bar.h});
    }
  for (const char* p : {"p0",      "p500",    "p1000",   "p1500",   "p2000",   "p2500",   "p3000",   "p4000",
                        "p5000",   "p10000",  "p15000",  "p20000",  "p25000",  "p30000",  "p40000",  "p50000",
                        "p100000", "p150000", "p200000", "p300000", "p400000", "p500000", "P1000000"})
    files.push_back({std::string(p) + ".jpg", 638, 481});
  namespace W = ql::layout::qtganhou;
  files.push_back({"confete_1.jpg", W::kConfettiTop.w, W::kConfettiTop.h});
  files.push_back({"confete_2.jpg", W::kConfettiBottom.w, W::kConfettiBottom.h});
  files.push_back({"fundo_premio.jpg", 638, 481});
  // The front screens' pictures, at the sizes of their places in the screens' own layouts.
  const auto add = [&](std::string_view asset, const ql::Rect& place) {
    files.push_back({std::string(asset.substr(asset.find_last_of('\\') + 1)), place.w, place.h});
  };
  const auto full = ql::Rect{0, 0, ql::kScreenWidth, ql::kScreenHeight};
  namespace T = ql::layout::telapri;
  const auto menu = T::controls();
  add(T::kBackground, full);
  add(T::kIcon, ql::layout::find(menu, "Image1").rect);
  for (const auto& b : T::kButtons) add(b.pressed, ql::layout::find(menu, b.effect_image).rect);
  namespace R = ql::layout::tregras;
  add(R::kBackground, full);
  for (int p = 0; p < R::kPages; ++p) add(R::page_picture(p), full);
  for (int i = 0; i < 3; ++i) {
    add(R::pressed_picture(i), R::kButtons[i]);
    add(R::normal_picture(i), R::kButtons[i]);
  }
  namespace N = ql::layout::nomes;
  const auto names = N::controls();
  add(N::kBackground, full);
  for (const auto& b : N::kButtons) add(b.pressed, ql::layout::find(names, b.image).rect);
  namespace P = ql::layout::placar;
  const auto board = P::controls();
  add(P::kBackground, full);
  add(P::kStart, ql::layout::find(board, "ENTRAR").rect);
  add(P::kStartPressed, ql::layout::find(board, "FXImage2").rect);
  add(P::kClear, ql::layout::find(board, "Image1").rect);
  add(P::kPanel, P::kPanelRect);
  add(ql::layout::estat::kBackground, full);
  add(ql::layout::vez::kBackground, full);
  add(ql::layout::vez::kAskPanel, ql::layout::vez::kAsk);
  add(ql::layout::festa::kBackground, full);
  add(ql::layout::frmfim::kCredits, ql::layout::find(ql::layout::frmfim::controls(), "FXImage1").rect);
  return files;
}

TEST_F(RoundArt, EveryPictureIsThereAtItsSizeAndNothingElse) {
  std::set<std::string> made;
  for (const auto& e : fs::directory_iterator(*dir_ / "a" / "img")) made.insert(e.path().filename().string());
  std::set<std::string> wanted;
  for (const Expected& e : expected_files()) {
    wanted.insert(e.name);
    const Image i = load(img(e.name));
    EXPECT_EQ(i.w, e.w) << e.name;
    EXPECT_EQ(i.h, e.h) << e.name;
  }
  EXPECT_EQ(made, wanted);
}

// The desktop icon in every size, on a transparent tile with its corners cut, the small sizes as
// their own mark (not the logo shrunk), and a scalable copy.
TEST_F(RoundArt, IconInEverySizeAndScalable) {
  const fs::path hicolor = *dir_ / "a" / "icons" / "hicolor";
  std::vector<double> gold_share;  // how much of each icon is the ladder's gold
  for (const int size : qltools::kIconSizes) {
    SCOPED_TRACE(size);
    const Image i = load(hicolor / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "quizladder.png");
    ASSERT_EQ(i.w, size);
    ASSERT_EQ(i.h, size);
    EXPECT_LT(i.channel(0, 0, 24), 40);                 // a rounded corner
    EXPECT_EQ(i.channel(size / 2, size / 2, 24), 255);  // a solid middle
    int gold = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        gold += i.channel(x, y, 16) > 200 && i.channel(x, y, 8) > 150 && i.channel(x, y, 0) < 140;
    gold_share.push_back(static_cast<double>(gold) / (size * size));
  }
  // The mark is mostly a bold ladder; the logo is mostly its words and backdrop.
  EXPECT_GT(gold_share.front(), 2 * gold_share.back());
  std::ifstream svg(hicolor / "scalable" / "apps" / "quizladder.svg");
  const std::string text{std::istreambuf_iterator<char>(svg), {}};
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("width=\"256"), std::string::npos);
}

TEST_F(RoundArt, DrawsTheSameBytesEachTime) {
  for (const Expected& e : expected_files()) {
    std::ifstream a(img(e.name, "a"), std::ios::binary), b(img(e.name, "b"), std::ios::binary);
    const std::string da{std::istreambuf_iterator<char>(a), {}}, db{std::istreambuf_iterator<char>(b), {}};
    EXPECT_FALSE(da.empty()) << e.name;
    EXPECT_EQ(da, db) << e.name;
  }
}

// Pictures laid over a background blend in at their edges (JPEG noise aside), so a picture cut from
// the wrong place or drawn over its own border shows up here.
TEST_F(RoundArt, OverlaysMatchTheBackgroundAlongTheirEdges) {
  struct Case {
    std::string overlay, background;
    int x, y;
    bool whole_ring;  // else only the top row (the used helps are dimmed below it)
  };
  std::vector<Case> cases = {
      {"TAPA_RESP.JPG", "fundo_jogo.jpg", 178, 126, true}, {"TAPA_DESENHO.JPG", "fundo_jogo.jpg", 160, 98, true},
      {"bt_sim.jpg", "fundo_jogo.jpg", 454, 164, true},    {"bt_nao.jpg", "fundo_jogo.jpg", 514, 160, true},
      {"bt_parar.jpg", "fundo_jogo.jpg", 488, 231, true},  {"CONVIDADOS_X.JPG", "fundo_jogo.jpg", 233, 335, false},
      {"PLACAS_X.JPG", "fundo_jogo.jpg", 382, 352, false}, {"CARTAS_X.JPG", "fundo_jogo.jpg", 500, 354, false}};
  // The drawn card stands one pixel below the cards' zone.
  for (const char* card : {"rei.jpg", "as.jpg", "dois.jpg", "tres.jpg"})
    cases.push_back({card, "fundo_jogo.jpg", 516, 353, true});
  constexpr int marker_spots[16][2] = {{96, 428},  {96, 400},  {96, 368},  {96, 336},  {96, 308},  {296, 336},
                                       {296, 308}, {296, 276}, {296, 244}, {296, 214}, {392, 166}, {392, 136},
                                       {392, 104}, {392, 72},  {392, 44},  {392, 12}};
  for (const auto& m : marker_spots) cases.push_back({"marcador.jpg", "fundo_valendo.jpg", m[0], m[1], true});

  for (const Case& c : cases) {
    const Image over = load(img(c.overlay)), back = load(img(c.background));
    ASSERT_GT(over.w, 0) << c.overlay;
    const double d = edge_difference(over, back, c.x, c.y, c.whole_ring ? ring(over.w, over.h) : top_row(over.w));
    EXPECT_LT(d, 6.0) << c.overlay << " at " << c.x << "," << c.y;
  }
  // The small ladder's last four columns run under the picture cover: they are the frame's flat fill.
  const Image back = load(img("fundo_jogo.jpg"));
  for (int n : {1, 9, 16}) {
    const Image ouro = load(img("ouro" + std::to_string(n) + ".jpg"));
    std::vector<std::pair<int, int>> strip;
    for (int y = 0; y < ouro.h; ++y) strip.emplace_back(ouro.w - 4, y);
    EXPECT_LT(edge_difference(ouro, back, 56, 150, strip), 6.0) << n;
  }
}

// The game writes dark digits on the placards and light digits in the guests' displays.
TEST_F(RoundArt, PlacardsAreLightAndGuestDisplaysDark) {
  const Image back = load(img("fundo_jogo.jpg"));
  auto mean_level = [&](int x0, int y0, int w, int h) {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        sum += (back.channel(x, y, 0) + back.channel(x, y, 8) + back.channel(x, y, 16)) / 3.0;
    return sum / (w * h);
  };
  struct Box {
    int x, y, w, h;
  };
  namespace T = ql::tjogo_layout;
  for (const ql::Rect& board : T::kPlacardBoards) {
    for (const ql::Rect& b : {T::placard_number(board), T::placard_share(board)})
      EXPECT_GT(mean_level(b.x, b.y, b.w, b.h), 200) << b.x << "," << b.y;
  }
  for (int x : {272, 304, 336}) EXPECT_LT(mean_level(x, 328, 17, 27), 30) << x;
}

}  // namespace
