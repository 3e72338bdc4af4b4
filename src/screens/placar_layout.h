// PLACAR: the scoreboard's striped ten-row table with a name and an amount label on each row,
// the start button with its pressed look, the clear button and its yes/no panel.
#pragma once

#include <array>
#include <string>

#include "bank/scoreboard.h"
#include "screens/layout.h"

namespace ql::layout::placar {

inline constexpr std::string_view kBackground = "\\img\\placar.jpg";
inline constexpr std::string_view kStart = "\\img\\BT_JOGAR.jpg";
inline constexpr std::string_view kStartPressed = "\\img\\BT_JOGAR_A.jpg";
inline constexpr std::string_view kClear = "\\img\\BT_LIMPAR.jpg";
inline constexpr std::string_view kPanel = "\\img\\CONFIRMA.jpg";
inline constexpr std::string_view kAreYouSure = "\\audios\\CERTEZA2.wav";

inline constexpr int kRows = kBoardRows;

// The controls by what they are: the clear button, and the panel that asks whether to clear
// with its yes and no zones.
inline constexpr const char* kClearButton = "Image1";
inline constexpr const char* kClearPanel = "Picture1";
inline constexpr const char* kClearYes = "Image2";
inline constexpr const char* kClearNo = "Image3";
// Top of both labels of each row, row 1 first, evenly spaced.
inline constexpr int kFirstRowTop = 108, kRowStep = 36;
inline constexpr std::array<int, kRows> kRowTops = [] {
  std::array<int, kRows> tops{};
  for (int row = 0; row < kRows; ++row) tops[static_cast<std::size_t>(row)] = kFirstRowTop + row * kRowStep;
  return tops;
}();
inline constexpr int kLabelHeight = 16;
// Each row's stripe, its number badge at the left end, then the name and the amount.
inline constexpr int kStripeLeft = 170, kStripeRight = 448;
inline constexpr int kNameLeft = kStripeLeft + 38;
// The amounts are right-aligned in boxes that end at these edges (rows 1-4, then 5-10), and
// grow to the left; the name takes the room up to the amount's box.
inline constexpr int kAmountWidth = 66;
inline constexpr int amount_right(int row) { return row <= 4 ? kStripeRight - 8 : kStripeRight - 9; }
inline constexpr int kNameWidth = amount_right(1) - kAmountWidth - 4 - kNameLeft;
inline constexpr TextFit kNameFit{kNameSizes, 1};

// The panel stands clear of the screen's edges: its question on top, what clearing means under
// it, and yes and no side by side at the foot.
inline constexpr Rect kPanelRect{464, 250, 168, 214};
inline constexpr Rect kPanelQuestion = inside(kPanelRect, {10, 10, 148, 56});
inline constexpr Rect kPanelNote = inside(kPanelRect, {10, 70, 148, 40});
inline constexpr Rect kYes = inside(kPanelRect, {8, 130, 72, 66});
inline constexpr Rect kNo = inside(kPanelRect, {88, 130, 72, 66});

inline std::string name_label(int row) { return "Label" + std::to_string(2 * row - 1); }
inline std::string amount_label(int row) { return "Label" + std::to_string(2 * row); }

// Keys beside the mouse, each pressing its control.
inline constexpr std::array<KeyBinding, 3> kKeys{{
    {KeyCode::Enter, 0, "ENTRAR"},
    {KeyCode::Letter, 'Y', kClearYes},
    {KeyCode::Letter, 'N', kClearNo},
}};

inline std::vector<Control> controls() {
  std::vector<Control> table;
  const Font font{"Arial", 9.75, true};
  for (int row = 1; row <= kRows; ++row) {
    const int top = kRowTops[row - 1];
    table.push_back(Control{.kind = ControlKind::Label,
                            .name = name_label(row),
                            .rect = {kNameLeft, top, kNameWidth, kLabelHeight},
                            .visible = false,
                            .click_through = true,
                            .font = font,
                            .fore = {0, 0, 255},
                            .wrap = false,
                            .fit = kNameFit});
    table.push_back(Control{.kind = ControlKind::Label,
                            .name = amount_label(row),
                            .rect = {amount_right(row) - kAmountWidth, top, kAmountWidth, kLabelHeight},
                            .visible = false,
                            .click_through = true,
                            .font = font,
                            .fore = {128, 0, 128},
                            .align = Align::Right,
                            .wrap = false});
  }
  // The start button lies over the corner of the clear button's picture.
  table.push_back(Control{.kind = ControlKind::Picture,
                          .name = kClearButton,
                          .rect = {473, 298, 94, 83},
                          .hand = true,
                          .picture = std::string(kClear)});
  table.push_back(Control{.kind = ControlKind::Picture,
                          .name = "ENTRAR",
                          .rect = {537, 377, 85, 75},
                          .hand = true,
                          .picture = std::string(kStart)});
  table.push_back(Control{.kind = ControlKind::FxImage,
                          .name = "FXImage2",
                          .rect = {537, 377, 85, 75},
                          .visible = false,
                          .click_through = true,
                          .effect = 12});
  table.push_back(Control{.kind = ControlKind::PictureBox,
                          .name = kClearPanel,
                          .rect = kPanelRect,
                          .visible = false,
                          .picture = std::string(kPanel)});
  table.push_back(
      Control{.kind = ControlKind::Picture, .name = kClearYes, .rect = kYes, .visible = false, .hand = true});
  table.push_back(Control{.kind = ControlKind::Picture, .name = kClearNo, .rect = kNo, .visible = false, .hand = true});
  return table;
}

// Where the focus stops, in order: start, clear, and the clear panel's yes and no.
inline constexpr std::array<FocusEntry, 4> kFocus{{{"ENTRAR"}, {kClearButton}, {kClearYes}, {kClearNo}}};

}  // namespace ql::layout::placar
