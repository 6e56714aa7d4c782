// How the rooms night is drawn in a window. Every room gets meshes for its walls,
// floor, ceiling and furniture in its own colours (rooms_layout.h), a ceiling lamp of
// its own colour, an exit sign over the doorway and its number on the walls in big
// lit digits; room 8 the final door. The door challenge's room gets its walls, the
// door on its hinge, the corridor behind it where the guard paces, the table and the
// pie; the cutscene gets a small set of its own with a camera. RoomsLookSync copies
// the game into the picture every frame: the player's camera takes the current room's
// mood (ambient and fog), the door swings open or slams, the guard's figure runs with
// the guard, the cutscene's camera moves in, the joystick's handle follows the stick.
// Presentation only: it reads the game and changes no game state.
#pragma once

#include "engine/core/fwd.h"

namespace looks {

void attachRoomsLook(engine::Scene& scene);

}  // namespace looks
