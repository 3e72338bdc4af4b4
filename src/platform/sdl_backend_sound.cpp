// Sound channels and the video player of the SDL backend.
#include "platform/sdl_backend.h"

#include <algorithm>
#include <utility>

#include "platform/report.h"

namespace ql {

namespace {

// The game's voices, music and effects are 22,050 Hz mono: mixing at their own rate keeps the
// decoded sounds four times smaller than CD quality would, with nothing lost.
constexpr int kMixRate = 22050;
constexpr int kMixChannels = 1;
constexpr int kMixBufferSamples = 1024;
// Above this many bytes of decoded sound (about 6 seconds), a sound is large.
constexpr uint32_t kLargeSoundBytes = 256 * 1024;
constexpr std::size_t kLargeSoundsKept = 3;
// A sound this long (the suspense music) plays from its file, as it goes: decoded whole it would
// take a second or more of decoding at a question's start, and 44 kB a second of memory.
constexpr double kStreamedSeconds = 20;
// Prepared sounds kept for the screen that will play them: a question's voice, and its music
// when it is short enough to be decoded.
constexpr std::size_t kAwaitedSoundsKept = 4;
// The device closes after this long with nothing sounding, and is looked at this often while
// something does.
constexpr uint64_t kQuietBeforeRestMs = 2000;
constexpr int kQuietLookMs = 1000;

}  // namespace

// The sound device: the system's, else SDL's silent "dummy" device, else no sound at all. It is
// opened for the first sound, not at start-up, and closed again after a quiet spell (see
// rest_quiet_audio): an open device mixes silence many times a second while a screen waits.
bool SdlBackend::audio_ready() {
  if (audio_open_) return true;
  if (audio_given_up_) return false;
  if (!audio_started_) {
    auto try_start = [] {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
      if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannels, kMixBufferSamples) == 0) return true;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    };
    audio_open_ = try_start();
    if (!audio_open_) {
      report_error(std::string("no sound device (") + SDL_GetError() + "); playing silently");
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      audio_open_ = try_start();
    }
    audio_started_ = audio_open_;
    audio_given_up_ = !audio_open_;
  } else {
    audio_open_ = Mix_OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannels, kMixBufferSamples) == 0;
    if (!audio_open_) {
      report_error(std::string("the sound device cannot be opened again (") + Mix_GetError() + "); playing silently");
      audio_given_up_ = true;
      return false;
    }
  }
  if (!audio_open_) return false;
  // Loaded sounds are in the device's format: should it come back in another one, they are
  // loaded anew.
  AudioFormat format{};
  Mix_QuerySpec(&format.rate, &format.format, &format.channels);
  if (format != audio_format_) {
    chunks_.clear();
    large_chunks_.clear();
    audio_format_ = format;
  }
  Mix_AllocateChannels(static_cast<int>(channel_used_.size()));
  Mix_Volume(video_channel_, muted_ ? 0 : MIX_MAX_VOLUME);  // a device opened anew is at full volume
  return true;
}

void SdlBackend::close_audio() {
  if (audio_open_) Mix_HaltMusic();
  spoken_chunks_.clear();
  stream_.reset();
  if (audio_open_) Mix_CloseAudio();
  audio_open_ = false;
  if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_started_ = false;
}

int SdlBackend::rest_quiet_audio() {
  if (!audio_open_) return -1;
  const uint64_t now = SDL_GetTicks64();
  if (video_ || Mix_Playing(-1) > 0 || Mix_PlayingMusic()) {
    quiet_since_ms_.reset();
    return kQuietLookMs;
  }
  if (!quiet_since_ms_) quiet_since_ms_ = now;
  const uint64_t quiet = now - *quiet_since_ms_;
  if (quiet < kQuietBeforeRestMs) return static_cast<int>(kQuietBeforeRestMs - quiet);
  stream_.reset();
  Mix_CloseAudio();
  audio_open_ = false;
  quiet_since_ms_.reset();
  return -1;
}

Mix_Chunk* SdlBackend::chunk_for(const std::filesystem::path& file, bool to_play) {
  const std::string key = file.string();
  const auto large = [&] {
    return std::find_if(large_chunks_.begin(), large_chunks_.end(), [&](const LargeSound& l) { return l.key == key; });
  };
  if (const auto it = chunks_.find(key); it != chunks_.end()) {
    // A large sound heard again is the latest one, and one that comes back; one prepared again
    // waits to be heard.
    if (const auto l = large(); l != large_chunks_.end()) {
      if (!to_play) {
        l->awaited = true;
      } else {
        l->heard_again = l->heard_again || !l->awaited;
        l->awaited = false;
        std::rotate(l, l + 1, large_chunks_.end());
      }
    }
    return it->second.get();
  }
  Owned<Mix_Chunk> chunk(Mix_LoadWAV(key.c_str()));
  if (!chunk) report_error("cannot play " + key + ": " + Mix_GetError());
  if (chunk && chunk->alen > kLargeSoundBytes) forget_large_sounds(key, !to_play);
  return chunks_.emplace(key, std::move(chunk)).first->second.get();
}

