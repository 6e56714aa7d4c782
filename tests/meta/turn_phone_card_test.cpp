// The card that asks for the phone to be turned: held upright, every scene shows it in
// the player's language and fitting the screen, and a night waits under it with nothing
// lost (its clock, the walker's steps, a mini-game's real-time slider, the sound, a thumb
// on the stick); turned back, it goes on where it stood, a pause panel that was up still up.
#include <gtest/gtest.h>

#include "app/desktop/windowed_game.h"
#include "engine/audio/audio_backend.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/on_screen_joystick.h"
#include "engine/ui/rect_transform.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "first_person/controller.h"
#include "meta/scene_indices.h"
#include "office_night/room_controls.h"
#include "office_screen.h"
#include "rooms_night/night_game_manager.h"

namespace {

using meta_test::ShippedGame;
using meta_test::ShippedGameTest;

// The two sizes are one screen with its sides swapped, so going from one to the other stands for
// turning the same phone.
constexpr glm::vec2 kLandscape{915.f, 412.f};
constexpr glm::vec2 kUpright{412.f, 915.f};

// An empty list gives an empty string, so comparing the result with "" passes only when there is
// nothing to report, and a failure prints each entry on its own line.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

// The window pixel of a control's centre.
glm::vec2 centreOf(ShippedGame& g, const std::string& name) {
    // The control must sit under a Canvas, since the pointer is used unchecked. The conversion
    // uses the screen size of the moment, so the pixel returned holds only while the screen keeps
    // that size, or once it has it again.
    engine::Object& o = g.find(name);
    const auto* canvas = o.getComponentInParent<engine::Canvas>(true);
    return canvas->canvasToScreen(engine::layoutRectOf(o).center(), engine::screenSize());
}

// The screen size is set through a free function, not through a game, so it outlives the
// ShippedGame of a test. TearDown puts it back, or the next test in the process would start on a
// phone's screen.
class TurnPhoneCard : public ShippedGameTest {
  protected:
    void TearDown() override {
        engine::setScreenSize({1920.f, 1080.f});  // what every other headless test assumes
        ShippedGameTest::TearDown();
    }
    // Steps of a fixed length keep the runs repeatable. After each change of screen size the tests
    // run at least two of them before looking at the card or at what it holds.
    void frames(ShippedGame& g, int n) {
        for (int i = 0; i < n; ++i) g.runtime.frame(ShippedGame::kDt);
    }
};

// One start of a scene on a screen taller than it is wide. The name becomes the end of the test's
// name, where googletest takes only letters, digits and underscores, and it must differ from case
// to case.
struct Upright {
    const char* name;
    int scene;
    localization::Language language;
    glm::vec2 screen;
};

// googletest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it the struct would be dumped as raw bytes.
void PrintTo(const Upright& u, std::ostream* os) {
    *os << u.name;
}

class TurnPhoneCardScreens : public TurnPhoneCard, public testing::WithParamInterface<Upright> {};

TEST_P(TurnPhoneCardScreens, ShowsAloneOverTheSceneAndItsTextFits) {
    const Upright& u = GetParam();
    // Language and screen are both set before the game is built, so the scene starts upright
    // instead of being turned later. The test runs no frame of its own after start, so the card
    // has to be up, and the time held, by the time start returns.
    localization::Localization::setLanguageOverride(u.language);
    engine::setScreenSize(u.screen);
    ShippedGame game(saveFile());
    desktop::installWindowedGame(game.runtime);
    game.start(u.scene);
    EXPECT_TRUE(game.active("TurnPhoneCard"));
    EXPECT_TRUE(game.runtime.time().held());
    EXPECT_EQ(game.text("TurnPhoneText"), u.language == localization::Language::Russian
                                              ? "Поверните телефон горизонтально, чтобы играть. Ночь подождёт."
                                              : "Turn your phone sideways to play. The night waits for you.");
    EXPECT_EQ(joined(meta_test::screenFaults(game.runtime)), "");
    EXPECT_EQ(meta_test::shownControls(game.runtime), std::vector<std::string>{})
        << "no control of the scene shows over the card";
}

INSTANTIATE_TEST_SUITE_P(Scenes, TurnPhoneCardScreens,
                         testing::Values(Upright{"MenuEn412x915", meta::scene::menu,
                                                 localization::Language::English, kUpright},
                                         Upright{"OfficeRu360x740", meta::scene::office,
                                                 localization::Language::Russian, {360.f, 740.f}},
                                         Upright{"VillageRu412x915", meta::scene::villageNight,
                                                 localization::Language::Russian, kUpright},
                                         Upright{"RoomsEn360x740", meta::scene::roomsNight,
                                                 localization::Language::English, {360.f, 740.f}},
                                         // A desktop window made taller than wide.
                                         Upright{"RoomsRu800x1000", meta::scene::roomsNight,
                                                 localization::Language::Russian, {800.f, 1000.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through play, a turn upright, a turn back, and then the same turn with the game paused. The
// thumb is never lifted by the test before the first turn, so a stick at rest afterwards can only
// be the card's doing.
TEST_F(TurnPhoneCard, TheRoomsNightWaitsUnderItAndGoesOnWhereItStood) {
    engine::setScreenSize(kLandscape);
    ShippedGame game(saveFile());
    desktop::installWindowedGame(game.runtime);
    game.start(meta::scene::roomsNight);
    ASSERT_FALSE(game.active("TurnPhoneCard"));
    auto& stick = *game.find("Joystick").getComponent<engine::OnScreenJoystick>();
    auto& night = *game.runtime.scene().findFirst<rooms::NightGameManager>();
    engine::Object& player = game.find("Player");
    engine::Input& in = engine::Input::of(game.runtime);
    const glm::vec2 centre = centreOf(game, "Joystick");
    in.touchDown(1, centre);
    // Screen y grows downwards, so 60 pixels less is a push up the screen, which the stick reads
    // as a positive Vertical.
    in.touchMove(1, centre + glm::vec2(0.f, -60.f));  // pushed forward
    frames(game, 30);
    ASSERT_GT(stick.Vertical(), 0.5f);

    engine::setScreenSize(kUpright);
    frames(game, 2);
    ASSERT_TRUE(game.active("TurnPhoneCard"));
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f)) << "the thumb was let go";
    EXPECT_TRUE(engine::AudioBackend::of(game.runtime).silencedByPause());
    const engine::Time& time = game.runtime.time();
    // These readings are taken once the card is up and compared exactly after 120 frames, without
    // a tolerance: held time must not creep by even one step. The unscaled clock is among them
    // because real-time parts of the game run on it.
    const glm::vec3 at = player.transform().position();
    const double clock = time.time(), real = time.unscaledTime();
    const float progress = night.NightProgress();
    // The same finger id goes down again although the test never lifted it. 206 is the middle of
    // the 412-pixel width, and the move of 100 pixels upwards would push a stick lying there well
    // forward.
    in.touchDown(1, {206.f, 700.f});  // a finger on the card, where the stick would be
    in.touchMove(1, {206.f, 600.f});
    frames(game, 120);
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f)) << "a finger on the card reaches nothing under it";
    EXPECT_EQ(player.transform().position(), at);
    EXPECT_EQ(time.time(), clock);
    EXPECT_EQ(time.unscaledTime(), real);
    EXPECT_EQ(night.NightProgress(), progress);
    // The hold is kept apart from the time scale because pausing uses the scale: at the end of
    // this test the pause's own 0 is still there after a turn and back. A card that set the scale
    // and restored it to 1 would unpause the night.
    EXPECT_EQ(time.timeScale(), 1.f) << "the card holds the game without touching its time scale";
    in.touchUp(1, {206.f, 600.f});

    engine::setScreenSize(kLandscape);
    frames(game, 2);
    EXPECT_FALSE(game.active("TurnPhoneCard"));
    EXPECT_FALSE(engine::AudioBackend::of(game.runtime).silencedByPause());
    const double resumedAt = time.time();
    // The centre worked out at the start is good again because the screen is back at the size it
    // was computed for. A new finger id makes this a fresh push, not the old one carried on.
    in.touchDown(2, centre);
    in.touchMove(2, centre + glm::vec2(0.f, -60.f));
    frames(game, 30);
    EXPECT_GT(time.time(), resumedAt);
    EXPECT_GT(glm::distance(player.transform().position(), at), 0.1f) << "walking on from where it stood";
    in.touchUp(2, centre);

    // Paused, then turned and back: the pause panel is still up, the night still paused.
    ASSERT_TRUE(game.click("PauseButton"));
    frames(game, 2);
    engine::setScreenSize(kUpright);
    frames(game, 10);
    engine::setScreenSize(kLandscape);
    frames(game, 10);
    EXPECT_TRUE(game.active("PausePanel"));
    EXPECT_EQ(time.timeScale(), 0.f);
    EXPECT_TRUE(engine::AudioBackend::of(game.runtime).paused());
}

// The slider moves in real time, so stopping only the scaled clock would leave it running under
// the card. That makes this the case that needs the unscaled time held too.
TEST_F(TurnPhoneCard, TheToiletsRealTimeSliderStopsUnderIt) {
    engine::setScreenSize(kLandscape);
    ShippedGame game(saveFile());
    desktop::installWindowedGame(game.runtime);
    game.start(meta::scene::villageNight);
    auto* toilet = game.runtime.scene().findFirst<food::CucumberToiletChallenge>();
    ASSERT_TRUE(toilet->StartChallenge());
    // Waits out the transition for at most 600 frames; the assertion after the loop tells a
    // finished transition from a wait that ran out.
    for (int i = 0; i < 600 && toilet->transitioning(); ++i) frames(game, 1);
    ASSERT_FALSE(toilet->transitioning());
    toilet->RegisterTap();
    frames(game, 5);

    engine::setScreenSize(kUpright);
    frames(game, 2);
    // Read two frames after the turn, with the card already up, so the exact comparisons cover
    // only frames in which nothing may move.
    const float slider = toilet->sliderPositionX(), progress = toilet->Progress();
    frames(game, 120);
    EXPECT_EQ(toilet->sliderPositionX(), slider);
    EXPECT_EQ(toilet->Progress(), progress);

    engine::setScreenSize(kLandscape);
    frames(game, 10);
    EXPECT_NE(toilet->sliderPositionX(), slider) << "the slider runs again";
}

// On the desktop the keys, the pad and the mouse's look reach nothing under the card
// either: a door key does not shut the door, and what was held when the card came up
// (a key, a stick) is let go, as the fingers are, so the night does not walk off on
// its own once the card goes.
TEST_F(TurnPhoneCard, NoKeyPadOrMouseLookReachesTheOfficeUnderIt) {
    engine::setScreenSize(kLandscape);
    ShippedGame game(saveFile());
    desktop::installWindowedGame(game.runtime);
    game.start(meta::scene::office);
    engine::Input& in = engine::Input::of(game.runtime);
    frames(game, 30);
    const auto& room = *office::RoomControls::instance;
    in.tapKey(engine::Key::Q);
    frames(game, 2);
    // The flag reads the opposite of its name: doorLeftOpen is true while the door is shut. Q
    // toggles it, so the first tap makes it true and a second would make it false.
    ASSERT_TRUE(room.doorLeftOpen) << "the key shuts the door in play";
    // Without this wait the lock itself could refuse the Q tapped under the card, and the test
    // would pass even if the key got through.
    frames(game, 90);  // past the door's change lock

    engine::setScreenSize(kUpright);
    frames(game, 2);
    ASSERT_TRUE(game.active("TurnPhoneCard"));
    in.tapKey(engine::Key::Q);
    // E is pressed and kept down, unlike the tapped Q, so the getKey check below shows that even a
    // key physically held reads as up. It is released before the card goes, so that it cannot act
    // on the door in play.
    in.pressKey(engine::Key::E);
    frames(game, 10);
    EXPECT_TRUE(room.doorLeftOpen) << "Q under the card did not open the door";
    EXPECT_FALSE(room.doorRightOpen) << "nor E shut the other";
    EXPECT_FALSE(in.getKey(engine::Key::E));
    in.releaseKey(engine::Key::E);

    engine::setScreenSize(kLandscape);
    frames(game, 2);
    in.tapKey(engine::Key::Q);
    frames(game, 2);
    EXPECT_FALSE(room.doorLeftOpen) << "the keys work again once the card is gone";
}

// Neither W nor the Horizontal axis is ever let go by the test, so the walker standing still at
// the end shows that the card dropped them for good and did not just mask them while it was up.
TEST_F(TurnPhoneCard, WhatKeysAndThePadHeldIsLetGoAndTheMouseLooksAtNothing) {
    engine::setScreenSize(kLandscape);
    ShippedGame game(saveFile());
    desktop::installWindowedGame(game.runtime);
    game.start(meta::scene::roomsNight);
    engine::Input& in = engine::Input::of(game.runtime);
    auto& look = *game.runtime.scene().findFirst<first_person::Controller>();
    engine::Object& player = game.find("Player");
    in.pressKey(engine::Key::W);
    in.setAxis("Horizontal", 1.f);
    frames(game, 30);
    ASSERT_EQ(in.axis("Vertical"), 1.f);

    engine::setScreenSize(kUpright);
    frames(game, 2);
    ASSERT_TRUE(game.active("TurnPhoneCard"));
    EXPECT_FALSE(in.getKey(engine::Key::W));
    EXPECT_EQ(in.axis("Horizontal"), 0.f);
    // New input sent while the card is up, as opposed to what was held before it. The axis is not
    // set back afterwards either, so it too would set the player walking if it were remembered.
    in.setAxis("Vertical", -1.f);
    in.tapKey(engine::Key::Space);
    for (int i = 0; i < 20; ++i) {
        in.addMouseMotion({15.f, 0.f});
        frames(game, 1);
        // A key-down lasts a single frame, so it is looked for after each frame; one check after
        // the loop would miss a Space that had got through.
        EXPECT_FALSE(in.getKeyDown(engine::Key::Space));
        EXPECT_EQ(in.mouseDelta(), glm::vec2(0.f));
    }
    EXPECT_EQ(in.axis("Vertical"), 0.f);

    engine::setScreenSize(kLandscape);
    frames(game, 2);
    const glm::vec2 angles = look.lookAngles();
    frames(game, 60);  // the walk's own momentum, kept under the card, runs out
    const glm::vec3 at = player.transform().position();
    frames(game, 60);
    EXPECT_LT(glm::distance(player.transform().position(), at), 0.01f) << "nothing walks on by itself";
    EXPECT_NEAR(look.lookAngles().x, angles.x, 0.01f) << "the mouse moved under the card turned nothing";
}

}  // namespace
