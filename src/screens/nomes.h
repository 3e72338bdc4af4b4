// NOMES: the name entry that opens every game (in a party, that takes the players' names). It resets the game, takes
// the player's name from the keyboard or the row of letters on screen (A to Z, at most 16) into a field with a blinking
// caret, and leads on to the scoreboard (ENTRAR), back to the menu (VOLTAR) or to the farewell (SAIR).
#pragma once

#include "shell/screen.h"

namespace ql {

class NOMES final : public Screen {
 public:
  static constexpr int64_t kCaretPaceMs = 500;  // one half of the caret's blink

  explicit NOMES(Context& ctx);
  void on_activate() override;
  void on_key(const Input& in) override;
  void on_click(Control& c) override;
  std::span<const KeyBinding> keys() const override;
  std::span<const FocusEntry> focus_order() const override;
  void on_timer(Timer& t) override;
  std::optional<int64_t> next_wake() const override;
  std::vector<std::string> pictures_used() const override;
  bool takes_letters() const override { return true; }  // the letters of the name

  static const std::array<Step<NOMES>, 4> kSteps;

 private:
  void blink_caret();
  // A party's entry: Enter adds the name typed, or starts the party once the field is empty.
  void enter_party_name();
  void show_party_names(std::string_view problem = {});
  void clear_field();
  bool field_holds_a_name() const;
  bool entering() const;  // ENTRAR pressed: the name is on its way to the scoreboard
  void step_entrar();
  void step_voltar();
  void step_sair();
  void step_wait();

  Timer timergeral_;  // TIMERGERAL
  int64_t next_caret_ms_ = 0;
};

}  // namespace ql
