// The office's modelled figures in a real window: the roaming enemy seen on the monitor's
// camera and at the lit door, and each jumpscare's face close in front of the lens.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/platform/window_loop.h"
#include "looks/office/office_look.h"
#include "scenes/shared/ui_builder.h"
#include "window_test_support.h"

namespace {

constexpr glm::ivec2 kWindow{640, 360};

// The office drawn after `frames` frames with the look's state set by show every frame.
render_test::Picture officeShot(const std::string& name, int frames,
                                const std::function<void(looks::OfficeLook&)>& show) {
    engine::Runtime runtime;
    runtime.registerScene(1, "Office", [&](engine::Scene& s) {
        scenes::makeCanvas(s, "RoomCanvas");
        looks::attachOfficeLook(s);
        s.findByName("OfficeLook")->getComponent<looks::OfficeLook>()->sync = show;
    });
    runtime.loadSceneNow(1);
    const auto file = render_test::tempFile(name + ".png");
    EXPECT_EQ(engine::runWindowLoop(runtime, render_test::hiddenWindowOptions(kWindow, frames, file)), 0);
    render_test::Picture shot = render_test::loadPng(file);
    if (!std::getenv("RENDER_TEST_KEEP_SHOTS")) std::filesystem::remove(file);
    return shot;
}

// Share of the pixels whose luminance differs by more than 8 between two pictures.
float changedShare(const render_test::Picture& a, const render_test::Picture& b) {
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) changed += std::abs(a.luminance(x, y) - b.luminance(x, y)) > 8.f;
    return static_cast<float>(changed) / static_cast<float>(a.width * a.height);
}

TEST(RoamerModel, SeenOnTheMonitorAtTheLitDoorAndCloseInTheJumpscare) {
    render_test::useOffscreenVideoUnlessSet();
    auto monitor = [](int enemyCamera) {
        return [enemyCamera](looks::OfficeLook& l) {
            l.monitorUp = true;
            l.selectedCamera = 0;
            l.enemyCamera = enemyCamera;
        };
    };
    const auto onCamera = officeShot("roamer_camera", 30, monitor(0));
    ASSERT_EQ(onCamera.width, kWindow.x);
    EXPECT_GT(changedShare(onCamera, officeShot("empty_camera", 30, monitor(-1))), 0.002f)
        << "him on the camera";

    auto door = [](bool there) {
        return [there](looks::OfficeLook& l) {
            l.rightLightOn = true;
            l.enemyAtRightDoor = there;
            l.viewDirection = 0;
        };
    };
    EXPECT_GT(
        changedShare(officeShot("roamer_door", 150, door(true)), officeShot("empty_door", 150, door(false))),
        0.002f)
        << "him in the lit doorway";

    // As the jumpscare begins he is far off in the dark; two seconds in, past the lunge, his
    // face, lit by the rig's red light, fills the middle of the picture.
    const engine::Rect middle{{kWindow.x * 0.3f, kWindow.y * 0.2f}, {kWindow.x * 0.7f, kWindow.y * 0.8f}};
    const auto begins = officeShot("roamer_lunge_begins", 3, [](looks::OfficeLook& l) { l.jumpscare = 0; });
    EXPECT_LT(render_test::brightShare(begins, middle, 20.f), 0.1f);
    const auto held = officeShot("roamer_face_held", 120, [](looks::OfficeLook& l) { l.jumpscare = 0; });
    EXPECT_GT(render_test::brightShare(held, middle, 20.f), 0.35f);
}

TEST(GenaModel, HerJumpscareLungesToHerFaceCloseInFrontOfTheLens) {
    render_test::useOffscreenVideoUnlessSet();
    // Her face, framed by her black hair, fills the middle once her lunge is over.
    const engine::Rect middle{{kWindow.x * 0.3f, kWindow.y * 0.2f}, {kWindow.x * 0.7f, kWindow.y * 0.8f}};
    const auto begins = officeShot("gena_lunge_begins", 3, [](looks::OfficeLook& l) { l.jumpscare = 1; });
    const auto held = officeShot("gena_face_held", 120, [](looks::OfficeLook& l) { l.jumpscare = 1; });
    EXPECT_LT(render_test::brightShare(begins, middle, 20.f), 0.05f);
    EXPECT_GT(render_test::brightShare(held, middle, 20.f), 0.15f);
}

}  // namespace
