// How the effect widgets look: the text style of an effect label and the transition an
// effect image shows when its picture changes, both chosen from the effect numbers by tables.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace ql {

enum class TextStyle { Plain, Shadow, Outline, Glow, Emboss };

enum class Transition { Fade, Wipe, Iris, Blinds, Zoom };

TextStyle text_style_for(int effect);
Transition transition_for(int effect, int setting);
int64_t transition_ms(Transition transition);

// Draws `texture` stretched to `dst` as it looks `progress` (0..1) of the way into the transition.
void draw_transition(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& dst, Transition transition,
                     double progress);

}  // namespace ql
