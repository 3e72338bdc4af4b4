// FUNDOBLK: the black backdrop that stays open for the whole run. Its first activation runs
// the start-up sequence: defaults, the two stores, the settings, and the opening screen.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/store.h"
#include "platform/store_layout.h"
#include "shell/screen.h"
#include "shell/screen_names.h"
#include "shell/settings.h"

namespace ql {

// A fault that stops the program with a plain message (an unusable question bank): what is
// wrong, which file, what to do. Lines are as long as the sentences; wrap_message fits them to
// a message box.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message of a question bank the game cannot play with.
FatalError unusable_bank(const std::filesystem::path& file, const std::string& problem);

// The text with every line broken at blanks to at most `columns` letters; a word longer than a
// line (a path) is broken after a '/' where it can be, else where it must.
std::string wrap_message(std::string_view text, std::size_t columns);

// Makes PARAM.OCX whole with the layout's tables. It is built beside the target and renamed over
// it, so an interruption leaves either no file or a whole one.
void create_param_store(const std::filesystem::path& file, const StoreLayout& layout);

// PARAM.OCX ready for the run: a missing or empty file (no byte, or no table) is made whole, any
// other is made current with the layout (make_current), keeping all it holds. A file that is not
// a database, or cannot be made current, is refused (StoreError) and left as it is. A file that
// cannot be written is refused too, unless `cannot_write` is given: it is then opened as it is
// and `cannot_write` says why.
std::unique_ptr<Store> open_param_store(const std::filesystem::path& file, const StoreLayout& layout,
                                        std::string* cannot_write = nullptr);

struct StartupOptions {
  std::filesystem::path game_dir;  // app_path
  ScreenName first_screen = kFirstScreen;
  // Checks the question bank, opened read-only, beyond its tables; throws std::runtime_error
  // with a plain message for a bank the game cannot play.
  std::function<void(Store&)> check_bank;
  std::filesystem::path store_dir;  // where VESKAR.OCX and PARAM.OCX are; empty: the game folder
  // The settings asked for on the command line: over what PARAM.OCX holds, and kept in it.
  SettingsChange asked_settings;
  // Runs once the stores are open and the settings read, before any other screen shows: puts the
  // chosen question pack in the place of the game's own questions.
  std::function<void()> open_pack;
  // What the two stores hold in this version; each store is made current with its layout.
  const StoreLayout* param_layout = nullptr;
  const StoreLayout* bank_layout = nullptr;
};

class FUNDOBLK final : public Screen {
 public:
  FUNDOBLK(Context& ctx, StartupOptions options);
  void on_activate() override;
  bool is_page() const override { return false; }

 private:
  void start_up();
  void open_stores();
  void read_settings();
  void keep_asked_settings();
  StartupOptions options_;
};

}  // namespace ql
