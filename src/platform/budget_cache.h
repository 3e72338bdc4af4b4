// A cache of drawn things (textures) held within a budget of bytes. Over the budget, the things
// used longest ago go first; those used since the latest frame began (on screen, or just
// prepared for the screen that comes) always stay, even past the budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace ql {

template <typename Value>
class BudgetCache {
 public:
  explicit BudgetCache(std::size_t budget_bytes) : budget_(budget_bytes) {}

  // The value kept under `key`, now the latest used; null when there is none.
  Value* find(const std::string& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = ++uses_;
    return &it->second.value;
  }

  // Keeps `value`, which holds `bytes`, then drops what the budget no longer holds. The
  // reference stays good until the entry itself is dropped.
  Value& add(const std::string& key, Value value, std::size_t bytes) {
    if (const auto old = entries_.find(key); old != entries_.end()) {
      total_ -= old->second.bytes;
      entries_.erase(old);
    }
    const auto it = entries_.emplace(key, Entry{std::move(value), bytes, ++uses_}).first;
    total_ += bytes;
    while (total_ > budget_ && drop_oldest()) {
    }
    return it->second.value;
  }

  // A frame begins: what it uses stays.
  void new_frame() { frame_start_ = uses_ + 1; }
  void clear() {
    entries_.clear();
    total_ = 0;
  }
  std::size_t bytes() const { return total_; }

 private:
  struct Entry {
    Value value;
    std::size_t bytes = 0;
    uint64_t used = 0;  // when it was last used, in uses_
  };

  bool drop_oldest() {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.bytes > 0 && it->second.used < frame_start_ &&
          (oldest == entries_.end() || it->second.used < oldest->second.used))
        oldest = it;
    }
    if (oldest == entries_.end()) return false;
    total_ -= oldest->second.bytes;
    entries_.erase(oldest);
    return true;
  }

  std::unordered_map<std::string, Entry> entries_;
  std::size_t budget_;
  std::size_t total_ = 0;
  uint64_t uses_ = 0;
  uint64_t frame_start_ = 0;
};

}  // namespace ql
