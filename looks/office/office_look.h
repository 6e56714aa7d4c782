// The office's visuals, attached after the office scene is built: the room (two doors
// with their lights, the TV on the desk showing the camera monitor, the window, the
// telephone and the music box), the kitchen behind the chair (table with the batch and
// the tray, the wood stove with its logs and fire), the chopping block on the left,
// the rooms the monitor's cameras watch, the visitors (the enemy at either door, Gena
// at the window, his eyes in the dark after a power-out), the jumpscare rig and the
// kitchen close-ups, and the eye camera on "OfficeCamera" (created if the scene lacks it).
//
// Two ways to attach, chosen by what the scene holds:
//   - the office night (a "House" with "Cam0".."Cam8"): a room is built around each
//     house camera, the enemy's figure hangs under each "CamNGromdal" (the night shows
//     and places those), the music-box model under "MusicBox", and the TV and the
//     full-screen monitor shows the house cameras' target (kCctvTarget). The night
//     enables its own cameras; the look never switches them, and the TV set in the
//     room shows the chosen camera's place through a camera of its own (kTvTarget).
//   - anything else (render tests, benchmarks): kMonitorCameras rooms of its own with
//     cameras on kMonitorTarget; the look enables the one at selectedCamera and stands
//     its own enemy figure in enemyCamera's room.
//
// The look follows the game only through the OfficeLook fields below, which `sync`
// (set by the office scene's side, see office_look_sync.h) fills each frame; the look
// itself depends on no game component. Motion (view turns, the lean to the TV, the
// jumpscare's lunge) runs on scaled time, so a paused night holds still.
// Calling attachOfficeLook twice on a scene is a no-op.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/render/fwd.h"
#include "engine/ui/fwd.h"

namespace looks {

inline constexpr const char* kMonitorTarget = "monitor";
inline constexpr int kMonitorCameras = 4;
// A door's hinge turn in degrees: 0 shut, this open (swung into its corridor).
inline constexpr float kDoorOpenYaw = -100.f;
// The room's TV set in the office night: a camera of the look's own at the chosen
// house camera's place, since the night switches its cameras on only with the monitor up.
inline constexpr const char* kTvTarget = "officetv";

// Which close-up replaces the office view while the night turns the eye off for
// kitchen work.
enum class CloseUp { None, Table, Block, Stove };

class OfficeLook : public engine::Component {
  public:
    // --- What to show (written by sync every frame) ---
    bool leftDoorShut = false, rightDoorShut = false;
    bool leftLightOn = false, rightLightOn = false;
    int selectedCamera = 0;  // the monitor's camera
    int enemyCamera = 0;     // own rooms only: where the enemy stands; out of range hides him
    int viewDirection = 0;   // 0 the TV, 1 right, 2 or -2 the kitchen behind, -1 the chopping block
    bool leaningIn = false;  // towards the TV while the monitor comes up
    bool monitorUp = false;  // the selected camera's picture fills the screen
    bool hiding = false;     // ducked under the desk
    bool enemyAtLeftDoor = false, enemyAtRightDoor = false;
    bool genaAtWindow = false;
    bool enemyInTheDark = false;  // the power-out visit: his eyes in front of the desk
    bool powerOn = true;          // off: lamps, the TV and the cameras' rooms go dark
    int jumpscare = -1;           // -1 none; 0 the roaming enemy lunges, 1 Gena does
    CloseUp closeUp = CloseUp::None;
    int batchPies = 0, trayPies = 0, stoveLogs = 0;
    bool fireLit = false, chopping = false;

    std::function<void(OfficeLook&)> sync;  // called first in every lateUpdate

    // --- What was built (read by tests and tools) ---
    engine::Ref<engine::Object> eye;  // "OfficeCamera"
    glm::vec3 eyeBasePosition{0.f, 1.3f, -0.8f};
    float eyeBasePitch = 8.f;
    engine::Ref<engine::Object> leftHinge, rightHinge;
    engine::Ref<engine::Light> leftLight, rightLight;
    engine::Ref<engine::MeshRenderer> leftBulb, rightBulb;
    engine::Ref<engine::Light> deskLamp, screenGlow;
    engine::Ref<engine::MeshRenderer> tvScreen;
    std::vector<engine::Ref<engine::Camera>> monitorCameras;  // own rooms only
    std::vector<engine::Ref<engine::Camera>> houseCameras;    // the night's, never switched here
    engine::Ref<engine::Camera> tvCamera;  // the night: shows houseCameras[selected] on the TV
    std::vector<engine::Ref<engine::Object>> cameraRooms;  // own rooms only
    engine::Ref<engine::Object> enemy;                     // own rooms only
    std::vector<engine::Ref<engine::Light>> roomLamps;
    engine::Ref<engine::Object> leftDoorFigure, rightDoorFigure, genaFigure, darkFigure;
    engine::Ref<engine::Light> genaGlow;
    std::vector<engine::Ref<engine::MeshRenderer>> genaSkin;  // her face and palms, lit up by the right light
    engine::Ref<engine::Object> jumpscareRig, jumpscareRoamer, jumpscareGena;
    // A jumpscare is the figure's model lunging (else its box figure): where its head ends
    // the lunge, in the figure's own space.
    struct Lunger {
        bool modelled = false;
        glm::vec3 headAtEnd{0.f};
    };
    Lunger roamerLunge, genaLunge;
    engine::Ref<engine::Camera> jumpscareCamera;
    engine::Ref<engine::Light> jumpscareLight;
    engine::Ref<engine::Camera> closeUpCamera;
    engine::Ref<engine::Object> monitorFeed;  // the full-screen picture's canvas, below the night's interface
    engine::Ref<engine::Object> monitorHud;   // its camera label, above it
    engine::Ref<engine::Text> monitorLabel;
    std::vector<engine::Ref<engine::Image>> cameraButtons;  // the monitor's "CamButtonN", tinted when chosen
    std::vector<engine::Ref<engine::Text>> cameraCaptions;  // their captions, for the picture's label
    std::vector<engine::Ref<engine::Object>> roomPlates;    // "CamRoomNameN": the watched room's name shows
    std::vector<engine::Ref<engine::Object>> pies, trayPieModels, logs;
    engine::Ref<engine::Object> fire, axe;
    engine::Ref<engine::Light> fireLight;

    void lateUpdate() override;

  private:
    void moveEye(float dt);
    void followTv();
    void animateJumpscare(float dt);
    void showKitchen(float t);
    float yaw_ = 0.f, lean_ = 0.f, hide_ = 0.f, scareTime_ = 0.f;
    float leftSwing_ = kDoorOpenYaw, rightSwing_ = kDoorOpenYaw;  // hinge turns now, degrees
};

void attachOfficeLook(engine::Scene& scene);

}  // namespace looks
