#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qltools::synth {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Band-limited step correction for the saw and square oscillators (polynomial BLEP).
double blep(double phase, double dt) {
  if (phase < dt) {
    const double x = phase / dt;
    return x + x - x * x - 1;
  }
  if (phase > 1 - dt) {
    const double x = (phase - 1) / dt;
    return x * x + x + x + 1;
  }
  return 0;
}

double oscillator(Wave wave, double phase, double dt) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTau * phase);
    case Wave::Triangle:
      return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Saw:
      return 2 * phase - 1 - blep(phase, dt);
    case Wave::Square: {
      const double half = phase + 0.5 >= 1 ? phase - 0.5 : phase + 0.5;
      return (phase < 0.5 ? 1.0 : -1.0) + blep(phase, dt) - blep(half, dt);
    }
  }
  return 0;
}

// A curve from 1 to 0 over u in [0, 1], steep at first like a natural fade, exactly 0 at the end.
double fall(double u) { return u >= 1 ? 0 : std::exp(-3 * u) * (1 - u); }

double held_level(const Adsr& e, double t) {
  if (t < e.attack) return t / e.attack;
  const double u = e.decay > 0 ? (t - e.attack) / e.decay : 1;
  return e.sustain + (1 - e.sustain) * fall(u);
}

double envelope(const Adsr& e, double t, double length) {
  if (t < length) return held_level(e, t);
  if (e.release <= 0) return 0;
  return held_level(e, length) * fall((t - length) / e.release);
}

// Repeatable white noise in [-1, 1].
struct NoiseSource {
  std::uint32_t state;
  explicit NoiseSource(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483647.5 - 1;
  }
};

// Cascade of two one-pole low-pass stages.
struct TwoPole {
  double a = 0, b = 0;
  double run(double x, double coeff) {
    a += coeff * (x - a);
    b += coeff * (a - b);
    return b;
  }
};

double pole_coeff(double cutoff_hz, int rate) { return 1 - std::exp(-kTau * std::min(cutoff_hz, 0.45 * rate) / rate); }

}  // namespace

double midi(double n) { return 440.0 * std::pow(2.0, (n - 69) / 12); }

Track::Track(int sample_rate, double secs)
    : rate(sample_rate), samples(static_cast<std::size_t>(std::lround(secs * sample_rate)), 0.0) {}

std::size_t Track::index(double t) const {
  if (t <= 0) return 0;
  return std::min(samples.size(), static_cast<std::size_t>(std::lround(t * rate)));
}

void note(Track& track, const Voice& v, double start, double length, double freq, double gain) {
  const std::size_t i0 = track.index(start);
  const std::size_t i1 = track.index(start + length + v.env.release);
  const int voices = std::max(1, v.unison);
  std::vector<double> phase(static_cast<std::size_t>(voices));
  std::vector<double> ratio(static_cast<std::size_t>(voices));
  for (int k = 0; k < voices; ++k) {
    phase[static_cast<std::size_t>(k)] = std::fmod(0.37 * k, 1.0);
    const double spread = voices == 1 ? 0 : (2.0 * k / (voices - 1) - 1);
    ratio[static_cast<std::size_t>(k)] = std::pow(2.0, spread * v.detune_cents / 1200);
  }
  NoiseSource breath(static_cast<std::uint32_t>(freq * 1000) + static_cast<std::uint32_t>(i0));
  TwoPole filter;
  const double unison_gain = 1.0 / std::sqrt(voices);

  // Pitch, filter and tremolo move slowly: they are worked out every kControl samples.
  constexpr std::size_t kControl = 16;
  double f = freq;
  double coeff = v.cutoff_hz > 0 ? pole_coeff(v.cutoff_hz, track.rate) : 1;
  double level = 1;
  for (std::size_t i = i0; i < i1; ++i) {
    const double t = static_cast<double>(i - i0) / track.rate;
    const double env = envelope(v.env, t, length);
    if ((i - i0) % kControl == 0) {
      f = freq;
      if (v.glide_time > 0) f *= 1 + (v.glide_ratio - 1) * std::exp(-t / v.glide_time);
      if (v.vibrato_hz > 0) {
        const double depth = v.vibrato_cents * std::min(1.0, t / 0.3);  // vibrato eases in
        f *= std::pow(2.0, depth * std::sin(kTau * v.vibrato_hz * t) / 1200);
      }
      if (v.cutoff_hz > 0 && v.cutoff_env_hz > 0) coeff = pole_coeff(v.cutoff_hz + v.cutoff_env_hz * env, track.rate);
      if (v.tremolo_hz > 0) level = 1 - v.tremolo_depth * 0.5 * (1 + std::sin(kTau * v.tremolo_hz * t));
    }
    double x = 0;
    for (std::size_t k = 0; k < phase.size(); ++k) {
      const double dt = f * ratio[k] / track.rate;
      x += oscillator(v.wave, phase[k], dt);
      phase[k] += dt;
      if (phase[k] >= 1) phase[k] -= 1;
    }
    x *= unison_gain;
    if (v.breath > 0) x += v.breath * breath.next();
    if (v.cutoff_hz > 0) x = filter.run(x, coeff);
    track.samples[i] += gain * env * level * x;
  }
}

