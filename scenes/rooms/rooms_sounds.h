// The rooms night's sounds: the bed under it (each room's tone and a faint drone, the hum
// of its light, timbers creaking around the player now and then) and something breathing
// behind the last door, heard as the player nears it, with its caption when the player
// comes into the last room. RoomsCues only reads the night, so it plays exactly as it
// would without it. The player's own steps (by the floor's surface) are the controller's.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "localization/cue_captions.h"

namespace rooms {
class RoomTeleportSequence;
}
namespace first_person {
class Controller;
}

namespace scenes::rooms_parts {

class RoomsCues : public engine::Component {
  public:
    engine::Ref<rooms::RoomTeleportSequence> sequence;
    engine::Ref<localization::CueCaptions> captions;
    void update() override;

  private:
    int room_ = 0;  // the room number last seen
};

void buildRoomsSounds(engine::Scene& scene, rooms::RoomTeleportSequence& sequence,
                      first_person::Controller& player, engine::Object& canvas);

}  // namespace scenes::rooms_parts