// Small sounds (clicks, jingles) stay loaded. Of the large ones (the suspense music, a spoken
// question) only the latest heard are kept, and none that still plays or was prepared and waits
// to play: the spoken questions of a long session would otherwise stay in memory one by one,
// hundreds of them. A sound heard only once (a question's voice) goes before one heard again (the
// music that comes back question after question), which would otherwise be decoded anew each
// time the question screen comes. Of the prepared sounds that never played (the game was left),
// only the latest few are held.
void SdlBackend::forget_large_sounds(const std::string& coming, bool awaited_coming) {
  large_chunks_.push_back({coming, false, awaited_coming});
  std::size_t awaited = 0;
  for (auto it = large_chunks_.rbegin(); it != large_chunks_.rend(); ++it)
    if (it->awaited && ++awaited > kAwaitedSoundsKept) it->awaited = false;
  auto playing = [this](const std::string& key) {
    const Mix_Chunk* chunk = chunks_[key].get();
    for (int c = 0; c < static_cast<int>(channel_used_.size()); ++c)
      if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
    return false;
  };
  for (const bool once_only : {true, false}) {
    for (auto it = large_chunks_.begin(); large_chunks_.size() > kLargeSoundsKept && it != large_chunks_.end() - 1;) {
      if ((once_only && it->heard_again) || it->awaited || playing(it->key)) {
        ++it;
        continue;
      }
      chunks_.erase(it->key);
      it = large_chunks_.erase(it);
    }
  }
}

namespace {

// The kind of sound is read from the file's first bytes: an .ogg may hold Opus.
Mix_Music* open_music(const std::string& file) {
  return Mix_LoadMUSType_RW(SDL_RWFromFile(file.c_str(), "rb"), MUS_NONE, SDL_TRUE);
}

}  // namespace

bool SdlBackend::long_sound(const std::string& file) {
  const auto known = long_sounds_.find(file);
  if (known != long_sounds_.end()) return known->second;
  // Known once: a short or unreadable sound is decoded (or said to be unreadable) from then on.
  Owned<Mix_Music> music(open_music(file));
  const bool is_long = music && Mix_MusicDuration(music.get()) >= kStreamedSeconds;
  long_sounds_.emplace(file, is_long);
  return is_long;
}

bool SdlBackend::stream(int channel, const std::string& file) {
  if (Mix_PlayingMusic() || !long_sound(file)) return false;
  Owned<Mix_Music> music(open_music(file));
  if (!music) return false;
  stream_.reset();
  if (Mix_PlayMusic(music.get(), 0) != 0) return false;
  stream_ = std::move(music);
  stream_channel_ = channel;
  return true;
}

void SdlBackend::halt(int channel) {
  std::erase_if(held_sounds_, [channel](const HeldSound& h) { return h.channel == channel; });
  if (audio_open_) {
    Mix_HaltChannel(channel);
    if (channel == stream_channel_ && Mix_PlayingMusic()) Mix_HaltMusic();
  }
  spoken_chunks_.erase(channel);
}

namespace {

// A spoken sound as a WAV file in memory, which the mixer converts to the device's format.
std::vector<uint8_t> wav_image(const SpokenSound& s) {
  const auto data_bytes = static_cast<uint32_t>(s.samples.size() * sizeof(int16_t));
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  const auto text = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  const auto le = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const auto rate = static_cast<uint32_t>(s.rate);
  text("RIFF"), le(36 + data_bytes, 4), text("WAVE");
  text("fmt "), le(16, 4), le(1, 2), le(1, 2), le(rate, 4), le(rate * 2, 4), le(2, 2), le(16, 2);
  text("data"), le(data_bytes, 4);
  for (const int16_t v : s.samples) le(static_cast<uint16_t>(v), 2);
  return out;
}

}  // namespace

void SdlBackend::play_spoken(int channel, const SpokenSound& sound) {
  const std::vector<uint8_t> wav = wav_image(sound);
  Owned<Mix_Chunk> chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
  if (!chunk) {
    report_error(std::string("cannot play a spoken sound: ") + Mix_GetError());
    return;
  }
  Mix_PlayChannel(channel, chunk.get(), 0);
  spoken_chunks_[channel] = std::move(chunk);
}

void SdlBackend::prepare_sound(const MediaFile& media) {
  if (media.file) to_prepare_.push_back({Preparation::Kind::Sound, *media.file, {}});
}

void SdlBackend::prepare_next() {
  if (to_prepare_.empty()) return;
  const Preparation next = std::move(to_prepare_.front());
  to_prepare_.pop_front();
  switch (next.kind) {
    case Preparation::Kind::Sound:
      // A long sound plays from its file when it comes: nothing to decode ahead.
      if (audio_ready() && !long_sound(next.file.string())) chunk_for(next.file, false);
      break;
    case Preparation::Kind::Picture:
      file_texture(next.file);
      break;
    case Preparation::Kind::Label:
      text_texture(next.label, label_style(next.label));
      break;
  }
}

