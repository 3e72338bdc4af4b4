#include "bank/ladder.h"

#include <cmath>

#include "shell/scheduler.h"

namespace ql {

std::string amount_text(double amount, Digits grouping) {
  const std::string digits = std::to_string(std::llround(amount));
  if (grouping == Digits::plain) return digits;
  std::string out;
  const std::size_t sign = digits.front() == '-' ? 1 : 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > sign && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

const LadderEntry* ladder_entry(int level) {
  if (level < 1 || level > static_cast<int>(kLadder.size())) return nullptr;
  return &kLadder[static_cast<std::size_t>(level - 1)];
}

bool apply_ladder_entry(Module1& m, Control& marker, const Clock& clock, const PlayVoice& play_voice) {
  const LadderEntry* entry = ladder_entry(m.climb.level);
  if (entry == nullptr) return false;
  const bool after_skip = m.climb.status_mark == QuestionOutcome::skipped;
  m.climb.prize_stop = entry->stop;
  m.climb.prize_wrong = entry->wrong;
  m.climb.prize_right = entry->right;
  marker.rect.x = entry->marker_left;
  marker.rect.y = entry->marker_top;
  marker.visible = true;
  if (sounds_on(m) && play_voice) play_voice(std::string(after_skip ? entry->voice_after_skip : entry->voice));
  take_stamp(m, clock);
  m.step_delay = after_skip ? entry->wait_after_skip : entry->wait;
  return true;
}

}  // namespace ql
