// The office look's builders, shared by its sources only: the room's measurements and
// one function per part of the look. Every builder records what OfficeLook animates.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/models.h"
#include "looks/model_figure.h"
#include "looks/office/office_look.h"

namespace engine {
class Model;
}

namespace looks::office_look_parts {

// Room extents in metres: the player sits at the desk looking along +Z at the TV, with
// the window in the middle of the front wall and a door on either side of it, each
// opening on a short dark corridor; the kitchen is behind the chair, the chopping block
// on the left, the water shelf on the right.
inline constexpr float kHalfWidth = 3.5f, kBack = -3.6f, kFront = 4.5f, kHeight = 3.f;
inline constexpr float kDoorX = 2.3f, kDoorWidth = 1.f, kDoorHeight = 2.1f;
inline constexpr float kCorridorLength = 2.4f;
inline constexpr float kWindowHalf = 1.f, kWindowLow = 1.1f, kWindowHigh = 2.65f;
inline constexpr glm::vec3 kTablePosition{0.7f, 0.f, -2.9f};    // the kitchen table
inline constexpr glm::vec3 kStovePosition{-0.75f, 0.f, -3.05f};  // the wood stove, its firebox facing +Z
inline constexpr glm::vec3 kBlockPosition{-2.6f, 0.f, 0.3f};    // the chopping block
inline constexpr float kTableHeight = 0.85f;

engine::Material glow(glm::vec3 c);

// Poses a second of the figures that stand and watch (at a door, at the window, in the
// dark): stop-motion steps, between which the still room's picture is kept.
inline constexpr float kFigureSteps = 12.f;

// The box figures shown when a model cannot be loaded: the roaming enemy's, Gena's.
engine::FigureStyle roamerStyle();
engine::FigureStyle genaStyle();
struct ClipOfState {
    std::string state, clip;
    bool loop = true;
};
// The roaming enemy's modelled figure on a new object `name` under parent (the box figure
// of roamerStyle() when the file gives no model), each state showing its clip. With a
// firstState the figure gets an animator of its own, those states at their clips' lengths,
// starting there; without, it is posed by the first animator on parent or above it, whose
// states are the scene's.
engine::Model& addRoamer(engine::Scene& s, engine::Object& parent, const std::string& name,
                         const std::vector<ClipOfState>& clips, const std::string& firstState = {},
                         const engine::FigureStyle& fallback = roamerStyle());
// The same for any figure: the model in file (under the game's assets), else fallback.
engine::Model& addModelFigure(engine::Scene& s, engine::Object& parent, const std::string& name,
                              const std::string& file, const engine::FigureStyle& fallback,
                              const std::vector<ClipOfState>& clips, const std::string& firstState = {});
// Where a joint stands at the end of a clip: looks::jointAtClipEnd (looks/model_figure.h).
// A box between two corners (min and max in the parent's metres).
engine::Object& slab(engine::Scene& s, engine::Object& parent, const char* name, glm::vec3 lo, glm::vec3 hi,
                     const engine::Material& m);

void buildRoom(engine::Scene& s, engine::Object& root);
void buildFurniture(engine::Scene& s, engine::Object& root, OfficeLook& look,
                    const std::string& monitorTarget);
void buildDoors(engine::Scene& s, engine::Object& root, OfficeLook& look);
void buildKitchen(engine::Scene& s, engine::Object& root, OfficeLook& look);
// The enemy at each door, Gena outside the window, his eyes in the dark.
void buildVisitors(engine::Scene& s, engine::Object& root, OfficeLook& look);
void buildJumpscare(engine::Scene& s, engine::Object& root, OfficeLook& look);
void buildCloseUp(engine::Scene& s, engine::Object& root, OfficeLook& look);
// The eye on "OfficeCamera", created with a camera when the scene has none.
void placeEye(engine::Scene& s, engine::Object& root, OfficeLook& look);

// Rooms around the night's house cameras ("House" > "CamN"); returns how many.
int buildHouseRooms(engine::Scene& s, engine::Object& house, OfficeLook& look);
// kMonitorCameras rooms with cameras of the look's own, far from the office.
void buildOwnRooms(engine::Scene& s, OfficeLook& look);
// The full-screen monitor picture under the scene's interface, and the monitor's
// buttons and static made to read as a monitor.
void buildMonitorFeed(engine::Scene& s, OfficeLook& look, const std::string& target);

}  // namespace looks::office_look_parts
