// The question screen's control table and where everything stands on it, in pixels on the
// 640 x 480 page. The screen, the picture maker and the tests all read it, so a picture always
// fits its place and a click lands where the screen has its control.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bank/scoreboard.h"
#include "bank/source.h"
#include "platform/controls.h"
#include "platform/keys.h"
#include "shell/helps.h"
#include "shell/module1.h"

namespace ql::tjogo_layout {

inline constexpr std::string_view kBackground = "\\img\\fundo_jogo.jpg";

constexpr Rect kSecondsLeft{8, 0, 54, 50};
// What the answer clock shows when the question comes.
inline constexpr int kClockStart = 40;
// From this many seconds left the clock's digits turn red.
inline constexpr int kClockRedFrom = 10;
// The verdict, written large beside the answers where yes, no and stop were (they are gone once
// an answer is judged or the time is up): a confirmed answer's, or the time's running out.
constexpr Rect kVerdict{462, 128, 172, 48};
inline constexpr std::array<double, 3> kVerdictSizes{30, 26, 22};
// Under it, how a question left to the time ends.
constexpr Rect kTimeOutEnding{462, 184, 172, 96};
inline constexpr std::array<double, 3> kEndingSizes{20.25, 18, 15.75};
constexpr Rect kPlayerName{8, 120, 170, 25};
constexpr Rect kQuestion{184, 16, 257, 81};
constexpr Rect kLadder{56, 150, 108, 184};
// In a party, a border of the player's colour around the ladder.
constexpr int kLadderFrameWidth = 4;
constexpr Rect kLadderFrame{kLadder.x - kLadderFrameWidth, kLadder.y - kLadderFrameWidth,
                            kLadder.w + 2 * kLadderFrameWidth, kLadder.h + 2 * kLadderFrameWidth};
// A notice about the stores: right of the question, above the yes and no buttons.
constexpr Rect kNoticePlace{441, 20, 199, 76};

// The cover behind the answers: where it rests before the question is shown, and where it goes
// for a text or a picture question.
constexpr Rect kCoverAtStart{162, 98, 299, 246};
constexpr Rect kCoverText{178, 126, 299, 246};
constexpr Rect kCoverPicture{160, 98, 299, 246};

// Answer labels: all at one left edge, one top per answer.
constexpr int kAnswerLeft = 192;
constexpr std::array<int, 4> kAnswerTops{144, 190, 234, 280};
// The bars drawn on the text cover under the answers, with a pixel around them: how a bar looks
// lit for a pick and for the verdict is a picture of this size, laid over it.
constexpr Rect answer_bar(int i) { return {kCoverText.x, kAnswerTops[static_cast<std::size_t>(i)] - 7, 276, 33}; }
// The bar itself inside that piece: what lights up under the pointer.
constexpr Rect answer_bar_shape(int i) {
  const Rect r = answer_bar(i);
  return {r.x + 1, r.y + 1, r.w - 2, r.h - 2};
}
enum class BarLook { Picked, Right, Wrong };
inline constexpr std::array<BarLook, 3> kBarLooks{BarLook::Picked, BarLook::Right, BarLook::Wrong};
// "\img\barra2_certa.jpg": answer 2's bar in the look of a right answer.
inline std::string bar_picture(int k, BarLook look) {
  const char* word = look == BarLook::Picked ? "escolha" : look == BarLook::Right ? "certa" : "errada";
  return "\\img\\barra" + std::to_string(k) + "_" + word + ".jpg";
}
// Text on a bar: dark on the amber of a pick, white on the others; grey once the cards take it.
constexpr Color kTextOnPick{28, 16, 4};
constexpr Color kRemovedAnswer{120, 116, 150};
constexpr std::array<Rect, 4> kAnswerPictures{
    {{192, 120, 122, 101}, {312, 120, 122, 101}, {192, 224, 122, 101}, {312, 224, 122, 101}}};

constexpr Rect kYes{454, 164, 82, 76};
constexpr Rect kNo{514, 160, 85, 82};
constexpr Rect kStop{488, 231, 75, 75};
// The round buttons drawn in those pictures, each clear of the other two pictures' rectangles.
constexpr Rect kYesDisc{455, 173, 58, 58};
constexpr Rect kNoDisc{539, 172, 58, 58};
constexpr Rect kStopDisc{496, 243, 60, 60};
// The question the yes and no buttons answer, written over them.
constexpr Rect kYesNoQuestion{470, 112, 160, 44};

// The six helps' click zones over their drawings in the background.
// The three skips are cards of one size side by side.
// The console along the bottom that holds the helps; a help lights up only inside it.
constexpr Rect kHelpConsole{6, 364, 628, 114};
constexpr Rect kHelpLitBounds = inset(kHelpConsole, 3);
constexpr Rect kSkip1{22, 370, 66, 88};
constexpr Rect kSkip2{92, 370, 66, 88};
constexpr Rect kSkip3{162, 370, 66, 88};
constexpr Rect kGuests{233, 335, 134, 124};
constexpr Rect kPlacards{382, 352, 134, 124};
constexpr Rect kCards{516, 352, 92, 114};
// The drawn card stands one pixel lower than the resting zone; the used picture stands left of it.
constexpr Rect kCardShown{516, 353, 92, 114};
constexpr Rect kCardsUsed{500, 354, 92, 114};

// The six helps along the bottom of the screen, left to right. This table is the one home of
// each help's control, click zone, key, used picture and the word drawn under it; its identity
// (flag, statistics column) is shell/helps.h. The screen, the help units, the keys, the picture
// maker and the tests read it.
enum class HelpKind { Skip, Guests, Placards, Cards };
struct Help {
  HelpKind kind;
  HelpId id;
  std::string_view control;
  Rect zone;                      // the click zone over the help's drawing
  int function_key;               // F1..F6
  std::string_view used_picture;  // shown once the help is used
  Rect used_spot;                 // where the used picture lies (the cards' stands left of the zone)
  std::optional<Word> caption;    // the word drawn under the help, if any
  // The help's flag in the shared record.
  constexpr int16_t Climb::*used() const { return help_record(id).used; }
};
inline constexpr std::array<Help, 6> kHelps{{
    {HelpKind::Skip, HelpId::skip1, "PULO1", kSkip1, 1, "\\img\\AJUDA1A.jpg", kSkip1, Word::help_caption_skip},
    {HelpKind::Skip, HelpId::skip2, "PULO2", kSkip2, 2, "\\img\\AJUDA2A.jpg", kSkip2, Word::help_caption_skip},
    {HelpKind::Skip, HelpId::skip3, "PULO3", kSkip3, 3, "\\img\\AJUDA3A.jpg", kSkip3, Word::help_caption_skip},
    {HelpKind::Guests, HelpId::guests, "COLEGAS", kGuests, 4, "\\img\\CONVIDADOS_X.JPG", kGuests,
     Word::help_caption_guests},
    {HelpKind::Placards, HelpId::placards, "APLACAS", kPlacards, 5, "\\img\\PLACAS_X.JPG", kPlacards, std::nullopt},
    {HelpKind::Cards, HelpId::cards, "CARTAS", kCards, 6, "\\img\\CARTAS_X.JPG", kCardsUsed, Word::help_caption_cards},
}};

// The help whose click zone is `control`, or none.
constexpr const Help* find_help(std::string_view control) {
  for (const Help& h : kHelps)
    if (h.control == control) return &h;
  return nullptr;
}
// The one help of a kind that has only one (the guests, the placards, the cards).
constexpr const Help& the_help(HelpKind kind) {
  for (const Help& h : kHelps)
    if (h.kind == kind) return h;
  throw std::logic_error("no such help");
}
// A skip's number, 1..3: the skips come first, in their order.
constexpr int skip_number(const Help& skip) { return static_cast<int>(&skip - kHelps.data()) + 1; }
static_assert(kHelps[0].kind == HelpKind::Skip && kHelps[1].kind == HelpKind::Skip && kHelps[2].kind == HelpKind::Skip);
static_assert(
    [] {
      for (std::size_t i = 0; i < kHelps.size(); ++i)
        if (kHelps[i].id != kHelpRecords[i].id) return false;
      return kHelps.size() == kHelpRecords.size();
    }(),
    "the screen's helps are the shared helps, in their order");

// Keys beside the mouse: 1-4 or A-D pick an answer (its label, or its picture on a picture
// question), Enter or Y confirm, N or Backspace take the pick back, S asks to stop; each help's
// function key comes from the help table.
inline constexpr std::size_t kChoiceKeys = 21;
inline constexpr std::array<KeyBinding, kChoiceKeys> kChoiceKeyRows{{
    {KeyCode::Digit, 1, "resposta", 0},    {KeyCode::Digit, 1, "Image1"},         {KeyCode::Digit, 2, "resposta", 1},
    {KeyCode::Digit, 2, "Image2"},         {KeyCode::Digit, 3, "resposta", 2},    {KeyCode::Digit, 3, "Image3"},
    {KeyCode::Digit, 4, "resposta", 3},    {KeyCode::Digit, 4, "Image4"},         {KeyCode::Letter, 'A', "resposta", 0},
    {KeyCode::Letter, 'A', "Image1"},      {KeyCode::Letter, 'B', "resposta", 1}, {KeyCode::Letter, 'B', "Image2"},
    {KeyCode::Letter, 'C', "resposta", 2}, {KeyCode::Letter, 'C', "Image3"},      {KeyCode::Letter, 'D', "resposta", 3},
    {KeyCode::Letter, 'D', "Image4"},      {KeyCode::Enter, 0, "escolha", 0},     {KeyCode::Letter, 'Y', "escolha", 0},
    {KeyCode::Letter, 'N', "escolha", 1},  {KeyCode::Backspace, 0, "escolha", 1}, {KeyCode::Letter, 'S', "escolha", 2},
}};
inline constexpr auto kKeys = [] {
  std::array<KeyBinding, kChoiceKeys + kHelps.size()> keys{};
  std::size_t i = 0;
  for (const KeyBinding& k : kChoiceKeyRows) keys[i++] = k;
  for (const Help& h : kHelps) keys[i++] = {KeyCode::Function, h.function_key, h.control};
  return keys;
}();

// The guests' answers, one digit above each guest.
constexpr std::array<Rect, 3> kGuestAnswers{{{272, 328, 17, 27}, {304, 328, 17, 27}, {336, 328, 17, 27}}};

// The audience's four placards, two by two inside the placards' zone and below the answer cover
// (so the cover never hides a piece of them), and left of where the cards' used picture lies (so
// it never shows a piece of them in another state); on each, the answer's number in a badge at
// the top-left corner, apart from the audience's share beside it.
constexpr std::array<Rect, 4> kPlacardBoards{
    {{386, 376, 54, 30}, {444, 376, 54, 30}, {386, 410, 54, 30}, {444, 410, 54, 30}}};
constexpr Rect placard_number(const Rect& board) { return {board.x + 2, board.y + 2, 11, 13}; }
constexpr Rect placard_share(const Rect& board) { return {board.x + 15, board.y + 6, 38, 19}; }
static_assert(kPlacardBoards[0].y >= kCoverText.y + kCoverText.h);
static_assert(kPlacardBoards[1].x + kPlacardBoards[1].w < kCardsUsed.x &&
              kPlacardBoards[3].x + kPlacardBoards[3].w < kCardsUsed.x);

static_assert(kQuestion.w == kQuestionBox.width && kQuestion.h == kQuestionBox.height);

// Back to front: the cover lies behind the answers; the placard numbers and shares lie in front
// of APLACAS and let its clicks through; the effect labels are on top.
inline std::vector<Control> controls() {
  const Font arial_bold{"Arial", 8.25, true};
  const Font share_font{"Comic Sans MS", 9.75, true};
  const Font number_font{"MS Sans Serif", 8.25, true};
  const Font guest_digit{"Comic Sans MS", 15.75, true};
  const auto fx_label = [](std::string name, int index, Rect rect, Font font = {}, Align align = Align::Left) {
    return Control{.kind = ControlKind::FxLabel,
                   .name = std::move(name),
                   .index = index,
                   .rect = rect,
                   .visible = false,
                   .font = std::move(font),
                   .align = align};
  };
  const auto zone = [](std::string name, Rect rect, bool visible = true, int index = -1) {
    return Control{.kind = ControlKind::Picture,
                   .name = std::move(name),
                   .index = index,
                   .rect = rect,
                   .visible = visible,
                   .hand = true};
  };
  const auto button = [](int index, Rect rect, Rect disc, bool visible, const char* picture) {
    return Control{.kind = ControlKind::Picture,
                   .name = "escolha",
                   .index = index,
                   .rect = rect,
                   .visible = visible,
                   .hand = true,
                   .lit = {LitShape::Disc, disc},
                   .picture = picture};
  };
  const auto placard_label = [](std::string name, int index, Rect rect, std::string caption, Color fore, Font font,
                                bool visible) {
    return Control{.kind = ControlKind::Label,
                   .name = std::move(name),
                   .index = index,
                   .rect = rect,
                   .visible = visible,
                   .click_through = true,
                   .caption = std::move(caption),
                   .font = std::move(font),
                   .fore = fore,
                   .align = Align::Center};
  };
  std::vector<Control> table{
      Control{.kind = ControlKind::Picture, .name = "TAPA_PERG_FIG", .rect = kCoverAtStart},
      Control{.kind = ControlKind::Label,
              .name = "MOLDURA",
              .rect = kLadderFrame,
              .visible = false,
              .click_through = true,
              .transparent = false},
      Control{.kind = ControlKind::Picture, .name = "coloca_ouro", .rect = kLadder},
  };
  // The lit bars lie on the cover, under the answers' text.
  for (int i = 0; i < 4; ++i)
    table.push_back(Control{.kind = ControlKind::Picture,
                            .name = "BARRA",
                            .index = i,
                            .rect = answer_bar(i),
                            .visible = false,
                            .click_through = true});
  for (int k = 1; k <= 4; ++k) table.push_back(zone("Image" + std::to_string(k), kAnswerPictures[k - 1], false));
  table.push_back(button(0, kYes, kYesDisc, false, "\\img\\bt_sim.jpg"));
  table.push_back(button(1, kNo, kNoDisc, false, "\\img\\bt_nao.jpg"));
  table.push_back(button(2, kStop, kStopDisc, true, "\\img\\bt_parar.jpg"));
  for (const Help& help : kHelps) {
    table.push_back(zone(std::string(help.control), help.zone));
    table.back().lit = Lit{LitShape::Rounded, clipped(help.zone, kHelpLitBounds)};
  }
  for (int i = 0; i < 4; ++i) {
    table.push_back(placard_label("Label" + std::to_string(6 + i), -1, placard_number(kPlacardBoards[i]),
                                  std::to_string(i + 1), colors::kWhite, number_font, true));
    table.back().back = colors::kDarkRed;
    table.back().transparent = false;
  }
  for (int i = 0; i < 4; ++i)
    table.push_back(placard_label("PERCENTUAL_PLACA", i, placard_share(kPlacardBoards[i]), "99 %", colors::kBlack,
                                  share_font, false));
  // Centred in the dial, so a single digit stays on its face.
  Control seconds = fx_label("FXLabel1", -1, kSecondsLeft, Font{"Comic Sans MS", 26.25, true}, Align::Center);
  seconds.visible = true;
  seconds.caption = std::to_string(kClockStart);
  table.push_back(seconds);
  Control verdict = fx_label("VERDICT", -1, kVerdict, Font{"Comic Sans MS", kVerdictSizes[0], true}, Align::Center);
  verdict.effect = 2;  // outlined, to stand out on the backdrop
  verdict.fit = {kVerdictSizes, 1};
  verdict.click_through = true;
  table.push_back(verdict);
  Control ending = fx_label("ENDING", -1, kTimeOutEnding, Font{"Comic Sans MS", 20.25, true}, Align::Center);
  ending.fore = {255, 214, 64};
  ending.effect = 2;  // outlined, to stand out on the backdrop
  ending.fit = {kEndingSizes, 6};
  ending.click_through = true;
  table.push_back(ending);
  Control yes_no_question = fx_label("YES_NO_QUESTION", -1, kYesNoQuestion, Font{"Arial", 11.25, true}, Align::Center);
  yes_no_question.fore = colors::kYellow;
  yes_no_question.click_through = true;
  table.push_back(yes_no_question);
  table.push_back(fx_label("participante", -1, kPlayerName));
  table.back().fit = {kNameSizes, 6};
  table.push_back(fx_label("pergunta", -1, kQuestion, arial_bold, Align::Center));
  table.back().fit = kQuestionBox.fit;
  for (int i = 0; i < 4; ++i) {
    table.push_back(fx_label("resposta", i, {kAnswerLeft, kAnswerTops[i], kAnswerBox.width, kAnswerBox.height},
                             arial_bold, Align::Center));
    table.back().fit = kAnswerBox.fit;
    // The whole bar lights up under the pointer, and the focus frames it.
    table.back().hand = true;
    table.back().lit = {LitShape::Bar, answer_bar_shape(i)};
  }
  // The guests' digits glow yellow in the dark displays above the guests.
  for (int i = 0; i < 3; ++i) {
    table.push_back(fx_label("PERCENTUAL_CONV", i, kGuestAnswers[i], guest_digit, Align::Center));
    table.back().fore = colors::kYellow;
  }
  return table;
}

// Where the focus stops, in order: the answers (their labels or, on a picture question, their
// pictures), yes, no, stop, then the helps left to right, which the shoulder keys step through.
inline constexpr auto kFocus = [] {
  std::array<FocusEntry, 11 + kHelps.size()> order{{
      {"resposta", 0},
      {"resposta", 1},
      {"resposta", 2},
      {"resposta", 3},
      {"Image1"},
      {"Image2"},
      {"Image3"},
      {"Image4"},
      {"escolha", 0},
      {"escolha", 1},
      {"escolha", 2},
  }};
  std::size_t i = 11;
  for (const Help& h : kHelps) order[i++] = {h.control, -1, true};
  return order;
}();

}  // namespace ql::tjogo_layout
