// The village night played by fingers and by the mouse as one finger, in a real window:
// a table of gestures (SDL finger and mouse events) and what each does to the stick's
// values, the hero's position and heading, his jump and his attack; then the guard
// attack zone's button, the house raid's taps and the toilet's, tapped by fingers.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/button_hold.h"
#include "engine/ui/on_screen_joystick.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "game_fixture.h"
#include "gestures.h"
#include "meta/scene_indices.h"
#include "village_night/gena_window_event.h"
#include "village_night/house_raid_challenge.h"
#include "village_night/third_person_controller.h"

namespace {

using app_test::drag;
using app_test::Game;
using app_test::Gesture;
using app_test::kMouse;
using app_test::tap;
using K = app_test::GestureStep::Kind;

// The village's touch layout (reference units): the stick bottom left, the turn field
// over the right half, jump and attack bottom right, the guard's button above them.
constexpr glm::vec2 kStick{260.f, 260.f};
constexpr glm::vec2 kTurn{1500.f, 700.f};
constexpr glm::vec2 kJump{1440.f, 160.f};
constexpr glm::vec2 kAttack{1720.f, 200.f};
constexpr glm::vec2 kGuardButton{1720.f, 460.f};
constexpr glm::vec2 kAnywhere{400.f, 700.f};
constexpr int kSample = 60;

struct Outcome {
    glm::vec2 stickAtSample{0.f};
    bool attackingAtSample = false;
    glm::vec2 stickAtEnd{0.f};
    bool attackHeldAtEnd = false;
    bool attackingAtEnd = false;
    float moved = 0.f;  // horizontal metres
    float rose = 0.f;
    float turned = 0.f;  // degrees of heading, wrapped to -180..180
};

struct GestureCase {
    const char* name;
    Gesture gesture;
    int frames;
    std::function<void(const Outcome&)> expect;
    float sensitivity = 0.f;  // the saved look sensitivity ("sens") the night starts with; 0 the default
};

void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

float heading(const engine::Object& hero) {
    return hero.transform().eulerAngles().y;
}

Outcome play(const GestureCase& c) {
    Game game(meta::scene::villageNight, app_test::saveWithSensitivity(c.sensitivity));
    engine::Object& hero = game.find("Hero");
    auto* controller = hero.getComponent<village::ThirdPersonController>();
    auto* stick = game.find("Joystick").getComponent<engine::OnScreenJoystick>();
    auto* attack = game.find("HeroAttackButton").getComponent<engine::ButtonHold>();
    const glm::vec3 start = hero.transform().position();
    const float startHeading = heading(hero);
    Outcome out;
    engine::WindowLoopOptions o = app_test::windowOptions(c.frames);
    o.script = [&](engine::Runtime&, int frame) {
        app_test::pushGesture(c.gesture, frame);
        if (frame == kSample) {
            out.stickAtSample = stick->Direction();
            out.attackingAtSample = controller->IsAttackingForCamera();
        }
        out.rose = std::max(out.rose, hero.transform().position().y - start.y);
    };
    EXPECT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    out.stickAtEnd = stick->Direction();
    out.attackHeldAtEnd = attack->held();
    out.attackingAtEnd = controller->IsAttackingForCamera();
    const glm::vec3 d = hero.transform().position() - start;
    out.moved = glm::length(glm::vec2(d.x, d.z));
    out.turned = std::remainder(heading(hero) - startHeading, 360.f);
    return out;
}

class VillageTouch : public testing::TestWithParam<GestureCase> {};

TEST_P(VillageTouch, GestureDoesWhatAFingerWould) {
    engine::log::Capture log;
    GetParam().expect(play(GetParam()));
    EXPECT_EQ(("\n" + log.text()).find("\nerror: "), std::string::npos) << log.text();
}

const GestureCase kCases[] = {
    {"AFingerHalfWayUpTheStickRunsTheHeroWithItsAnalogueValue",
     drag(1, kStick, kStick + glm::vec2(0.f, 55.f), 10, 6, 100), 130,
     [](const Outcome& o) {
         EXPECT_NEAR(o.stickAtSample.y, 0.5f, 0.03f);
         EXPECT_NEAR(o.stickAtSample.x, 0.f, 0.02f);
         // Any deflection past the threshold runs at the one speed: 90 frames at 5.3 m/s.
         EXPECT_GT(o.moved, 6.f);
         EXPECT_EQ(o.stickAtEnd, glm::vec2(0.f)) << "released";
     }},
    {"AMouseDragOnTheRightHalfTurnsTheHeroAndNeverRunsHim",
     drag(kMouse, kTurn, kTurn + glm::vec2(90.f, 0.f), 10, 10, 40), 60,
     [](const Outcome& o) {
         EXPECT_NEAR(o.turned, 18.f, 1.f) << "90 reference units at 0.2 degrees each";
         EXPECT_LT(o.moved, 0.05f);
     }},
    {"AtTwiceTheSavedSensitivityTheSameDragTurnsTwiceAsFar",
     drag(kMouse, kTurn, kTurn + glm::vec2(90.f, 0.f), 10, 10, 40), 60,
     [](const Outcome& o) { EXPECT_NEAR(o.turned, 36.f, 2.f) << "twice the 18 degrees of the default"; },
     4.f},
    {"TheLeftThumbRunsWhileTheRightTurns",
     drag(1, kStick, kStick + glm::vec2(0.f, 150.f), 10, 5, 100) +
         drag(2, kTurn, kTurn + glm::vec2(-150.f, 0.f), 30, 15, 60),
     110,
     [](const Outcome& o) {
         EXPECT_NEAR(o.stickAtSample.y, 1.f, 0.02f) << "the turning finger left the stick alone";
         EXPECT_GT(o.moved, 5.f);
         // Running, his heading follows the stick from the camera, which swings round
         // behind the turn: less than the 30 degrees of a drag standing still.
         EXPECT_LT(o.turned, -5.f) << "turned left as he ran";
     }},
    // After the half second on the ground a jump waits for, as Space does.
    {"ATapOnTheJumpButtonJumps", tap(1, kJump, 45), 90,
     [](const Outcome& o) {
         EXPECT_GT(o.rose, 0.5f);
         EXPECT_LT(o.moved, 0.05f);
     }},
    {"HoldingTheAttackButtonRepeatsTheAttackUntilLifted",
     Gesture{{10, K::Down, 1, kAttack}, {100, K::Up, 1, kAttack}}, 160,
     [](const Outcome& o) {
         EXPECT_TRUE(o.attackingAtSample) << "still attacking 50 frames on: the half-second attack repeated";
         EXPECT_FALSE(o.attackHeldAtEnd);
         EXPECT_FALSE(o.attackingAtEnd) << "the last attack ended after the lift";
     }},
    {"AWindowLostUnderBothThumbsLetsGoOfTheStickAndTheAttack",
     drag(1, kStick, kStick + glm::vec2(0.f, 150.f), 10, 5, -1) +
         Gesture{{12, K::Down, 2, kAttack}, {70, K::FocusLost}},
     100,
     [](const Outcome& o) {
         EXPECT_NEAR(o.stickAtSample.y, 1.f, 0.02f);
         EXPECT_TRUE(o.attackingAtSample);
         EXPECT_EQ(o.stickAtEnd, glm::vec2(0.f)) << "the stick stayed tilted";
         EXPECT_FALSE(o.attackHeldAtEnd) << "the attack stayed held";
     }},
};

INSTANTIATE_TEST_SUITE_P(Gestures, VillageTouch, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GestureCase>& p) { return p.param.name; });

