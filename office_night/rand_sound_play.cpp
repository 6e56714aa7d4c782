/*
 * Plays one randomly drawn clip, returning early on an empty list because the draw needs a
 * non-empty range.
 */
#include "office_night/rand_sound_play.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace office {

void randSoundPlay::audPlay() {
    if (!aud || clips.empty()) return;
    aud->clip = clips[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(clips.size())))];
    aud->play();
}

}  // namespace office
