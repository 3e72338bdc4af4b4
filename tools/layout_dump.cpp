// layout_dump: prints every registered screen's control table, one control a line:
//   SCREEN CONTROL INDEX LEFT TOP WIDTH HEIGHT
// for scripts that click the real game (the end-to-end tests) without copying its rectangles.
#include <cstdio>
#include <filesystem>

#include "driver.h"

int main() {
  // The screens are only built, never shown: no game folder is needed.
  ql::Driver driver({.game_dir = std::filesystem::path()});
  for (const std::string& name : driver.frame().registered()) {
    const auto screen = driver.frame().build(name);
    for (const ql::Control& c : screen->controls)
      std::printf("%s %s %d %d %d %d %d\n", name.c_str(), c.name.c_str(), c.index, c.rect.x, c.rect.y, c.rect.w,
                  c.rect.h);
  }
  return 0;
}