void chord(Track& track, const Voice& voice, double start, double length, const std::vector<double>& notes,
           double gain) {
  for (double n : notes) note(track, voice, start, length, midi(n), gain);
}

void bell(Track& track, double start, double freq, double gain, double decay) {
  constexpr std::array<double, 5> kRatio{1.0, 2.0, 2.76, 5.4, 8.93};
  constexpr std::array<double, 5> kLevel{1.0, 0.45, 0.35, 0.18, 0.08};
  const std::size_t i0 = track.index(start);
  const std::size_t i1 = track.index(start + 7 * decay);
  for (std::size_t i = i0; i < i1; ++i) {
    const double t = static_cast<double>(i - i0) / track.rate;
    const double attack = std::min(1.0, t / 0.002);
    double x = 0;
    for (std::size_t k = 0; k < kRatio.size(); ++k) {
      const double f = freq * kRatio[k];
      if (f >= 0.45 * track.rate) break;
      x += kLevel[k] * std::exp(-t * (1 + 0.8 * static_cast<double>(k)) / decay) * std::sin(kTau * f * t);
    }
    track.samples[i] += gain * attack * x;
  }
}

void noise(Track& track, const Noise& s, double start, double gain, std::uint32_t seed) {
  const std::size_t i0 = track.index(start);
  const std::size_t i1 = track.index(start + s.attack + s.length + 6 * s.decay);
  NoiseSource source(seed);
  TwoPole low;
  TwoPole high;  // high-pass = input minus its low-passed self
  const double low_c = s.lowpass_hz > 0 ? pole_coeff(s.lowpass_hz, track.rate) : 1;
  const double high_c = s.highpass_hz > 0 ? pole_coeff(s.highpass_hz, track.rate) : 0;
  for (std::size_t i = i0; i < i1; ++i) {
    const double t = static_cast<double>(i - i0) / track.rate;
    double env = 1;
    if (t < s.attack)
      env = t / s.attack;
    else if (t > s.attack + s.length)
      env = std::exp(-(t - s.attack - s.length) / s.decay);
    double x = source.next();
    if (s.highpass_hz > 0) x -= high.run(x, high_c);
    if (s.lowpass_hz > 0) x = low.run(x, low_c);
    track.samples[i] += gain * env * x;
  }
}

