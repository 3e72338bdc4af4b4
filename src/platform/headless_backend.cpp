#include "platform/headless_backend.h"

namespace ql {

void HeadlessBackend::record(std::string kind, std::string target, const MediaFile& media) {
  calls_.push_back(MediaCall{clock_.monotonic_ms(), std::move(kind), std::move(target), media.name, media.playable(),
                             media.spoken != nullptr, media.words});
}

int HeadlessBackend::open_player(std::string_view player_name) {
  for (std::size_t i = 0; i < channel_names_.size(); ++i) {
    if (channel_names_[i].empty()) {
      channel_names_[i] = player_name;
      channel_playing_[i].clear();
      return static_cast<int>(i);
    }
  }
  channel_names_.emplace_back(player_name);
  channel_playing_.emplace_back();
  return static_cast<int>(channel_names_.size() - 1);
}

void HeadlessBackend::close_player(int channel) {
  if (channel < 0 || channel >= static_cast<int>(channel_names_.size())) return;
  channel_names_[channel].clear();
  channel_playing_[channel].clear();
}

void HeadlessBackend::play(int channel, const MediaFile& media) {
  const bool open = channel >= 0 && channel < static_cast<int>(channel_names_.size());
  record("play", open ? channel_names_[channel] : std::string("?"), media);
  if (open) channel_playing_[channel] = media.playable() ? media.name : std::string();
}

const std::string& HeadlessBackend::playing(int channel) const {
  static const std::string none;
  if (channel < 0 || channel >= static_cast<int>(channel_playing_.size())) return none;
  return channel_playing_[channel];
}

bool HeadlessBackend::sound_call(const MediaFile& media) {
  record("sound", "", media);
  return media.file.has_value();
}

void HeadlessBackend::video_open(const MediaFile& media) {
  record("video open", "", media);
  video_open_ = true;
  video_playing_ = false;
}

void HeadlessBackend::video_play() {
  record("video play", "", MediaFile{});
  video_playing_ = video_open_;
}

void HeadlessBackend::video_close() {
  if (!video_open_) return;
  record("video close", "", MediaFile{});
  video_open_ = false;
  video_playing_ = false;
}

void HeadlessBackend::record(std::string kind, const Control& control, const MediaFile& media) {
  std::string target = control.name;
  if (control.index >= 0) target += "(" + std::to_string(control.index) + ")";
  record(std::move(kind), std::move(target), media);
}

void HeadlessBackend::picture_loaded(const Control& control, const MediaFile& media) {
  record("picture", control, media);
}

void HeadlessBackend::prepare_label(const Control& control) {
  record("prepare label", control, MediaFile{control.caption, {}});
}

void HeadlessBackend::present(const View* view) {
  presented_.clear();
  if (view && view->controls)
    for (const Control& c : *view->controls)
      if (c.visible) presented_.push_back(c.name);
}

std::optional<Input> HeadlessBackend::wait_input(int) {
  if (inputs_.empty()) return std::nullopt;
  Input in = inputs_.front();
  inputs_.pop_front();
  return in;
}

}  // namespace ql