// As if the hero had walked there: the mover is off while he is put down.
void putHero(Game& game, glm::vec3 at) {
    auto* mover = game.find("Hero").getComponent<engine::CharacterController>();
    mover->setEnabled(false);
    game.find("Hero").transform().setPosition(at + glm::vec3(0.f, 0.02f, 0.f));
    mover->setEnabled(true);
}

// Taps where a finger lands when `ready` first holds, one every few frames; returns the
// number of frames it ran.
struct Taps {
    std::function<bool()> ready;
    std::vector<glm::vec2> at;  // each finger lands in turn, on its own frame
};
void tapWhenReady(Game& game, const Taps& taps, int frames) {
    int readyFrame = -1;
    engine::WindowLoopOptions o = app_test::windowOptions(frames);
    o.script = [&](engine::Runtime&, int frame) {
        if (readyFrame < 0 && taps.ready()) readyFrame = frame;
        if (readyFrame < 0) return;
        const int k = frame - readyFrame;
        const int i = k / 4;
        if (i >= static_cast<int>(taps.at.size())) return;
        if (k % 4 == 0) app_test::pushFinger(SDL_FINGERDOWN, 10 + i, app_test::windowPoint(taps.at[i]));
        if (k % 4 == 2) app_test::pushFinger(SDL_FINGERUP, 10 + i, app_test::windowPoint(taps.at[i]));
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    ASSERT_GE(readyFrame, 0) << "never ready";
}

TEST(VillageTouchTaps, AFingerOnTheGuardZonesButtonHitsTheGuard) {
    Game game(meta::scene::villageNight);
    auto* lamp = game.find("VillageSystems").getComponent<village::GenaWindowEvent>();
    lamp->firstDelayMin = lamp->firstDelayMax = lamp->warningDuration = lamp->guardReactionDelay = 0.f;
    putHero(game, game.find("GuardAttackZone").transform().position());
    tapWhenReady(game, {[&] { return game.find("AttackButton").activeInHierarchy(); }, {kGuardButton}}, 600);
    EXPECT_EQ(game.find("HitCounter").getComponent<engine::Text>()->text, "1/3");
}

TEST(VillageTouchTaps, EveryFingerThatLandsOnTheRaidsViewTaps) {
    Game game(meta::scene::villageNight);
    auto* raid = game.find("VillageSystems").getComponent<village::HouseRaidChallenge>();
    raid->chanceAtFullEnergy = raid->chanceAtLowEnergy = raid->chanceAtZeroEnergy = 1.f;
    raid->decreaseAtFullEnergy = raid->decreaseAtZeroEnergy = 0.f;
    putHero(game, game.find("House5Entry").transform().position());
    constexpr glm::vec2 kTapButton{960.f, 230.f};
    tapWhenReady(game,
                 {[&] { return raid->State() == village::RaidState::Tapping; },
                  {kTapButton, kAnywhere, kTapButton, kAnywhere + glm::vec2(900.f, 0.f)}},
                 60);
    EXPECT_NEAR(raid->TapProgress() * raid->CurrentRequiredTapCount(), 4.f, 1e-3f);
}

TEST(VillageTouchTaps, OnTheToiletEveryFingerThatLandsAnywhereTaps) {
    Game game(meta::scene::villageNight);
    auto* toilet = game.runtime.scene().findFirst<food::CucumberToiletChallenge>();
    // A hit zone over the whole of the slider's run: every tap lands in it.
    toilet->hitZonePosXRange = {0.f, 0.f};
    toilet->hitZoneWidthMin = toilet->hitZoneWidthMax = 700.f;
    toilet->progressDecreasePerSecond = 0.f;
    constexpr glm::vec2 kToiletButton{960.f, 200.f};
    bool started = false;
    tapWhenReady(game,
                 {[&] {
                      if (!started) started = toilet->StartChallenge();
                      return started && toilet->IsActive() && !toilet->transitioning();
                  },
                  {kAnywhere, kToiletButton, kAnywhere + glm::vec2(1200.f, -300.f)}},
                 200);
    EXPECT_NEAR(toilet->Progress(), 3.f * toilet->progressPerSuccessfulTap, 1e-4f);
}

}  // namespace