void drone(Track& track, Wave wave, double freq, double gain, double cutoff_lo, double cutoff_hi, int sweeps) {
  const auto n = static_cast<std::int64_t>(track.samples.size());
  if (n == 0) return;
  // A whole number of cycles per pass; the phase is computed exactly from the sample index.
  const auto cycles = std::max<std::int64_t>(1, std::llround(freq * static_cast<double>(n) / track.rate));
  const double dt = static_cast<double>(cycles) / static_cast<double>(n);
  const std::int64_t warm = std::min<std::int64_t>(n, track.rate / 2);  // lets the filter settle
  TwoPole filter;
  double coeff = 1;
  for (std::int64_t j = -warm; j < n; ++j) {
    const std::int64_t i = (j + n) % n;
    const double phase = static_cast<double>((cycles * i) % n) / static_cast<double>(n);
    if (j == -warm || i % 16 == 0) {
      const double sweep = 0.5 * (1 - std::cos(kTau * sweeps * static_cast<double>(i) / static_cast<double>(n)));
      coeff = pole_coeff(cutoff_lo + (cutoff_hi - cutoff_lo) * sweep, track.rate);
    }
    const double x = filter.run(oscillator(wave, phase, dt), coeff);
    if (j >= 0) track.samples[static_cast<std::size_t>(i)] += gain * x;
  }
}

void echo(Track& track, double delay, double feedback, double mix) {
  const auto d = static_cast<std::size_t>(std::lround(delay * track.rate));
  if (d == 0 || d >= track.samples.size()) return;
  std::vector<double> wet(track.samples.size(), 0.0);
  for (std::size_t i = d; i < wet.size(); ++i) wet[i] = track.samples[i - d] + feedback * wet[i - d];
  for (std::size_t i = 0; i < wet.size(); ++i) track.samples[i] += mix * wet[i];
}

void reverb(Track& track, double room, double damping, double mix) {
  // Eight damped feedback combs in parallel, then four all-passes in series.
  constexpr std::array<int, 8> kComb{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  constexpr std::array<int, 4> kAllpass{556, 441, 341, 225};
  const double scale = track.rate / 44100.0;
  const double feedback = 0.7 + 0.28 * room;
  const std::size_t n = track.samples.size();
  std::vector<double> wet(n, 0.0);
  for (int length : kComb) {
    const auto d = static_cast<std::size_t>(std::max(1L, std::lround(length * scale)));
    std::vector<double> line(d, 0.0);
    double store = 0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double out = line[pos];
      store = out * (1 - damping) + store * damping;
      line[pos] = 0.015 * track.samples[i] + store * feedback;
      wet[i] += out;
      pos = pos + 1 == d ? 0 : pos + 1;
    }
  }
  for (int length : kAllpass) {
    const auto d = static_cast<std::size_t>(std::max(1L, std::lround(length * scale)));
    std::vector<double> line(d, 0.0);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double delayed = line[pos];
      line[pos] = wet[i] + delayed * 0.5;
      wet[i] = delayed - wet[i];
      pos = pos + 1 == d ? 0 : pos + 1;
    }
  }
  for (std::size_t i = 0; i < n; ++i) track.samples[i] += mix * 3 * wet[i];
}

void fold_loop(Track& track, double loop_seconds) {
  const auto n = static_cast<std::size_t>(std::lround(loop_seconds * track.rate));
  if (n == 0 || n >= track.samples.size()) return;
  for (std::size_t i = n; i < track.samples.size(); ++i) track.samples[i % n] += track.samples[i];
  track.samples.resize(n);
}

void fade_out(Track& track, double seconds) {
  const std::size_t n = std::min(track.samples.size(), static_cast<std::size_t>(std::lround(seconds * track.rate)));
  const std::size_t first = track.samples.size() - n;
  for (std::size_t k = 0; k < n; ++k) track.samples[first + k] *= static_cast<double>(n - k) / static_cast<double>(n);
}

PcmSound to_pcm(const Track& track, double peak) {
  double top = 0;
  for (double s : track.samples) top = std::max(top, std::abs(s));
  PcmSound out;
  out.rate = track.rate;
  out.channels = 1;
  out.samples.resize(track.samples.size(), 0);
  if (top == 0) return out;
  const double k = 32767 * peak / top;
  for (std::size_t i = 0; i < track.samples.size(); ++i)
    out.samples[i] = static_cast<std::int16_t>(std::lround(track.samples[i] * k));
  return out;
}

}  // namespace qltools::synth
