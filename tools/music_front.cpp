// The front screens' music: the menu's theme, the opening video's title music and the key tick
// of the name entry.
#include "music.h"

#include <array>

#include "instruments.h"

namespace qltools::music {

using synth::midi;
using synth::Track;

namespace {

// A bright four-bar tune over I - vi - IV - V, with plucked chords, bass and a light beat.
void theme_bars(Track& t, double start, double beat, double root, double gain) {
  struct Bar {
    double chord_root;
    std::array<double, 3> chord;
    std::array<double, 8> tune;  // eighth notes, relative to root; -99 rests
  };
  const std::array<Bar, 4> bars{{
      {0, {0, 4, 7}, {7, 9, 7, 4, 7, -99, 12, 11}},
      {9, {-3, 0, 4}, {9, -99, 9, 7, 4, 7, 9, -99}},
      {5, {-7, -3, 0}, {5, 9, 12, 9, 5, -99, 7, 9}},
      {7, {-5, -1, 2}, {11, -99, 14, 12, 11, 9, 7, -99}},
  }};
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    const double b0 = start + 4 * beat * static_cast<double>(b);
    for (int k = 0; k < 8; ++k) {
      if (bar.tune[static_cast<std::size_t>(k)] < -50) continue;
      synth::note(t, brass(), b0 + k * beat / 2, beat * 0.42, midi(root + 12 + bar.tune[static_cast<std::size_t>(k)]),
                  0.16 * gain);
    }
    std::vector<double> notes;
    for (double n : bar.chord) notes.push_back(root + n);
    synth::chord(t, strings(), b0, 4 * beat, notes, 0.06 * gain);
    for (int k = 0; k < 4; ++k) {
      synth::note(t, bass(), b0 + k * beat, 0.5 * beat, midi(root - 24 + bar.chord_root), 0.26 * gain);
      synth::chord(t, pluck(), b0 + (k + 0.5) * beat, 0.25 * beat, notes, 0.05 * gain);
      tick(t, b0 + k * beat + beat / 2, 0.2 * gain, k % 2 == 1);
    }
    timpani_hit(t, b0, root - 24 + bar.chord_root, 0.35 * gain);
  }
}

}  // namespace

PcmSound menu_theme() {
  constexpr double beat = 0.42, root = 67;
  Track t(kRate, 16 * beat + 2.5);
  theme_bars(t, 0.0, beat, root, 1.0);
  synth::chord(t, brass(), 16 * beat, 1.6, {root, root + 4, root + 7, root + 12}, 0.14);
  cymbal(t, 16 * beat, 0.12, 0.8);
  synth::reverb(t, 0.6, 0.4, 0.2);
  synth::fade_out(t, 0.8);
  return synth::to_pcm(t, 0.8);
}

PcmSound opening_music() {
  constexpr double beat = 0.45, root = 67;
  Track t(kRate, 15.0);
  // A drum roll that swells into the call, the tune twice, and the final chord.
  for (int k = 0; k < 20; ++k) timpani_hit(t, k * 0.05, 43, 0.06 + 0.02 * k);
  const double after_call = fanfare_call(t, 1.0, root, 1.2);
  theme_bars(t, after_call, beat, root, 0.9);
  const double end = after_call + 16 * beat;
  synth::chord(t, brass(), end, 2.2, {root, root + 4, root + 7, root + 12}, 0.16);
  synth::chord(t, strings(), end, 2.2, {root - 12, root - 5, root + 4, root + 16}, 0.08);
  timpani_hit(t, end, root - 24, 0.7);
  cymbal(t, end, 0.18, 1.2);
  synth::reverb(t, 0.65, 0.4, 0.22);
  synth::fade_out(t, 1.2);
  return synth::to_pcm(t, 0.85);
}

PcmSound key_tick() {
  Track t(kRate, 0.05);
  tick(t, 0.0, 0.9, true);
  synth::fade_out(t, 0.01);
  return synth::to_pcm(t, 0.6);
}

}  // namespace qltools::music
