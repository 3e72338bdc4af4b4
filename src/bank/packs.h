// Question packs at play time. A pack is a folder packs/NAME/ of the player's data folder with
// its own bank (VESKAR.OCX, asked-marks included) and the name of the espeak-ng voice its
// questions are spoken in (the file "voice"); recordings of its questions may lie under
// narration/WAV/SS/ (packs of earlier releases have them all). The game's own questions are the
// pack "standard" (its folder, once questions are added to it, else the game's own bank and
// recordings). The player's choice is remembered in
// the settings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "shell/module1.h"

namespace ql {

// The voice a pack folder names, kDefaultVoice when it names none.
std::string pack_voice(const std::filesystem::path& pack_folder);
// Names the voice of a pack folder; throws std::runtime_error when it cannot.
void write_pack_voice(const std::filesystem::path& pack_folder, const std::string& voice);

// "standard" first, then every folder of packs_dir that holds a bank, by name.
std::vector<std::string> list_packs(const std::filesystem::path& packs_dir);

// PARAM.OCX's conversion to its version 3: the pack chosen the way earlier versions kept it
// (".chosen" in the packs folder beside PARAM.OCX) becomes the stored setting PACOTE, unless a
// pack is stored already or it no longer names a pack. The file stays for those versions.
void move_chosen_pack(Store& param);

// Clears what an import that was killed left in packs_dir: its half-made folder
// (".NAME.part-PID") goes, and a pack it had moved aside (".NAME.old-PID") is put back when no
// pack took its place, else removed. Folders of an import still running are left alone.
void clear_pack_leftovers(const std::filesystem::path& packs_dir);

// The places come from m: packs_dir, standard_bank, and narration_root for the standard
// pack's spoken questions.

// Opens the pack's bank, judged read-only first, as m.question_db with rs_questoes, makes its
// recordings the game's narration and its voice m.pack_voice. Throws std::runtime_error with a plain message
// (and leaves the open pack as it was) when the pack is missing or its bank cannot be played.
// The pack already open is left as it is.
void open_pack(Module1& m, AssetIndex& assets, const std::string& name);

// The pack after the open one in list_packs (after the last comes the first), opened and
// kept in the settings; a pack that cannot be opened is reported on standard error and passed over.
// Returns the name of the open pack.
std::string open_next_pack(Module1& m, AssetIndex& assets);

}  // namespace ql
