// The question bank file VESKAR.OCX made from a source, and read back into one.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bank/source.h"
#include "platform/store.h"
#include "platform/store_layout.h"

namespace ql {

// The name a picture answer is stored under in the bank ("BT..."), from its catalogue name.
using PictureBankName = std::function<std::string(std::string_view)>;

// What a question bank (VESKAR.OCX, a pack's bank) holds: QUESTOES with its indexes,
// PARAM_PERGUNTAS, and FIGURAS_NOMES, which keeps the catalogue name of every stored picture
// name. The game makes every bank it opens current with it (make_current).
const StoreLayout& bank_layout();

// The empty tables of a bank, PARAM_PERGUNTAS with its one row set to 0.
void create_bank_tables(Store& bank);

// The questions of a source with the numbers the bank gives them: 1..n, each class in one
// unbroken run, classes in the order A-D, each class in source order.
std::vector<std::pair<int64_t, const SourceQuestion*>> bank_order(const QuestionSource& source);

// Writes the bank of a source: numbers 1..n, each class in one unbroken run, classes in the
// order A-D, every question not asked. The file is written beside the target and renamed over
// it at the end, so a failed build leaves the old bank as it was.
void build_bank(const QuestionSource& source, const std::filesystem::path& file, const PictureBankName& bank_name);

// The questions of a bank in source form (by class, then number). A stored picture name goes
// back to "@name" through FIGURAS_NOMES, else through known (stored name -> catalogue name);
// throws StoreError for a picture name neither knows.
QuestionSource read_bank(const std::filesystem::path& file, const std::map<std::string, std::string>& known = {});

struct ClassCount {
  int64_t questions = 0;
  int64_t asked = 0;  // JA_FOI other than "N"
  int64_t fresh = 0;  // JA_FOI exactly "N"
};
std::array<ClassCount, 4> count_questions(Store& bank);

}  // namespace ql
