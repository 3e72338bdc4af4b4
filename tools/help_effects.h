// The short effects of the question screen's helps, as synthesiser recipes. 22,050 Hz mono, the
// same on every run.
#pragma once

#include "wav.h"

namespace qltools::music {

PcmSound skip_swoosh();    // a skip: a rising swoosh that flies off with a bright "whoop", ~0.9 s
PcmSound audience_vote();  // the audience votes: a crowd murmur over a drum roll, ending on a ding, ~2.4 s

}  // namespace qltools::music
