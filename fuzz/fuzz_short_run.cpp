// A short fuzz run without libFuzzer, for the game's tests: every seed as it is, then changed
// copies of the seeds (bytes replaced, cut out, doubled, the end cut off), drawn from a fixed
// seed, until the time is up. A finding stops the run as it stops libFuzzer: a trap, an escaped
// exception, or a sanitizer's report.
//
//   fuzz_bank SECONDS SEEDS_FOLDER
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

// One change somewhere after the first byte, which names the target.
std::string changed(std::string input, std::mt19937& rng) {
  if (input.size() < 2) return input;
  const auto at = [&](std::size_t from) {
    return std::uniform_int_distribution<std::size_t>(from, input.size() - 1)(rng);
  };
  const std::size_t i = at(1);
  const std::size_t n = std::min<std::size_t>(input.size() - i, 1 + rng() % 16);
  switch (rng() % 4) {
    case 0:
      for (std::size_t k = 0; k < n; ++k) input[i + k] = static_cast<char>(rng());
      break;
    case 1:
      input.erase(i, n);
      break;
    case 2:
      input.insert(i, input.substr(at(1), n));
      break;
    default:
      input.resize(i);
      break;
  }
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SECONDS SEEDS_FOLDER\n", argv[0]);
    return 2;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[1]));
  std::vector<std::string> seeds;
  for (const auto& e : std::filesystem::directory_iterator(argv[2])) {
    std::ifstream in(e.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "%s: no seeds in %s\n", argv[0], argv[2]);
    return 2;
  }
  for (const auto& s : seeds) run(s);
  std::mt19937 rng(20261214);
  long runs = 0;
  while (std::chrono::steady_clock::now() < until) {
    std::string input = seeds[rng() % seeds.size()];
    for (unsigned k = 0, changes = 1 + rng() % 4; k < changes; ++k) input = changed(std::move(input), rng);
    run(input);
    ++runs;
  }
  std::printf("%zu seeds and %ld changed inputs, no finding\n", seeds.size(), runs);
  return 0;
}
