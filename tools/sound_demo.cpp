// Makes the round's sounds and the closing video in the folder given, then lists what was written
// and decodes the video back as a check.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "drawing.h"
#include "sounds.h"
#include "video.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  try {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    const auto t0 = Clock::now();
    qltools::make_round_sounds(dir);
    const auto t1 = Clock::now();
    qltools::make_closing_video(dir);
    const auto t2 = Clock::now();

    std::uintmax_t total = 0;
    for (const auto& f : qltools::round_sound_files()) {
      const auto size = std::filesystem::file_size(dir / f.path);
      total += size;
      std::printf("%10ju  %s\n", size, f.path.c_str());
    }
    const auto video = dir / "videos" / "encerra.avi";
    const auto video_size = std::filesystem::file_size(video);
    total += video_size;
    std::printf("%10ju  videos/encerra.avi\n%10ju  total\n", video_size, total);

    const qltools::MediaProbe p = qltools::probe_media(video);
    std::printf("encerra.avi: %s, video %s %dx%d @ %.2f fps, %d frames; audio %s %d Hz x%d, %jd samples; %.2f s\n",
                p.container.c_str(), p.video_codec.c_str(), p.width, p.height, p.frame_rate, p.video_frames,
                p.audio_codec.c_str(), p.audio_rate, p.audio_channels, static_cast<std::intmax_t>(p.audio_samples),
                p.duration);
    std::printf("sounds %.2f s, video %.2f s, total %.2f s\n", seconds(t1 - t0), seconds(t2 - t1), seconds(t2 - t0));
    qltools::release_drawing_caches();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sound_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
