// A small deterministic synthesiser for the game's music and effects: oscillators with ADSR
// envelopes rendered note by note into a mono track, then echo, reverb and normalisation.
#pragma once

#include <cstdint>
#include <vector>

#include "wav.h"

namespace qltools::synth {

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midi(double note);

struct Track {
  int rate = 22050;
  std::vector<double> samples;

  Track(int sample_rate, double seconds);
  double seconds() const { return static_cast<double>(samples.size()) / rate; }
  std::size_t index(double t) const;  // sample index of time t, clamped to the track
};

enum class Wave { Sine, Triangle, Saw, Square };

struct Adsr {
  double attack = 0.01;  // seconds to full level
  double decay = 0.1;    // seconds from full level to sustain
  double sustain = 0.8;  // level held while the note is down
  double release = 0.2;  // seconds from note-off to silence
};

// How a note sounds. Defaults give a plain sine.
struct Voice {
  Wave wave = Wave::Sine;
  Adsr env;
  int unison = 1;  // oscillators per note, spread by detune_cents
  double detune_cents = 0;
  double vibrato_hz = 0;
  double vibrato_cents = 0;
  double tremolo_hz = 0;
  double tremolo_depth = 0;  // 0..1
  double cutoff_hz = 0;      // two-pole low-pass; 0 leaves the oscillator bright
  double cutoff_env_hz = 0;  // added to the cut-off, following the envelope (brass "blare")
  double glide_ratio = 1;    // the pitch starts at freq * glide_ratio ...
  double glide_time = 0;     // ... and settles with this time constant (drums, swoops)
  double breath = 0;         // white noise mixed into the tone, relative to it
};

// Adds one note: starts at `start` seconds, held `length` seconds, then released.
void note(Track& track, const Voice& voice, double start, double length, double freq, double gain);

// Adds a chord: the same note call for each MIDI note.
void chord(Track& track, const Voice& voice, double start, double length, const std::vector<double>& notes,
           double gain);

// Adds a struck-bell tone built from inharmonic partials that fade with `decay` seconds.
void bell(Track& track, double start, double freq, double gain, double decay);

// Adds a burst of filtered noise: clicks, cymbals, wind. `seed` makes it repeatable.
struct Noise {
  double attack = 0.001;
  double length = 0.1;     // seconds held after the attack
  double decay = 0.05;     // exponential fade time constant after that
  double lowpass_hz = 0;   // 0 = off
  double highpass_hz = 0;  // 0 = off
};
void noise(Track& track, const Noise& shape, double start, double gain, std::uint32_t seed);

// A steady tone over the whole track, seamless when the track is looped: the frequency is rounded
// so that a whole number of cycles fits the track. The low-pass cut-off sweeps between cutoff_lo
// and cutoff_hi `sweeps` times per loop.
void drone(Track& track, Wave wave, double freq, double gain, double cutoff_lo, double cutoff_hi, int sweeps);

// Effects, applied in place.
void echo(Track& track, double delay, double feedback, double mix);
void reverb(Track& track, double room, double damping, double mix);

// For loops: folds everything after `loop_seconds` back onto the start, then cuts the track there,
// so tails ringing past the end sound at the start of the next pass.
void fold_loop(Track& track, double loop_seconds);

// Fades the last `seconds` of the track to silence.
void fade_out(Track& track, double seconds);

// Scales to the given peak (0..1) and converts to 16-bit mono PCM.
PcmSound to_pcm(const Track& track, double peak);

}  // namespace qltools::synth
