// The camera monitor: CCTV's start-up, opening, closing, camera switching, the camera
// views and their sounds, the music-box panel; and the stand-alone CamManager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/clip_names.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "office_night/cam_manager.h"
#include "office_night/camera_view.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "tests/office_night/office_fixture.h"

using office::CCTV;
using office_test::OfficeNight;

namespace {

// Drives the office monitor through its start-up, openings, switches and closings, and checks what
// can be seen and heard at each stage. The OfficeNight tests act on the one CCTV instance, advance
// simulated time with runSeconds, then read visibility, component flags and recorded audio events.
// The waits are chosen to land inside or just past an opening or a switch, so moving a step or
// changing a wait changes what is being proved. The helpers here dereference CCTV::instance, so a
// night must exist before they are called. The CamManager tests use no night: they wire a small
// scene by hand and step its runtime directly.
CCTV& monitor() {
    return *CCTV::instance;
}
bool shows(int camera) {
    return monitor().cameras[static_cast<std::size_t>(camera)]->cameraEnabled();
}
// Returns the marked button's index only when exactly one button has "cam" set. None or several
// give -2, so comparing the result with a camera number also proves that the other buttons are
// unmarked.
int marked() {
    int n = -1, count = 0;
    for (std::size_t i = 0; i < monitor().buttons.size(); ++i)
        if (monitor().buttons[i]->getBool("cam")) n = static_cast<int>(i), ++count;
    return count == 1 ? n : -2;
}
float panel() {
    return monitor().shkatulka_timer->alpha;
}

struct StartCase {
    int saved;
    bool custom;
    // Stored in every case but takes effect only when custom is true: {1, true, 3} is labelled
    // "3", while {2, false, 1} is labelled "2".
    int customNight;
    bool tutorial;
    const char* label;
    int message;  // the night whose recorded telephone message plays; 0 for none
};
class MonitorStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(MonitorStart, ReadsTheNightShowsItAndPlaysItsTelephoneMessage) {
    const StartCase c = GetParam();
    OfficeNight night(c.saved, {.customNight = c.custom}, c.customNight);
    night.runSeconds(0.1);
    EXPECT_EQ(night.visible("TutorButton"), c.tutorial);
    EXPECT_EQ(night.get<engine::Text>("DayLabel").text, c.label);
    // All five recordings are checked, not just the expected one, so a second message playing by
    // mistake fails too. With message 0, each of the five must have played zero times.
    for (int n = 1; n <= 5; ++n) {
        const std::string clip = "voice/en/night" + std::to_string(n);
        EXPECT_EQ(night.plays(clip, "Telephone"), n == c.message ? 1 : 0) << clip;
    }
    EXPECT_EQ(night.plays(engine::clips::phoneMessage), 0) << "a recording is missing";
}
INSTANTIATE_TEST_SUITE_P(
    Nights, MonitorStart,
    ::testing::Values(StartCase{1, false, 1, true, "1", 1}, StartCase{2, false, 1, false, "2", 2},
                      StartCase{5, false, 1, false, "5", 5}, StartCase{6, false, 1, false, "6", 0},
                      StartCase{1, true, 3, false, "3", 3}, StartCase{5, true, 1, true, "1", 1},
                      StartCase{1, true, 6, false, "6", 0}));

class MonitorTest : public ::testing::Test {
  protected:
    MonitorTest() {
        // The night member is already built when this body runs. This call starts the components
        // with a frame of no length before applying its holds, because starting them later would
        // undo the holds.
        night.holdOffThreats();
        night.runSeconds(0.1);
    }
    OfficeNight night{2};
};

TEST_F(MonitorTest, OpeningTakesTheSoundThenTheNoiseThenShowsTheLastCamera) {
    night.clearSounds();
    monitor().Open();
    EXPECT_TRUE(monitor().tv_bool);
    EXPECT_FALSE(monitor().allowInteractions);
    EXPECT_EQ(night.plays(engine::clips::tvStatic, "TV"), 1) << "the opening sound, once";
    // At 0.65 s the noise must still be hidden and 0.1 s later it must be up, which pins its
    // appearance between 0.65 and 0.75 s after Open.
    night.runSeconds(0.65);
    EXPECT_FALSE(night.visible("Noise"));
    night.runSeconds(0.1);
    EXPECT_TRUE(night.visible("Noise"));
    EXPECT_TRUE(night.visible("RoomCanvas"));
    monitor().Close();
    EXPECT_TRUE(monitor().tv_bool) << "closing while the monitor opens is ignored";
    // Brings the total to 1.25 s. The opening has to be complete by now, although Close was called
    // halfway through it.
    night.runSeconds(0.5);
    EXPECT_FALSE(night.visible("Noise"));
    EXPECT_FALSE(night.visible("RoomCanvas"));
    EXPECT_TRUE(night.visible("MonitorCanvas"));
    EXPECT_TRUE(shows(0));
    EXPECT_EQ(marked(), 0);
    // The office camera and its listener are turned off together with the room, so the shown
    // camera takes over both picture and hearing.
    EXPECT_FALSE(night.get<engine::Camera>("OfficeCamera").enabled());
    EXPECT_FALSE(night.get<engine::AudioListener>("OfficeCamera").enabled());
    EXPECT_TRUE(night.get<engine::AudioListener>("Cam0").enabled()) << "the shown camera's listener";
    EXPECT_TRUE(monitor().allowInteractions);
}

TEST_F(MonitorTest, ASwitchShowsNoiseForAMomentAndTheMonitorReopensOnTheLastCamera) {
    night.openMonitor();
    night.clearSounds();
    monitor().ToggleCamera(3);
    EXPECT_TRUE(night.visible("Noise"));
    EXPECT_EQ(marked(), 3) << "the button is marked at once";
    EXPECT_EQ(night.plays(engine::clips::cameraSwitch, "TV"), 1);
    monitor().Close();
    EXPECT_TRUE(monitor().tv_bool) << "closing during a switch is ignored";
    // Halfway through the switch the old camera is still the one enabled, although the button has
    // been marked for camera 3 since the call. The next 0.1 s completes the change.
    night.runSeconds(0.1);
    EXPECT_TRUE(shows(0));
    night.runSeconds(0.1);
    EXPECT_FALSE(night.visible("Noise"));
    EXPECT_TRUE(shows(3));
    EXPECT_FALSE(shows(0));
    EXPECT_EQ(monitor().lastCamera, 3);

    monitor().Close();
    EXPECT_FALSE(monitor().tv_bool);
    // Closing disables every camera view and hands listening back to the office camera, yet
    // lastCamera survives, which is what the reopening below relies on.
    for (int i = 0; i < office_test::kCameras; ++i) EXPECT_FALSE(shows(i));
    EXPECT_TRUE(night.get<engine::AudioListener>("OfficeCamera").enabled());
    EXPECT_FALSE(night.get<engine::AudioListener>("Cam3").enabled());
    monitor().Open();
    night.runSeconds(1.3);
    EXPECT_TRUE(shows(3));
    EXPECT_EQ(marked(), 3);
}

TEST_F(MonitorTest, ChoosingTheCameraAlreadyShownDoesNothingAndALaterSwitchWins) {
    night.openMonitor();
    night.clearSounds();
    monitor().ToggleCamera(0);
    EXPECT_FALSE(night.visible("Noise"));
    EXPECT_EQ(night.plays(engine::clips::cameraSwitch), 0);
    // Camera 5 is requested 0.05 s into the switch to camera 2. The 0.3 s wait outlasts both
    // switches, so a leftover switch to camera 2 would show itself in the checks.
    monitor().ToggleCamera(2);
    night.runSeconds(0.05);
    monitor().ToggleCamera(5);
    night.runSeconds(0.3);
    EXPECT_EQ(monitor().lastCamera, 5);
    EXPECT_TRUE(shows(5));
    EXPECT_FALSE(shows(2));
    monitor().ToggleCamera(42);  // no such camera: refused with a log line
    EXPECT_EQ(monitor().lastCamera, 5);
}

TEST_F(MonitorTest, TheMusicBoxPanelShowsOnlyWhileCameraEightIsChosen) {
    night.openMonitor();
    monitor().ToggleCamera(8);
    // Read with no time passed since the call: the panel follows the choice at once and does not
    // wait for the noise to clear.
    EXPECT_EQ(panel(), 1.f);
    night.runSeconds(0.2);
    monitor().ToggleCamera(2);
    EXPECT_EQ(panel(), 0.f);
    night.runSeconds(0.2);
    monitor().ToggleCamera(8);
    night.runSeconds(0.2);
    EXPECT_EQ(panel(), 1.f);
    monitor().Close();
    EXPECT_EQ(panel(), 0.f);
    monitor().Open();
    night.runSeconds(1.3);
    EXPECT_TRUE(shows(8));
    EXPECT_EQ(panel(), 0.f) << "reopening on camera 8 leaves the panel hidden";
}

TEST_F(MonitorTest, WithThePowerOutTheMonitorRefusesToOpenButStillCloses) {
    night.openMonitor();
    // Set only after the monitor is up, because Open refuses without power and the closing half of
    // the test needs an open monitor.
    office::EnergyGG::instance->no_energy = true;
    monitor().Close();
    EXPECT_FALSE(monitor().tv_bool);
    night.clearSounds();
    monitor().Open();
    // Longer than a full opening, so a delayed one would be caught as well as an immediate one.
    night.runSeconds(1.5);
    EXPECT_FALSE(monitor().tv_bool);
    EXPECT_FALSE(night.visible("MonitorCanvas"));
    EXPECT_EQ(night.plays(engine::clips::refusal, "NightSystems"), 1);
}

TEST_F(MonitorTest, EveryCameraReposesItsFigureWheneverACameraComesUp) {
    night.openMonitor();
    // Gives the index of the spot the camera's figure stands on, matched by position within 1e-4,
    // or -1 when it stands on none of them.
    auto spotOf = [](int cam) {
        const auto& view = *monitor().cameras[static_cast<std::size_t>(cam)];
        const glm::vec3 p = view.gromdalObject->transform().position();
        for (std::size_t s = 0; s < view.enemyTransforms.size(); ++s)
            if (glm::distance(p, view.enemyTransforms[s]->transform().position()) < 1e-4f)
                return static_cast<int>(s);
        return -1;
    };
    // One counter for each of two spots. The check in the loop guards only against -1, so camera 7
    // must not have more than two spots.
    std::vector<int> seen(2, 0);
    for (int i = 0; i < 40; ++i) {
        // Alternates between cameras 1 and 2 because choosing the camera already shown does
        // nothing. Each pass is therefore a real switch, and 0.2 s lets it finish.
        monitor().ToggleCamera(i % 2 == 0 ? 1 : 2);
        night.runSeconds(0.2);
        const int s = spotOf(7);  // a camera never shown still has its figure re-posed
        ASSERT_GE(s, 0);
        ++seen[static_cast<std::size_t>(s)];
    }
    EXPECT_GT(seen[0], 5);
    EXPECT_GT(seen[1], 5);
}

// Camera sounds: seven times in ten, after 0 to 2 s; night 1 draws from the first four clips.
std::vector<std::string> cameraSounds(int savedLevel) {
    OfficeNight night(savedLevel, {.secondsPerHour = 1e4f});  // no 6 AM within the run
    night.holdOffThreats();
    night.openMonitor();
    night.clearSounds();
    for (int i = 0; i < 200 && night.inOffice(); ++i) {
        // Cycles through cameras 1 to 6, so no pass asks for the camera already shown, not even
        // the first, as the monitor opens on camera 0.
        monitor().ToggleCamera(1 + i % 6);
        // Covers the 0.2 s switch plus the longest sound delay of 2 s, so each sound starts before
        // the next switch. The 200 passes take 500 s of simulated time.
        night.runSeconds(2.5);
    }
    std::vector<std::string> played;
    // Counts only Play events from objects whose names begin with "Cam". One-shots are left out
    // here, unlike in the fixture's plays().
    for (const auto& e : engine::AudioBackend::of(night.runtime).events())
        if (e.kind == engine::AudioEvent::Kind::Play && e.object.rfind("Cam", 0) == 0)
            played.push_back(e.clip);
    return played;
}

TEST(CameraSounds, FirstNightPlaysOnlyTheFirstFourClipsLaterNightsAllOfThem) {
    const std::vector<std::string> first = {engine::clips::stepWood, engine::clips::breathing,
                                            engine::clips::doorCreak, engine::clips::wind};
    const auto night1 = cameraSounds(1);
    // 200 switches at 0.7 make about 140 sounds, and 120 to 160 are accepted. That margin is about
    // three standard deviations.
    EXPECT_NEAR(static_cast<double>(night1.size()) / 200.0, 0.7, 0.1) << "a sound seven times in ten";
    for (const auto& clip : night1)
        EXPECT_NE(std::find(first.begin(), first.end(), clip), first.end()) << clip;
    const auto night3 = cameraSounds(3);
    const auto late = std::count_if(night3.begin(), night3.end(), [&](const std::string& clip) {
        return std::find(first.begin(), first.end(), clip) == first.end();
    });
    EXPECT_GT(late, 20) << "from night 2 on the later clips play too";
}

// CamManager in a scene of its own: three cameras that are whole objects.
class CamManagerTest : public ::testing::Test {
  protected:
    CamManagerTest() {
        engine::Scene& s = runtime.scene();
        s.build([&] {
            engine::Object& o = s.createObject("CamManager");
            cm = &o.addComponent<office::CamManager>();
            cm->aud = o.addComponent<engine::AudioSource>();
            // The order matters, since the manager picks by position: the first clip sounds on
            // opening, the second on closing and the third on a switch.
            cm->clips = {engine::clips::tvStatic, engine::clips::powerDown, engine::clips::cameraSwitch};
            for (int i = 0; i < 3; ++i) {
                cm->cameras.emplace_back(s.createObject("View" + std::to_string(i)));
                auto& a = s.createObject("Button" + std::to_string(i)).addComponent<engine::Animator>();
                // Each button's animator needs this parameter declared, as the manager marks the
                // chosen camera through it. caman and cameras share one index.
                a.addParameter("cam", engine::AnimatorParameterType::Bool);
                cm->caman.emplace_back(a);
            }
            for (const char* n : {"ui_1", "ui_tab", "cam_1", "cam_tab", "noise", "scream"}) s.createObject(n);
            cm->ui_1 = s.findByName("ui_1");
            cm->ui_tab = s.findByName("ui_tab");
            cm->cam_1 = s.findByName("cam_1");
            cm->cam_tab = s.findByName("cam_tab");
            cm->noise = s.findByName("noise");
            cm->scream = {s.findByName("scream")};
            cm->ui_tab->setActive(false);
            cm->cam_tab->setActive(false);
            cm->noise->setActive(false);
        });
        // The first frame runs after every field is wired, so the manager starts with complete
        // references and makes its silent switch to camera 0.
        runtime.frame(0.02f);
    }
    bool active(const char* name) { return runtime.scene().findByName(name)->activeSelf(); }
    int plays(const char* clip) { return engine::AudioBackend::of(runtime).timesPlayed(clip); }
    engine::Runtime runtime;
    // Points at a component held by the runtime's scene, so it is not owned here.
    office::CamManager* cm = nullptr;
};

TEST_F(CamManagerTest, StartsOnCameraZeroAndSwitchesWithOrWithoutItsSound) {
    EXPECT_TRUE(active("View0"));
    EXPECT_FALSE(active("View1"));
    EXPECT_TRUE(cm->caman[0]->getBool("cam"));
    EXPECT_EQ(plays(engine::clips::cameraSwitch), 0) << "the start switch is silent";
    cm->ToggleCamera(2, true);
    EXPECT_FALSE(active("View0"));
    EXPECT_TRUE(active("View2"));
    EXPECT_FALSE(cm->caman[0]->getBool("cam"));
    EXPECT_TRUE(cm->caman[2]->getBool("cam"));
    EXPECT_FALSE(active("scream")) << "every switch hides the scream objects";
    EXPECT_EQ(plays(engine::clips::cameraSwitch), 1);
    // The three cameras are 0 to 2, so 3 is the first index past the end.
    cm->ToggleCamera(3, true);  // no such camera: logged, nothing changes
    EXPECT_TRUE(active("View2"));
}

TEST_F(CamManagerTest, OpensInOnePointTwoSecondsRefusingToCloseMeanwhileThenCloses) {
    cm->Open();
    EXPECT_EQ(plays(engine::clips::tvStatic), 1);
    runtime.run(40, 0.02f);  // 0.8 s: the noise is up
    EXPECT_TRUE(active("noise"));
    cm->Close();
    EXPECT_EQ(plays(engine::clips::powerDown), 0) << "refused while opening";
    // 62 frames of 0.02 s make 1.24 s in all, just past the 1.2 s opening.
    runtime.run(22, 0.02f);
    EXPECT_FALSE(active("noise"));
    EXPECT_TRUE(active("ui_tab"));
    EXPECT_TRUE(active("cam_tab"));
    EXPECT_FALSE(active("ui_1"));
    EXPECT_FALSE(active("cam_1"));
    cm->Close();
    // ui_1 and cam_1 belong to the closed state, ui_tab and cam_tab to the open one. Both pairs
    // must swap together in each direction.
    EXPECT_TRUE(active("ui_1"));
    EXPECT_TRUE(active("cam_1"));
    EXPECT_FALSE(active("ui_tab"));
    EXPECT_FALSE(active("cam_tab"));
    EXPECT_EQ(plays(engine::clips::powerDown), 1);
}

}  // namespace
