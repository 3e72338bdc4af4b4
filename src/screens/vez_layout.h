// VEZ: the turn banner of a party. On the drawn background: the words "YOUR TURN", the player's
// name in their colour on a band of it, where their climb stands, every player's winnings so far,
// the play button, the end-party button, and the question whether to end the party.
#pragma once

#include <array>
#include <string>

#include "screens/layout.h"
#include "shell/party.h"

namespace ql::layout::vez {

inline constexpr std::string_view kBackground = "\\img\\vez.jpg";
// The question whether to end the party: a panel with the faces of its two answers, whose words
// the screen writes over them.
inline constexpr std::string_view kAskPanel = "\\img\\vez_fim.jpg";
inline constexpr std::string_view kJingle = "\\sons\\VEZ.wav";
// The banner goes on to the prize announcement by itself after this wait (whole seconds).
inline constexpr int16_t kShowSeconds = 4;

inline constexpr Rect kBanner{40, 96, 560, 164};  // the panel of the turn: words, band, name, climb
inline constexpr Rect kTurnWords{60, 106, 520, 30};
inline constexpr Rect kBand{40, 144, 560, 6};  // the player's colour above and below the name
inline constexpr Rect kBandBelow{40, 212, 560, 6};
inline constexpr Rect kName{60, 152, 520, 58};
inline constexpr Rect kClimb{60, 226, 520, 24};
inline constexpr Rect kStandings{150, 272, 340, 100};  // a line per player
inline constexpr int kStandingTop = 278, kStandingStep = 23, kStandingHeight = 20;
inline constexpr Rect kPlay{350, 392, 130, 48};  // the buttons, drawn on the background
inline constexpr Rect kEnd{160, 392, 130, 48};
// The question whether to end the party, over the standings, with its two answers.
inline constexpr Rect kAsk{100, 270, 440, 110};
inline constexpr Rect kAskText{112, 278, 416, 50};
inline constexpr Rect kYes{170, 334, 120, 36};
inline constexpr Rect kNo{350, 334, 120, 36};
inline constexpr int kAnswerWordsHeight = 22;  // a line of the answers' words

inline constexpr Rect standing(int i) {
  return {kStandings.x, kStandingTop + i * kStandingStep, kStandings.w, kStandingHeight};
}

// Keys beside the mouse; Esc and N answer "no" while the question shows, Esc asks it otherwise.
inline constexpr std::array<KeyBinding, 5> kKeys{{
    {KeyCode::Enter, 0, "SEGUIR", -1, Word::key_play},
    {KeyCode::Letter, 'Y', "SIM", -1, Word::key_yes},
    {KeyCode::Letter, 'N', "NAO", -1, Word::key_no},
    {KeyCode::Escape, 0, "NAO", -1, Word::key_no},
    {KeyCode::Escape, 0, "ENCERRAR", -1, Word::key_end_party},
}};

inline std::vector<Control> controls(const Language& words = kEnglish) {
  const auto label = [](std::string name, int index, Rect r, Font f, Color fore, bool visible = true) {
    return Control{.kind = ControlKind::Label,
                   .name = std::move(name),
                   .index = index,
                   .rect = r,
                   .visible = visible,
                   .click_through = true,
                   .font = std::move(f),
                   .fore = fore,
                   .align = Align::Center,
                   .wrap = false};
  };
  const auto band = [](std::string name, Rect r) {
    return Control{
        .kind = ControlKind::Label, .name = std::move(name), .rect = r, .click_through = true, .transparent = false};
  };
  // An answer: its click zone over its face in the panel, and its words centred on the face.
  const auto answer = [](std::string name, Rect r) {
    return Control{.kind = ControlKind::Picture, .name = std::move(name), .rect = r, .visible = false, .hand = true};
  };
  const auto answer_words = [](std::string name, Rect r, std::string caption) {
    return Control{.kind = ControlKind::Label,
                   .name = std::move(name),
                   .rect = {r.x, r.y + (r.h - kAnswerWordsHeight) / 2, r.w, kAnswerWordsHeight},
                   .visible = false,
                   .click_through = true,
                   .caption = std::move(caption),
                   .font = {"Comic Sans MS", 14, true},
                   .fore = colors::kWhite,
                   .align = Align::Center,
                   .wrap = false};
  };
  std::vector<Control> table{
      label("PALAVRAS", -1, kTurnWords, {"Comic Sans MS", 16, true}, {255, 246, 220}),
      band("FAIXA", kBand),
      band("FAIXA2", kBandBelow),
      label("JOGADOR", -1, kName, {"Comic Sans MS", 30, true}, colors::kWhite),
      label("SUBIDA", -1, kClimb, {"Arial", 12, true}, {255, 230, 120}),
  };
  for (int i = 0; i < static_cast<int>(kPartyMax); ++i)
    table.push_back(label("POSICAO", i, standing(i), {"Arial", 11, true}, colors::kWhite, false));
  table.push_back(zone("SEGUIR", kPlay));
  table.push_back(zone("ENCERRAR", kEnd));
  table.push_back(Control{.kind = ControlKind::Picture,
                          .name = "CAIXA",
                          .rect = kAsk,
                          .visible = false,
                          .picture = std::string(kAskPanel)});
  table.push_back(Control{.kind = ControlKind::Label,
                          .name = "PERGUNTA",
                          .rect = kAskText,
                          .visible = false,
                          .click_through = true,
                          .caption = std::string(words(Word::end_party_asked)),
                          .font = {"Arial", 12, true},
                          .fore = {255, 240, 168},
                          .align = Align::Center});
  table.push_back(answer("SIM", kYes));
  table.push_back(answer("NAO", kNo));
  table.push_back(answer_words("SIM_TEXTO", kYes, std::string(words(Word::end_party_yes))));
  table.push_back(answer_words("NAO_TEXTO", kNo, std::string(words(Word::end_party_no))));
  return table;
}

// Where the focus stops: play, end the party, and the question's answers while it shows.
inline constexpr std::array<FocusEntry, 4> kFocus{{{"SEGUIR"}, {"ENCERRAR"}, {"NAO"}, {"SIM"}}};

}  // namespace ql::layout::vez
