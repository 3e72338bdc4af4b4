#include "music.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "instruments.h"
#include "synth.h"

namespace qltools::music {

using synth::midi;
using synth::Track;
using synth::Voice;
using synth::Wave;

// ---- Suspense beds -----------------------------------------------------------------------------

namespace {

// Every bed is a whole number of bars lasting exactly 30 s; tails past the end are folded back.
struct Bed {
  double bpm;
  int bars;
  double beat() const { return 60.0 / bpm; }
  double bar(int n) const { return n * 4 * beat(); }
};

// Heartbeat over a deep drone, with a thin dissonant halo above.
void bed_heartbeat(Track& t, const Bed& b) {
  for (int k = 0; k < b.bars * 4; ++k) heartbeat(t, k * b.beat(), 0.7);
  const std::array<std::array<double, 2>, 4> halo{{{69, 70}, {68, 69}, {69, 70}, {70, 71}}};
  for (int k = 0; k < 4; ++k) {
    Voice v = soft_pad();
    v.wave = Wave::Sine;
    synth::chord(t, v, b.bar(2 * k), b.bar(2) - 1.0,
                 {halo[static_cast<std::size_t>(k)][0], halo[static_cast<std::size_t>(k)][1]}, 0.05);
  }
  synth::bell(t, b.bar(0) + 2 * b.beat(), midi(57), 0.08, 0.9);
  synth::bell(t, b.bar(4) + 2 * b.beat(), midi(56), 0.08, 0.9);
}

// A clock ticking over pulsing bass and trembling strings in D minor.
void bed_clock(Track& t, const Bed& b) {
  for (int k = 0; k < b.bars * 4; ++k) tick(t, k * b.beat(), 0.25, k % 2 == 0);
  const std::array<std::vector<double>, 5> pads{{{62, 65, 69}, {62, 65, 70}, {62, 67, 70}, {63, 67, 70}, {61, 64, 69}}};
  const std::array<double, 5> roots{38, 34, 43, 39, 45};
  for (std::size_t s = 0; s < 5; ++s) {
    const double s0 = b.bar(3 * static_cast<int>(s));
    Voice v = tremolo_strings();
    v.tremolo_hz = 6;
    v.tremolo_depth = 0.3;
    synth::chord(t, v, s0, b.bar(3) - 0.6, pads[s], 0.05);
    for (int e = 0; e < 24; ++e)
      synth::note(t, bass(), s0 + e * b.beat() / 2, 0.18, midi(roots[s]), e % 2 == 0 ? 0.22 : 0.14);
  }
}

// A restless plucked arpeggio in E minor over a low drone, kick on one and three.
void bed_ostinato(Track& t, const Bed& b) {
  const std::array<std::vector<double>, 12> chords{{{64, 67, 71},
                                                    {64, 67, 71},
                                                    {64, 67, 72},
                                                    {64, 67, 72},
                                                    {64, 69, 72},
                                                    {64, 69, 72},
                                                    {63, 66, 71},
                                                    {63, 66, 71},
                                                    {64, 67, 71},
                                                    {64, 67, 71},
                                                    {64, 67, 72},
                                                    {63, 66, 71}}};
  const std::array<int, 8> order{0, 1, 2, 1, 3, 2, 1, 2};  // 3 = the root an octave up
  const double step = b.beat() / 4;
  for (int bar = 0; bar < b.bars; ++bar) {
    const auto& c = chords[static_cast<std::size_t>(bar)];
    for (int k = 0; k < 16; ++k) {
      const int which = order[static_cast<std::size_t>(k % 8)];
      const double n = which == 3 ? c[0] + 12 : c[static_cast<std::size_t>(which)];
      synth::note(t, pluck(), b.bar(bar) + k * step, step * 0.8, midi(n - 12), k % 4 == 0 ? 0.16 : 0.11);
    }
    synth::note(t, thump(), b.bar(bar), 0.01, 50, 0.4);
    synth::note(t, thump(), b.bar(bar) + 2 * b.beat(), 0.01, 50, 0.3);
  }
}

// Trembling strings over a bass creeping up by semitones and back down, in C minor.
void bed_rising(Track& t, const Bed& b) {
  const std::array<double, 10> bass_line{36, 37, 38, 39, 40, 41, 40, 39, 38, 37};
  const std::array<double, 10> top{67, 68, 68, 69, 70, 71, 70, 69, 68, 67};
  for (int bar = 0; bar < b.bars; ++bar) {
    const auto i = static_cast<std::size_t>(bar);
    synth::chord(t, tremolo_strings(), b.bar(bar), b.bar(1) - 0.3, {60, 63, top[i]}, 0.045);
    Voice low = strings();
    low.cutoff_hz = 500;
    synth::note(t, low, b.bar(bar), b.bar(1) - 0.2, midi(bass_line[i]), 0.14);
    timpani_hit(t, b.bar(bar), bass_line[i], 0.3);
  }
  Voice high;
  high.env = {2.0, 0.5, 0.9, 2.0};
  high.vibrato_hz = 5;
  high.vibrato_cents = 10;
  synth::note(t, high, b.bar(4), b.bar(4) - 2.0, midi(84), 0.025);
}

// Low square pulse, soft drums and far-off bells a tritone apart, in F minor.
void bed_pulse(Track& t, const Bed& b) {
  const std::array<std::vector<double>, 4> pads{{{53, 56, 60}, {53, 56, 61}, {53, 58, 61}, {52, 55, 60}}};
  const std::array<int, 4> bars_per_pad{3, 2, 2, 2};
  int bar = 0;
  for (std::size_t p = 0; p < pads.size(); ++p) {
    synth::chord(t, soft_pad(), b.bar(bar), b.bar(bars_per_pad[p]) - 1.2, pads[p], 0.045);
    bar += bars_per_pad[p];
  }
  for (int k = 0; k < b.bars * 8; ++k)
    synth::note(t, pulse(), k * b.beat() / 2, 0.2, midi(41), k % 2 == 0 ? 0.2 : 0.12);
  Track bells(t.rate, t.seconds());
  for (int k = 0; k < b.bars; ++k) {
    timpani_hit(t, b.bar(k), k % 2 == 0 ? 41 : 36, 0.3);
    if (k % 2 == 1) synth::bell(bells, b.bar(k) + 2 * b.beat(), midi(k % 4 == 1 ? 71 : 77), 0.07, 0.5);
  }
  synth::echo(bells, 0.4, 0.45, 0.6);
  for (std::size_t i = 0; i < t.samples.size(); ++i) t.samples[i] += bells.samples[i];
}

// Wind, slow dissonant swells and a distant heartbeat.
void bed_ambience(Track& t, const Bed& b) {
  const std::array<std::vector<double>, 7> clusters{
      {{61, 62, 66}, {60, 61, 67}, {61, 63, 64}, {62, 63, 67}, {61, 62, 66}, {59, 60, 66}, {60, 61, 64}}};
  for (int bar = 0; bar < b.bars; ++bar) {
    const double b0 = b.bar(bar);
    synth::chord(t, soft_pad(), b0, b.bar(1) - 1.0, clusters[static_cast<std::size_t>(bar)], 0.04);
    synth::noise(t, {1.6, 1.0, 0.8, 700, 150}, b0 + 0.5, 0.12, 100u + static_cast<std::uint32_t>(bar));
    heartbeat(t, b0, 0.5);
    heartbeat(t, b0 + 2 * b.beat(), 0.35);
    if (bar % 3 == 1) synth::bell(t, b0 + 3 * b.beat(), midi(86 - bar), 0.03, 0.7);
  }
}

}  // namespace

PcmSound prize_jingle() {
  Track t(kRate, 2.6);
  fanfare_call(t, 0.02, 72, 1.1);
  synth::echo(t, 0.18, 0.3, 0.25);
  synth::reverb(t, 0.6, 0.4, 0.25);
  synth::fade_out(t, 0.15);
  return synth::to_pcm(t, 0.85);
}

PcmSound suspense(int n) {
  struct Recipe {
    Bed bed;
    void (*render)(Track&, const Bed&);
    // Drone under the bed: MIDI note, gain, cut-off range and sweeps per loop.
    double drone_note, drone_gain, lo, hi;
    int sweeps;
  };
  const std::array<Recipe, kSuspenseTracks> recipes{{
      {{64, 8}, bed_heartbeat, 33, 0.22, 120, 400, 2},
      {{120, 15}, bed_clock, 26, 0.12, 150, 300, 3},
      {{96, 12}, bed_ostinato, 28, 0.18, 100, 350, 1},
      {{80, 10}, bed_rising, 24, 0.12, 90, 250, 1},
      {{72, 9}, bed_pulse, 29, 0.14, 150, 450, 3},
      {{56, 7}, bed_ambience, 25, 0.3, 80, 600, 1},
  }};
  if (n < 1 || n > kSuspenseTracks) throw std::out_of_range("suspense: no track " + std::to_string(n));
  const Recipe& r = recipes[static_cast<std::size_t>(n - 1)];
  const double loop = r.bed.bar(r.bed.bars);
  Track t(kRate, loop + 5.0);
  r.render(t, r.bed);
  synth::reverb(t, 0.85, 0.5, 0.35);
  synth::fold_loop(t, loop);
  synth::drone(t, synth::Wave::Saw, midi(r.drone_note), r.drone_gain, r.lo, r.hi, r.sweeps);
  synth::drone(t, synth::Wave::Sine, midi(r.drone_note + 12), 0.5 * r.drone_gain, 20000, 20000, 1);
  return synth::to_pcm(t, 0.35);
}

PcmSound winners_theme() {
  Track t(kRate, 8.6);
  triumph(t, 0.0, 0.45, 72);
  synth::reverb(t, 0.7, 0.4, 0.25);
  synth::fade_out(t, 0.6);
  return synth::to_pcm(t, 0.85);
}

PcmSound turn_call() {
  Track t(kRate, 1.8);
  timpani_hit(t, 0.0, 43, 0.35);
  fanfare_call(t, 0.05, 65, 0.6);
  synth::reverb(t, 0.5, 0.35, 0.2);
  synth::fade_out(t, 0.2);
  return synth::to_pcm(t, 0.8);
}

PcmSound party_fanfare() {
  const double beat = 0.32;
  Track t(kRate, (12 + 3.5) * beat + 1.5);
  triumph(t, 0.0, beat, 67);
  synth::reverb(t, 0.7, 0.4, 0.25);
  synth::fade_out(t, 0.5);
  return synth::to_pcm(t, 0.85);
}

PcmSound wrong_answer() {
  Track t(kRate, 1.5);
  Voice low = brass();
  low.cutoff_hz = 300;
  low.cutoff_env_hz = 1200;
  low.vibrato_cents = 0;
  synth::chord(t, low, 0.0, 0.22, {48, 54, 60}, 0.2);
  Voice fall = low;
  fall.glide_ratio = 1.0;
  fall.env = {0.02, 0.4, 0.6, 0.5};
  synth::chord(t, fall, 0.32, 0.55, {47, 53, 59}, 0.2);
  Voice drop = low;
  drop.glide_ratio = 1.5;  // slides down into the last note
  drop.glide_time = 0.15;
  drop.env = {0.01, 0.3, 0.5, 0.4};
  synth::note(t, drop, 0.32, 0.6, midi(35), 0.35);
  timpani_hit(t, 0.0, 36, 0.8);
  timpani_hit(t, 0.32, 35, 0.9);
  synth::reverb(t, 0.6, 0.5, 0.2);
  synth::fade_out(t, 0.2);
  return synth::to_pcm(t, 0.85);
}

PcmSound click() {
  Track t(kRate, 0.06);
  synth::noise(t, {0.0005, 0.002, 0.004, 6000, 1500}, 0.0, 0.6, 5);
  synth::bell(t, 0.0, 1800, 0.5, 0.006);
  synth::fade_out(t, 0.01);
  return synth::to_pcm(t, 0.7);
}

PcmSound closing_fanfare() {
  Track t(kRate, 10.0);
  for (int k = 0; k < 16; ++k) timpani_hit(t, k * 0.06, 36, 0.1 + 0.035 * k);
  synth::noise(t, {0.9, 0.05, 0.3, 9000, 3000}, 0.0, 0.08, 77);
  fanfare_call(t, 1.0, 72, 0.7);
  triumph(t, 2.6, 0.4, 72);
  synth::echo(t, 0.2, 0.25, 0.15);
  synth::reverb(t, 0.7, 0.4, 0.25);
  synth::fade_out(t, 0.8);
  return synth::to_pcm(t, 0.85);
}

PcmSound silence(double seconds) {
  PcmSound s;
  s.rate = kRate;
  s.samples.assign(static_cast<std::size_t>(std::lround(seconds * kRate)), 0);
  return s;
}

}  // namespace qltools::music
