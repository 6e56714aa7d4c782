/*
 * Each update copies device axes into move and Space edges into jump.
 */
#include "engine/input/player_input.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace engine {

void PlayerInput::update() {
    if (!readDevices) return;
    Input& in = Input::of(scene().runtime());
    move = {in.axis("Horizontal"), in.axis("Vertical")};
    // Set on the edge only, so a jump cleared elsewhere stays cleared while Space is held.
    if (in.getKeyDown(Key::Space)) jump = true;
    if (in.getKeyUp(Key::Space)) jump = false;
}

}  // namespace engine
