// The game's screens by name, as constants the compiler checks: a screen is shown, handed over
// to and registered only through these (the glossary in screens/registry.cpp says what each
// is). Tests may name stand-ins of their own with ScreenName{"..."}.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ql {

class ScreenName {
 public:
  explicit constexpr ScreenName(std::string_view text) : text_(text) {}
  constexpr std::string_view text() const { return text_; }
  constexpr bool operator==(const ScreenName&) const = default;

 private:
  std::string_view text_;
};

namespace screen {
inline constexpr ScreenName FUNDOBLK{"FUNDOBLK"};
inline constexpr ScreenName APRES{"APRES"};
inline constexpr ScreenName TELAPRI{"TELAPRI"};
inline constexpr ScreenName TREGRAS{"TREGRAS"};
inline constexpr ScreenName NOMES{"NOMES"};
inline constexpr ScreenName PLACAR{"PLACAR"};
inline constexpr ScreenName ESTAT{"ESTAT"};
inline constexpr ScreenName VALENDO{"VALENDO"};
inline constexpr ScreenName TJOGO{"TJOGO"};
inline constexpr ScreenName QTGANHOU{"QTGANHOU"};
inline constexpr ScreenName FRMFIM{"FRMFIM"};
inline constexpr ScreenName VEZ{"VEZ"};
inline constexpr ScreenName FESTA{"FESTA"};

// Every constant above; the registry registers each, which registry_test checks.
inline constexpr std::array kAll{FUNDOBLK, APRES, TELAPRI,  TREGRAS, NOMES, PLACAR, ESTAT,
                                 VALENDO,  TJOGO, QTGANHOU, FRMFIM,  VEZ,   FESTA};
}  // namespace screen

// What the start-up shows first: the opening video.
inline constexpr ScreenName kFirstScreen = screen::APRES;

// What happens next once a question or a climb is over, as the shell and game layers decide
// it; the screens layer says which screen each is (kNextScreens in screens/registry.cpp).
enum class Next { stake, turn, menu, party_table };
inline constexpr std::size_t kNextCount = 4;

struct NextScreen {
  Next next;
  ScreenName screen;
};

}  // namespace ql
