#include "help_effects.h"

#include <cmath>
#include <cstdint>

#include "music.h"
#include "synth.h"

namespace qltools::music {

using synth::midi;
using synth::Noise;
using synth::Track;
using synth::Voice;
using synth::Wave;

PcmSound skip_swoosh() {
  Track t(kRate, 0.9);
  // Air rushing past: three noise bands, each brighter and later than the last.
  synth::noise(t, Noise{0.12, 0.12, 0.12, 1200, 200}, 0.0, 0.35, 41);
  synth::noise(t, Noise{0.10, 0.10, 0.10, 3500, 900}, 0.08, 0.3, 42);
  synth::noise(t, Noise{0.08, 0.08, 0.10, 8000, 2500}, 0.16, 0.25, 43);
  // The "whoop": a tone that slides up an octave and a half.
  Voice whoop;
  whoop.wave = Wave::Triangle;
  whoop.env = {0.02, 0.15, 0.6, 0.2};
  whoop.glide_ratio = 0.35;
  whoop.glide_time = 0.12;
  whoop.vibrato_hz = 7;
  whoop.vibrato_cents = 25;
  synth::note(t, whoop, 0.05, 0.3, midi(79), 0.45);
  synth::bell(t, 0.34, midi(91), 0.25, 0.25);
  synth::reverb(t, 0.5, 0.5, 0.2);
  synth::fade_out(t, 0.15);
  return synth::to_pcm(t, 0.8);
}

PcmSound audience_vote() {
  Track t(kRate, 2.4);
  // The crowd: low noise whose loudness wavers, as many voices at once.
  for (int i = 0; i < 12; ++i) {
    const double at = i * 0.15;
    const double swell = 0.12 + 0.06 * std::sin(i * 1.7);
    synth::noise(t, Noise{0.08, 0.1, 0.12, 700.0 + 60.0 * (i % 4), 150}, at, swell,
                 static_cast<std::uint32_t>(100 + i));
  }
  // A snare roll that quickens.
  double at = 0.0;
  for (int i = 0; at < 1.8; ++i) {
    synth::noise(t, Noise{0.001, 0.004, 0.03, 6000, 1200}, at, 0.18 + 0.1 * at, static_cast<std::uint32_t>(200 + i));
    at += 0.07 - 0.025 * at / 1.8;
  }
  // The result is in.
  synth::bell(t, 1.85, midi(84), 0.5, 0.35);
  synth::bell(t, 1.85, midi(91), 0.3, 0.3);
  synth::reverb(t, 0.6, 0.45, 0.22);
  synth::fade_out(t, 0.2);
  return synth::to_pcm(t, 0.85);
}

}  // namespace qltools::music
