// The instruments and phrases the game's music is made of, shared by its recipes.
#pragma once

#include "synth.h"

namespace qltools::music {

synth::Voice brass();
synth::Voice strings();
synth::Voice soft_pad();
synth::Voice tremolo_strings();
synth::Voice bass();
synth::Voice pulse();
synth::Voice pluck();
synth::Voice thump();
synth::Voice timpani();

void timpani_hit(synth::Track& t, double at, double note, double gain);
void cymbal(synth::Track& t, double at, double gain, double ring);
void heartbeat(synth::Track& t, double at, double gain);
void tick(synth::Track& t, double at, double gain, bool high);

// Short ascending call ending on a held chord; returns when the chord ends.
double fanfare_call(synth::Track& t, double start, double root, double hold);
// The march of the winners: three bars over I - IV - V and a held final chord (12 beats and 3.5).
void triumph(synth::Track& t, double start, double beat, double root);

}  // namespace qltools::music