int SdlBackend::open_player(std::string_view) {
  const auto free_slot = std::find(channel_used_.begin(), channel_used_.end(), false);
  const int channel = static_cast<int>(free_slot - channel_used_.begin());
  if (free_slot == channel_used_.end()) {
    channel_used_.push_back(true);
    if (audio_open_) Mix_AllocateChannels(static_cast<int>(channel_used_.size()));
  } else {
    *free_slot = true;
  }
  return channel;
}

void SdlBackend::close_player(int channel) {
  if (channel < 0 || channel >= static_cast<int>(channel_used_.size())) return;
  if (channel == sound_call_channel_ || channel == video_channel_) return;
  halt(channel);
  channel_used_[channel] = false;
}

void SdlBackend::play(int channel, const MediaFile& media) {
  if (channel < 0 || channel >= static_cast<int>(channel_used_.size())) return;
  halt(channel);
  if (media.playable() && holding_sounds_) {
    held_sounds_.push_back({channel, false, media});
    return;
  }
  if (!media.playable() || !audio_ready()) return;
  quiet_since_ms_.reset();
  if (media.spoken) return play_spoken(channel, *media.spoken);
  if (stream(channel, media.file->string())) return;
  if (Mix_Chunk* chunk = chunk_for(*media.file)) Mix_PlayChannel(channel, chunk, 0);
}

bool SdlBackend::sound_call(const MediaFile& media) {
  if (media.file && holding_sounds_) {
    halt(sound_call_channel_);
    held_sounds_.push_back({sound_call_channel_, true, media});
    return true;
  }
  if (!media.file || !audio_ready()) return false;
  quiet_since_ms_.reset();
  Mix_Chunk* chunk = chunk_for(*media.file);
  if (!chunk) return false;
  Mix_HaltChannel(sound_call_channel_);
  return Mix_PlayChannel(sound_call_channel_, chunk, 0) >= 0;
}

void SdlBackend::start_held_sounds() {
  for (const HeldSound& h : std::exchange(held_sounds_, {})) {
    if (h.call)
      sound_call(h.media);
    else
      play(h.channel, h.media);
  }
}

bool SdlBackend::is_playing(int channel) const {
  if (std::any_of(held_sounds_.begin(), held_sounds_.end(),
                  [channel](const HeldSound& h) { return h.channel == channel; }))
    return true;
  return audio_open_ && channel >= 0 && channel < static_cast<int>(channel_used_.size()) &&
         (Mix_Playing(channel) != 0 || (channel == stream_channel_ && Mix_PlayingMusic()));
}

void SdlBackend::video_open(const MediaFile& media) {
  video_close();
  video_ = std::make_unique<Video>();
  if (!media.file) return;
  std::optional<AudioTarget> target;
  if (audio_ready()) {
    int rate = 0, channels = 0;
    uint16_t format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS) target = AudioTarget{rate, channels};
  }
  if (!video_->decoder.open(*media.file, target)) {
    report_error("cannot play the video " + media.file->string() + ": " + video_->decoder.error());
    return;
  }
  video_->sound = video_->decoder.take_audio();
  if (!video_->sound.empty()) {
    video_->chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<uint8_t*>(video_->sound.data()),
                                          static_cast<uint32_t>(video_->sound.size() * sizeof(int16_t))));
  }
}

void SdlBackend::video_play() {
  if (!video_ || video_->playing) return;
  video_->playing = true;
  video_->started_ms = clock_.monotonic_ms();
  if (video_->chunk && audio_ready()) Mix_PlayChannel(video_channel_, video_->chunk.get(), 0);
  next_redraw_ms_ = video_->started_ms;
}

void SdlBackend::video_close() {
  if (!video_) return;
  if (audio_open_) Mix_HaltChannel(video_channel_);
  video_.reset();
}

void SdlBackend::update_video(int64_t now) {
  if (!video_ || !video_->playing) return;
  if (!video_->decoder.advance(now - video_->started_ms)) return;
  VideoDecoder& d = video_->decoder;
  int tw = 0, th = 0;
  if (video_->texture) SDL_QueryTexture(video_->texture.get(), nullptr, nullptr, &tw, &th);
  if (!video_->texture || tw != d.width() || th != d.height()) {
    video_->texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            d.width(), d.height()));
  }
  // The picture is converted straight into the texture: no copy of it is held on the side.
  void* pixels = nullptr;
  int pitch = 0;
  if (video_->texture && SDL_LockTexture(video_->texture.get(), nullptr, &pixels, &pitch) == 0) {
    d.picture_to(static_cast<uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(video_->texture.get());
  }
}

}  // namespace ql
