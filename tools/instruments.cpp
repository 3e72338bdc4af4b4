// The instruments and phrases the game's music is made of.
#include "instruments.h"

#include <array>
#include <cmath>
#include <vector>

#include "synth.h"

namespace qltools::music {

using synth::midi;
using synth::Track;
using synth::Voice;
using synth::Wave;

Voice brass() {
  Voice v;
  v.wave = Wave::Saw;
  v.env = {0.03, 0.25, 0.75, 0.18};
  v.unison = 3;
  v.detune_cents = 7;
  v.cutoff_hz = 600;
  v.cutoff_env_hz = 2600;
  v.vibrato_hz = 5.5;
  v.vibrato_cents = 8;
  v.breath = 0.02;
  return v;
}

Voice strings() {
  Voice v;
  v.wave = Wave::Saw;
  v.env = {0.35, 0.3, 0.9, 0.6};
  v.unison = 3;
  v.detune_cents = 12;
  v.cutoff_hz = 1500;
  v.vibrato_hz = 5;
  v.vibrato_cents = 6;
  return v;
}

Voice soft_pad() {
  Voice v;
  v.wave = Wave::Triangle;
  v.env = {1.2, 0.5, 0.85, 1.5};
  v.unison = 2;
  v.detune_cents = 6;
  v.cutoff_hz = 900;
  return v;
}

Voice tremolo_strings() {
  Voice v = strings();
  v.env = {0.6, 0.3, 0.9, 0.8};
  v.cutoff_hz = 1100;
  v.tremolo_hz = 9;
  v.tremolo_depth = 0.6;
  return v;
}

Voice bass() {
  Voice v;
  v.wave = Wave::Saw;
  v.env = {0.005, 0.2, 0.55, 0.08};
  v.cutoff_hz = 220;
  v.cutoff_env_hz = 500;
  return v;
}

Voice pulse() {
  Voice v;
  v.wave = Wave::Square;
  v.env = {0.005, 0.15, 0.3, 0.06};
  v.cutoff_hz = 350;
  v.cutoff_env_hz = 700;
  return v;
}

Voice pluck() {
  Voice v;
  v.wave = Wave::Triangle;
  v.env = {0.003, 0.35, 0.0, 0.1};
  v.cutoff_hz = 1600;
  v.cutoff_env_hz = 1500;
  return v;
}

Voice thump() {  // heartbeat and soft kick
  Voice v;
  v.env = {0.002, 0.28, 0.0, 0.05};
  v.glide_ratio = 2.5;
  v.glide_time = 0.03;
  return v;
}

Voice timpani() {
  Voice v;
  v.wave = Wave::Triangle;
  v.env = {0.003, 1.0, 0.0, 0.2};
  v.glide_ratio = 1.25;
  v.glide_time = 0.04;
  v.cutoff_hz = 500;
  v.cutoff_env_hz = 900;
  return v;
}

void timpani_hit(Track& t, double at, double note, double gain) {
  synth::note(t, timpani(), at, 0.01, midi(note), gain);
  synth::noise(t, {0.001, 0.01, 0.04, 900, 80}, at, 0.3 * gain, static_cast<std::uint32_t>(at * 1000) + 7);
}

void cymbal(Track& t, double at, double gain, double ring) {
  synth::noise(t, {0.002, 0.05, ring, 9000, 3500}, at, gain, static_cast<std::uint32_t>(at * 977) + 3);
}

void heartbeat(Track& t, double at, double gain) {
  synth::note(t, thump(), at, 0.01, 55, gain);
  synth::note(t, thump(), at + 0.19, 0.01, 49, 0.7 * gain);
}

void tick(Track& t, double at, double gain, bool high) {
  synth::noise(t, {0.0005, 0.003, 0.006, 0, 2500}, at, gain, static_cast<std::uint32_t>(at * 1013) + 11);
  synth::bell(t, at, high ? 2600 : 1900, 0.4 * gain, 0.01);
}

// ---- Music -------------------------------------------------------------------------------------

// Short ascending call: a pick-up triplet on the fifth, up the major triad to a held chord.
// `root` is the MIDI note of the key; returns the time the held chord ends.
double fanfare_call(Track& t, double start, double root, double hold) {
  const Voice horn = brass();
  const double g = 0.22;
  synth::note(t, horn, start + 0.00, 0.08, midi(root - 5), g);
  synth::note(t, horn, start + 0.11, 0.08, midi(root - 5), g);
  synth::note(t, horn, start + 0.22, 0.08, midi(root - 5), g);
  synth::note(t, horn, start + 0.34, 0.22, midi(root), g);
  synth::note(t, horn, start + 0.58, 0.18, midi(root + 4), g);
  const double chord_at = start + 0.78;
  synth::chord(t, horn, chord_at, hold, {root, root + 4, root + 7, root + 12}, 0.8 * g);
  synth::chord(t, strings(), chord_at - 0.1, hold, {root - 12, root + 7, root + 16}, 0.1);
  synth::note(t, bass(), chord_at, hold, midi(root - 24), 0.3);
  timpani_hit(t, start, root - 24, 0.5);
  timpani_hit(t, chord_at, root - 24, 0.7);
  cymbal(t, chord_at, 0.12, 0.5);
  for (int k = 0; k < 4; ++k)
    synth::bell(t, chord_at + 0.09 * k, midi(root + 24 + std::array{0, 4, 7, 12}[k]), 0.05, 0.3);
  return chord_at + hold;
}

// The march of the winners: three bars of melody over I - IV - V, then a held final chord.
void triumph(Track& t, double start, double beat, double root) {
  struct Step {
    double beats;
    double note;  // relative to root
  };
  const std::vector<Step> melody{
      {0.5, -5}, {0.5, 0},  {0.5, 4},  {1.5, 7}, {0.5, 4},  {0.5, 7},  // I
      {1.5, 9},  {0.5, 7},  {0.5, 5},  {0.5, 9}, {1.0, 12},            // IV
      {1.0, 11}, {1.0, 14}, {0.5, 11}, {0.5, 7}, {1.0, 14},            // V
  };
  const Voice horn = brass();
  double at = start;
  for (const Step& s : melody) {
    synth::note(t, horn, at, s.beats * beat * 0.92, midi(root + s.note), 0.2);
    synth::note(t, horn, at, s.beats * beat * 0.92, midi(root + s.note - 12), 0.09);
    at += s.beats * beat;
  }
  const std::array<std::vector<double>, 3> chords{{{0, 4, 7}, {0, 5, 9}, {-1, 2, 7}}};
  const std::array<double, 3> roots{0, 5, 7};
  for (std::size_t bar = 0; bar < 3; ++bar) {
    const double b0 = start + 4 * beat * static_cast<double>(bar);
    std::vector<double> notes;
    for (double n : chords[bar]) notes.push_back(root - 12 + n);
    synth::chord(t, strings(), b0, 4 * beat, notes, 0.08);
    for (int k = 0; k < 4; ++k) {
      synth::note(t, bass(), b0 + k * beat, 0.6 * beat, midi(root - 24 + roots[bar]), 0.28);
      synth::chord(t, pluck(), b0 + (k + 0.5) * beat, 0.3 * beat, notes, 0.06);
    }
    timpani_hit(t, b0, root - 24 + roots[bar], 0.5);
  }
  const double end = start + 12 * beat;
  // Final bar: a roll into the big chord.
  for (int k = 0; k < 6; ++k) timpani_hit(t, end - beat + k * beat / 6, root - 17, 0.15 + 0.05 * k);
  synth::chord(t, horn, end, 3.5 * beat, {root, root + 4, root + 7, root + 12}, 0.18);
  synth::chord(t, strings(), end, 3.5 * beat, {root - 12, root - 5, root + 4, root + 16}, 0.1);
  synth::note(t, bass(), end, 3.5 * beat, midi(root - 24), 0.3);
  timpani_hit(t, end, root - 24, 0.8);
  cymbal(t, end, 0.2, 0.9);
}

}  // namespace qltools::music
