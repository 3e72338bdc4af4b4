// A backend with no display and no sound: it records every media call for tests and for
// running whole games without drawing.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"

namespace ql {

struct MediaCall {
  int64_t at_ms = 0;    // monotonic time of the call
  std::string kind;     // "play", "sound", "picture", "video open", "video play", "video close",
                        // "prepare sound", "prepare picture", "prepare label"
  std::string target;   // player, control ("Image1", "resposta(2)") or empty
  std::string name;     // the asset name as the game gave it; a label's caption
  bool found = false;   // the file exists, or the voice was spoken
  bool spoken = false;  // a voice the speech engine made, not a file
  std::string words;    // what that voice says
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(const Clock& clock) : clock_(clock) {}

  int open_player(std::string_view player_name) override;
  void close_player(int channel) override;
  void play(int channel, const MediaFile& media) override;
  bool sound_call(const MediaFile& media) override;
  void video_open(const MediaFile& media) override;
  void video_play() override;
  void video_close() override;
  void set_muted(bool muted) override { muted_ = muted; }
  void picture_loaded(const Control& control, const MediaFile& media) override;
  void prepare_sound(const MediaFile& media) override { record("prepare sound", "", media); }
  void prepare_picture(const MediaFile& media) override { record("prepare picture", "", media); }
  void prepare_label(const Control& control) override;
  void present(const View* view) override;
  std::optional<Input> wait_input(int timeout_ms) override;
  void set_hand_pointer(bool hand) override { hand_ = hand; }
  void fatal_message(const std::string& text) override { fatal_ = text; }

  // --- for tests
  void push_input(const Input& input) { inputs_.push_back(input); }
  const std::vector<MediaCall>& calls() const { return calls_; }
  void clear_calls() { calls_.clear(); }
  bool hand_pointer() const { return hand_; }
  const std::string& fatal() const { return fatal_; }
  bool video_open_now() const { return video_open_; }
  bool video_playing() const { return video_playing_; }
  bool muted() const { return muted_; }
  // The names of the visible controls drawn by the latest present, back to front.
  const std::vector<std::string>& presented() const { return presented_; }
  // The file each open channel plays now (empty when none).
  const std::string& playing(int channel) const;

 private:
  void record(std::string kind, std::string target, const MediaFile& media);
  void record(std::string kind, const Control& control, const MediaFile& media);

  const Clock& clock_;
  std::vector<MediaCall> calls_;
  std::vector<std::string> channel_names_;  // per channel; empty name: closed
  std::vector<std::string> channel_playing_;
  std::deque<Input> inputs_;
  bool hand_ = false;
  std::string fatal_;
  bool video_open_ = false;
  bool video_playing_ = false;
  bool muted_ = false;
  std::vector<std::string> presented_;
};

}  // namespace ql
