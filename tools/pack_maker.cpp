#include "pack_maker.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "answer_pictures.h"
#include "bank/bank_file.h"
#include "bank/pack_import.h"
#include "shell/game_facts.h"

namespace fs = std::filesystem;

namespace qltools {

namespace {

// A folder removed when it goes out of scope, unless kept.
class ScratchFolder {
 public:
  explicit ScratchFolder(fs::path dir) : dir_(std::move(dir)) {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    fs::create_directories(dir_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!kept_) fs::remove_all(dir_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return dir_; }
  void keep() { kept_ = true; }

 private:
  fs::path dir_;
  bool kept_ = false;
};

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw PackError(file.string() + ": cannot be read", {});
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folder whose bank and spoken questions a merge starts from.
fs::path merge_base(const PackRequest& r, const fs::path& pack) {
  if (fs::exists(pack / ql::kBankFile)) return pack;
  if (r.name == ql::kStandardPack && fs::exists(r.game_dir / ql::kBankFile)) return r.game_dir;
  throw PackError("there is no pack \"" + r.name + "\" to add to (" + pack.string() + ")", {});
}

// Puts the made folder in the pack's place; an old pack is moved aside first and removed last.
void put_in_place(ScratchFolder& made, const fs::path& pack) {
  const fs::path old = pack.parent_path() / ("." + pack.filename().string() + ".old-" + std::to_string(::getpid()));
  const bool had = fs::exists(pack);
  if (had) fs::rename(pack, old);
  fs::rename(made.path(), pack);
  made.keep();
  std::error_code ignored;
  if (had) fs::remove_all(old, ignored);
}

}  // namespace

PackReport make_pack(const PackRequest& r, ql::Random& rng, const PackProgress& progress) {
  if (const std::string why = ql::pack_name_problem(r.name); !why.empty())
    throw PackError("\"" + r.name + "\": " + why, {});
  try {
    // The voice is tried on a word, so a pack is never made in a voice the game cannot speak.
    ql::Speaker speaker;
    speaker.speak(ql::SpeechRequest{"Question.", r.voice});
  } catch (const ql::SpeechError& e) {
    throw PackError(std::string(e.what()) + " (quizladder-bank voices lists those there are): no pack written", {});
  }
  constexpr int kSteps = 4;  // read, checked, bank written, in place
  const auto told = [&](int done) {
    if (progress) progress(done, kSteps);
  };
  if (r.name == ql::kStandardPack && !r.merge)
    throw PackError("the built-in pack \"standard\" can only be added to: use --merge", {});
  const fs::path packs = r.data_dir / "packs";
  const fs::path pack = packs / r.name;

  ql::QuestionSource all{r.file.string(), {}};
  fs::path base;
  if (r.merge) {
    base = merge_base(r, pack);
    all.questions = ql::read_bank(base / ql::kBankFile, picture_source_names()).questions;
  }

  const std::string text = read_file(r.file);
  told(1);
  const fs::path font = r.game_dir / "fonts" / "LiberationSans-Bold.ttf";
  const auto imported =
      ql::import_questions(text, r.file.string(), ql::import_format(r.file, text),
                           bank_source_rules(fs::exists(font) ? font : fs::path{}), all.questions, rng);
  PackReport report;
  report.refused = imported.refused;
  report.added = static_cast<int>(imported.questions.size());
  if (imported.questions.empty()) throw PackError(r.file.string() + ": no question can be imported", report.refused);
  all.questions.insert(all.questions.end(), imported.questions.begin(), imported.questions.end());
  if (const std::string empty = ql::empty_classes(all.questions); !empty.empty()) {
    std::string names;
    for (const char c : empty) names += std::string(names.empty() ? "" : ", ") + c;
    throw PackError(std::string(empty.size() == 1 ? "class " : "classes ") + names + " would have no question" +
                        " (a pack needs one in each of A, B, C and D): no pack written",
                    report.refused);
  }
  if (const std::string why = ql::too_many_questions(all.questions.size()); !why.empty())
    throw PackError(why + (r.merge ? " (with the pack's own)" : "") + ": no pack written", report.refused);
  for (const auto& q : all.questions) ++report.per_class[static_cast<std::size_t>(q.cls - 'A')];
  told(2);

  fs::create_directories(packs);
  ql::clear_pack_leftovers(packs);
  ScratchFolder made(packs / ("." + r.name + ".part-" + std::to_string(::getpid())));
  if (!base.empty() && base != r.game_dir) {
    // Recordings of the pack's questions (a pack of an earlier release has one per question)
    // would no longer match their numbers once questions are added: they are set aside, not
    // lost, and the game speaks the merged pack's questions.
    const fs::path recorded = base / "narration";
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(recorded, ec))
      report.recordings_set_aside += e.is_regular_file(ec) && e.path().filename() != "questions.manifest" ? 1 : 0;
    if (report.recordings_set_aside > 0)
      fs::copy(recorded, made.path() / "narration-before-merge", fs::copy_options::recursive);
  }
  ql::build_bank(all, made.path() / ql::kBankFile, [](std::string_view name) { return bank_picture_name(name); });
  ql::write_pack_voice(made.path(), r.voice);
  told(3);
  put_in_place(made, pack);
  told(4);
  report.folder = pack;
  return report;
}

std::string made_up_trivia(int count) {
  static constexpr const char* kDifficulties[] = {"easy", "medium", "hard"};
  std::string json = R"({"response_code":0,"results":[)";
  for (int i = 0; i < count; ++i) {
    const auto n = [i](int plus) { return std::to_string(i + plus); };
    json += std::string(i ? "," : "") + R"({"type":"multiple","difficulty":")" + kDifficulties[i % 3] +
            R"(","category":"General","question":"Which number comes after )" + n(0) + R"(?","correct_answer":")" +
            n(1) + R"(","incorrect_answers":[")" + n(2) + R"(",")" + n(3) + R"(",")" + n(4) + R"("]})";
  }
  return json + "]}";
}

}  // namespace qltools
