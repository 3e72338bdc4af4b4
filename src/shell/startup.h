// FUNDOBLK: the black backdrop that stays open for the whole run. Its first activation runs
// the start-up sequence: defaults, the two stores, the settings, and the opening screen.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "shell/screen.h"

namespace ql {

// A fault that stops the program with a plain message (an unusable question bank).
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int16_t kDefaultButtonEffect = 86;

// Makes PARAM.OCX with its default tables: PARAMETROS (SOM 0, EFEITO_BOTOES 86) and an empty PLACAR.
void create_param_store(const std::filesystem::path& file);

struct StartupOptions {
  std::filesystem::path game_dir;  // app_path
  std::string first_screen = "APRES";
  // Checks the opened question bank beyond its tables (classes with questions); throws
  // std::runtime_error with a plain message for a bank the game cannot play.
  std::function<void(Store&)> check_bank;
  std::filesystem::path store_dir;  // where VESKAR.OCX and PARAM.OCX are; empty: the game folder
};

class FUNDOBLK final : public Screen {
 public:
  FUNDOBLK(Context& ctx, StartupOptions options);
  void on_activate() override;

 private:
  void start_up();
  void open_stores();
  void read_settings();
  StartupOptions options_;
};

}  // namespace ql
