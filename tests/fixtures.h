// Small game folders for tests: a temporary folder with a question bank and settings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qltest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// espeak-ng's own data folder ($ESPEAK_DATA_PATH, else where Debian puts it), if found.
std::optional<std::filesystem::path> espeak_data_folder();
// A copy of espeak-ng's data in `into` with the file `cut` cut short, as a half-written upgrade
// leaves it. False when espeak-ng's data are not found.
bool copy_damaged_espeak_data(const std::filesystem::path& into, const std::string& cut);

struct FixtureQuestion {
  std::string tipo;
  std::string pergunta;
  std::string resp[4];
  std::string certa;
  std::string ja_foi = "N";
};

// VESKAR.OCX with the given questions numbered 1..n in order, and PARAM_PERGUNTAS with one row.
void write_bank(const std::filesystem::path& file, const std::vector<FixtureQuestion>& questions);
// A bank of `per_class` text questions for each class A..D ("Question A3?", answers "A3 one"...,
// right answer 1 + n % 4).
std::vector<FixtureQuestion> sample_questions(int per_class);
// PARAM.OCX: rows of (SOM, EFEITO_BOTOES); nullopt leaves the field null.
void write_params(const std::filesystem::path& file,
                  const std::vector<std::pair<std::optional<double>, std::optional<int>>>& rows);
// The rows of PLACAR in the store's order: (NOME, PONTOS).
using BoardRows = std::vector<std::pair<std::string, double>>;
BoardRows read_placar(const std::filesystem::path& param_file);
// Writes a small file at game_dir/relative (parents made), for assets a screen asks for.
void touch(const std::filesystem::path& game_dir, const std::string& relative);

}  // namespace qltest
