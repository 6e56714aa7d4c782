/*
 * Plays the toilet challenge from entry to exit: the fade that hides the switch of views, the taps
 * that must land while a moving slider overlaps a zone, and the ways out by completing, cancelling
 * or disabling. Tests enter through meters or StartChallenge, then run frames and read the
 * challenge's progress, the views, the black cover and the hero's lock. Most of them pause game
 * time to show that the challenge runs on real time. To test a tap, a frame is run first, the
 * slider and zone are placed, and the tap follows at once.
 */
#include <string>

#include "tests/food_hazards/food_fixture.h"

namespace food_test {
namespace {

using engine::AudioBackend;

class ToiletTest : public FoodFixture {
  public:
    // These accessors are read again at each use, so tests see whatever object the component
    // refers to at that moment.
    engine::CanvasGroup* cover() { return fade->blackScreen.get(); }
    engine::Animator* door() { return toilet->toiletDoorAnimator.get(); }
    engine::Object* gameplayCamera() { return toilet->gameplayCameraObject.get(); }
    // Starts the challenge on a paused game and waits (real time) until it can be played.
    void startPlaying() {
        runtime.time().setTimeScale(0.f);
        // ASSERT macros require a void function, and a failed one leaves only this helper; the
        // calling test carries on, already marked as failed.
        ASSERT_TRUE(meters->TryStartToilet());
        // IsActive is already true while the screen fades, so waiting for it alone would let taps
        // arrive too early. The end of the transition is what opens play.
        runUntil([&] { return !toilet->transitioning(); }, 2.f);
        ASSERT_TRUE(toilet->IsActive());
        ASSERT_FALSE(toilet->transitioning());
    }
    // Puts the slider and the zone where a row wants them, right before a tap.
    void place(float slider, float zone, float zoneWidth = 100.f, float zoneY = 0.f) {
        toilet->movingSlider->anchoredPosition.x = slider;
        toilet->hitZone->anchoredPosition = {zone, zoneY};
        toilet->hitZone->sizeDelta.x = zoneWidth;
    }
    void tapNextFrame() {
        runtime.frame(kDt);
        toilet->RegisterTap();
    }
};

TEST_F(ToiletTest, ACucumberTakesTheHeroToTheToiletBehindTheFadeOnRealTime) {
    runtime.time().setTimeScale(0.f);
    ASSERT_TRUE(meters->TryStartToilet());
    EXPECT_TRUE(toilet->IsActive());
    EXPECT_TRUE(toilet->transitioning());
    // The lock is taken in the same call that starts the fade, so the hero cannot walk while the
    // screen darkens.
    EXPECT_TRUE(hero->GameplayControlLocked());
    EXPECT_EQ(AudioBackend::of(runtime).timesPlayed(engine::clips::doorCreak), 1);
    // Black after the fade-out, with the view switched behind it.
    run(0.3f);
    EXPECT_FLOAT_EQ(cover()->alpha, 1.f);
    EXPECT_TRUE(toiletView->activeSelf());
    EXPECT_FALSE(gameplayCamera()->activeSelf());
    EXPECT_FALSE(gameplayUI->activeSelf());
    EXPECT_FALSE(scene.findByName("OutdoorToilet")->activeSelf());
    EXPECT_TRUE(scene.findByName("ToiletInside")->activeSelf());
    EXPECT_TRUE(door()->getBool("Close"));
    EXPECT_FLOAT_EQ(toilet->movingSlider->sizeDelta.x, toilet->movingSliderWidth);
    // The zone is anchored to the middle of the bar, so its horizontal position counts from there.
    EXPECT_EQ(toilet->hitZone->anchorMin.x, 0.5f);
    // Clear again after the hold and the fade-in; then it can be played.
    run(0.5f);
    EXPECT_FLOAT_EQ(cover()->alpha, 0.f);
    EXPECT_FALSE(cover()->blocksRaycasts);
    EXPECT_FALSE(toilet->transitioning());
    // 0.8 s of frames have run since the start, yet the game clock has not moved, so the fade
    // cannot be using it.
    EXPECT_NEAR(now(), 0.1f, 1e-5f);  // no game time passed
}

struct HitCase {
    const char* name;
    // Centres of the slider and the zone along the bar, then the zone's width and its vertical
    // offset.
    float slider, zone, zoneWidth, zoneY;
    bool hit;
};
class HitZoneTest : public ToiletTest, public ::testing::WithParamInterface<HitCase> {};

// Centres may be at most half the sum of the widths apart: (30 + 100) / 2 = 65, so -65 touches and
// -65.5 misses. With the zone at 135 the right limit is 135 + 65 = 200. Vertically the limit is
// (50 + 40) / 2 = 45. Touching counts as a hit.
TEST_P(HitZoneTest, ATapCountsWhenTheSliderOverlapsOrTouchesTheZone) {
    const HitCase& c = GetParam();
    startPlaying();
    // The drain is switched off so that progress shows the effect of the tap alone.
    toilet->progressDecreasePerSecond = 0.f;
    runtime.frame(kDt);
    place(c.slider, c.zone, c.zoneWidth, c.zoneY);
    toilet->RegisterTap();
    EXPECT_FLOAT_EQ(toilet->Progress(), c.hit ? 0.17f : 0.f);
    // The camera shakes on a hit only, so a miss is told apart even where progress would stay at 0
    // anyway.
    EXPECT_EQ(shake->shaking(), c.hit);
}
// The slider is 30 wide and 50 high; the zone 40 high.
INSTANTIATE_TEST_SUITE_P(Places, HitZoneTest,
                         ::testing::Values(HitCase{"Inside", 0, 0, 100, 0, true},
                                           HitCase{"TouchingItsLeftEdge", -65, 0, 100, 0, true},
                                           HitCase{"JustLeftOfIt", -65.5f, 0, 100, 0, false},
                                           HitCase{"TouchingItsRightEdge", 200, 135, 100, 0, true},
                                           HitCase{"JustRightOfIt", 200.5f, 135, 100, 0, false},
                                           HitCase{"AboveIt", 0, 0, 100, 46, false},
                                           HitCase{"JustReachingIt", 0, 0, 100, 45, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToiletTest, HitsFillTheProgressMissesCostItAndOneTapAFrameCounts) {
    startPlaying();
    toilet->progressDecreasePerSecond = 0.f;
    // Three hits then reach 0.9, just short of completion, and a fourth passes 1, which tests the
    // upper limit.
    toilet->progressPerSuccessfulTap = 0.3f;
    runtime.frame(kDt);
    place(400, 0);  // far off the zone: a miss at 0 stays at 0
    toilet->RegisterTap();
    EXPECT_FLOAT_EQ(toilet->Progress(), 0.f);
    for (int i = 0; i < 3; ++i) {
        runtime.frame(kDt);
        place(0, 0);
        toilet->RegisterTap();
        toilet->RegisterTap();  // the same frame: ignored
    }
    // Six taps were made but only three counted. Had the second tap in a frame counted, progress
    // would have reached 1 and begun the way out.
    EXPECT_NEAR(toilet->Progress(), 0.9f, 1e-6f);
    EXPECT_NEAR(toilet->progressFill->fillAmount(), 0.9f, 1e-6f);
    // 0.9 - 0.87 leaves 0.03, showing that the penalty is subtracted in full. The next miss costs
    // 0.05, more than is left, and so tests the lower limit.
    toilet->missedTapProgressPenalty = 0.87f;
    runtime.frame(kDt);
    place(400, 0);
    toilet->RegisterTap();
    EXPECT_NEAR(toilet->Progress(), 0.03f, 1e-6f);
    toilet->missedTapProgressPenalty = 0.05f;
    runtime.frame(kDt);
    place(400, 0);
    toilet->RegisterTap();
    EXPECT_FLOAT_EQ(toilet->Progress(), 0.f);  // not below 0
    for (int i = 0; i < 3; ++i) {
        runtime.frame(kDt);
        place(0, 0);
        toilet->RegisterTap();
    }
    runtime.frame(kDt);
    place(0, 0);
    toilet->RegisterTap();  // 0.9 + 0.3, held at 1: the way out
    // Progress stays at 1 during the way out instead of being cleared at once; it returns to 0
    // when the challenge has ended.
    EXPECT_FLOAT_EQ(toilet->Progress(), 1.f);
    EXPECT_TRUE(toilet->transitioning());
    EXPECT_FALSE(door()->getBool("Close"));
    runtime.frame(kDt);
    place(0, 0);
    toilet->RegisterTap();  // ignored while the door opens
    EXPECT_FLOAT_EQ(toilet->Progress(), 1.f);
}

TEST_F(ToiletTest, ProgressDrainsOnRealTimeWhileTheGameIsPaused) {
    startPlaying();
    runtime.frame(kDt);
    place(0, 0);
    toilet->RegisterTap();
    run(1.f);
    // One hit gives 0.17 and the drain takes 0.045 a second, leaving 0.125. Ten more seconds would
    // take 0.45, so the value is held at 0.
    EXPECT_NEAR(toilet->Progress(), 0.17f - 0.045f, 1e-4f);
    run(10.f);
    EXPECT_FLOAT_EQ(toilet->Progress(), 0.f);
}

TEST_F(ToiletTest, TheSliderTurnsExactlyAtTheEndsOfItsRange) {
    startPlaying();
    // Given with the larger end first to show that the order of the two ends makes no difference.
    toilet->movingSliderPosXRange = {290, -290};  // either order
    int turns = 0;
    float last = toilet->sliderPositionX();
    float direction = 0.f;
    for (int i = 0; i < 300; ++i) {
        runtime.frame(kDt);
        const float x = toilet->sliderPositionX();
        EXPECT_GE(x, -290.f);
        EXPECT_LE(x, 290.f);
        EXPECT_EQ(toilet->movingSlider->anchoredPosition.x, x);
        const float d = x > last ? 1.f : -1.f;
        // A change of direction means that the previous frame held the turning point, so last is
        // compared, not x. Exact equality shows that the slider stops on the end for a frame
        // rather than bouncing back from beyond it. The first frame has no earlier direction and
        // is skipped.
        if (direction != 0.f && d != direction) {
            EXPECT_EQ(std::fabs(last), 290.f);
            ++turns;
        }
        direction = d;
        last = x;
    }
    EXPECT_GE(turns, 4);  // 500 units a second over 580: about 5 turns in 6 s
}

TEST_F(ToiletTest, TwoHitSoundsAlternateStrictly) {
    startPlaying();
    AudioBackend& audio = AudioBackend::of(runtime);
    // Drops the sounds of the entry, such as the door creak, so only hits are left to count.
    audio.clearEvents();
    // Twelve hits then add up to 0.12 at most, so the challenge does not complete and stop
    // accepting taps.
    toilet->progressPerSuccessfulTap = 0.01f;
    for (int i = 0; i < 12; ++i) {
        runtime.frame(kDt);
        place(0, 0);
        toilet->RegisterTap();
    }
    std::vector<std::string> sounds;
    for (const engine::AudioEvent& e : audio.eventsOf("ToiletChallenge")) sounds.push_back(e.clip);
    // One sound for each hit. With two clips, no two neighbours being equal means strict
    // alternation, which a random choice would break sooner or later.
    ASSERT_EQ(sounds.size(), 12u);
    for (std::size_t i = 1; i < sounds.size(); ++i) EXPECT_NE(sounds[i], sounds[i - 1]);
}

TEST_F(ToiletTest, CompletingItOpensTheDoorFadesAndReturnsTheHeroToThePoint) {
    startPlaying();
    // A single hit now completes the challenge.
    toilet->progressPerSuccessfulTap = 1.f;
    runtime.frame(kDt);
    place(0, 0);
    toilet->RegisterTap();
    // Just short of the 0.8 s, so the player still sees the toilet view on a clear screen.
    run(0.7f);  // the door is shown opening for 0.8 s
    EXPECT_TRUE(toiletView->activeSelf());
    EXPECT_FLOAT_EQ(cover()->alpha, 0.f);
    // The views switch back behind the black screen.
    runUntil([&] { return !toiletView->activeSelf(); }, 1.f);
    // Checked on the very frame the view goes off: a switch made before full black would show up
    // here as a lower alpha.
    EXPECT_FLOAT_EQ(cover()->alpha, 1.f);
    EXPECT_FALSE(toiletView->activeSelf());
    EXPECT_TRUE(gameplayCamera()->activeSelf());
    EXPECT_TRUE(gameplayUI->activeSelf());
    EXPECT_TRUE(scene.findByName("OutdoorToilet")->activeSelf());
    EXPECT_FALSE(scene.findByName("ToiletInside")->activeSelf());
    EXPECT_NEAR(glm::distance(heroObject->transform().position(), returnPoint->transform().position()), 0.f,
                1e-4f);
    EXPECT_NEAR(heroObject->transform().eulerAngles().y, 90.f, 0.01f);
    // The hero is already in place, but the challenge and its lock last until the screen is clear
    // again.
    EXPECT_TRUE(toilet->IsActive());
    EXPECT_TRUE(hero->GameplayControlLocked());
    runUntil([&] { return !toilet->IsActive(); }, 1.f);
    EXPECT_FALSE(toilet->IsActive());
    EXPECT_FALSE(hero->GameplayControlLocked());
    EXPECT_FLOAT_EQ(toilet->Progress(), 0.f);
    EXPECT_FLOAT_EQ(cover()->alpha, 0.f);
    // Back in the game the hero stands where it was put.
    runtime.time().setTimeScale(1.f);
    // Game time was stopped until now, so this is the first chance for movement or physics to pull
    // the hero away from the point.
    run(0.5f);
    EXPECT_NEAR(glm::distance(heroObject->transform().position(), returnPoint->transform().position()), 0.f,
                0.05f);
}

TEST_F(ToiletTest, CancellingMidFadeRestoresTheViewAndClearsTheScreenWhereTheHeroStands) {
    // Kept because cancelling must leave the hero here; only completing moves it to the return
    // point.
    const glm::vec3 stood = heroObject->transform().position();
    ASSERT_TRUE(meters->TryStartToilet());
    run(0.1f);  // halfway to black
    ASSERT_GT(cover()->alpha, 0.f);
    toilet->CancelChallenge();
    // No frame runs after the cancel, so the lock and the views are restored within the call. Only
    // the cover takes time to clear.
    EXPECT_FALSE(toilet->IsActive());
    EXPECT_FALSE(hero->GameplayControlLocked());
    EXPECT_FALSE(toiletView->activeSelf());
    EXPECT_TRUE(gameplayCamera()->activeSelf());
    EXPECT_TRUE(gameplayUI->activeSelf());
    EXPECT_FALSE(door()->getBool("Close"));
    // A second is longer than the rest of the entry would have taken, so a step still pending
    // would have shown itself by then.
    run(1.f);  // nothing left running switches the view or darkens the screen
    EXPECT_FALSE(toiletView->activeSelf());
    EXPECT_FLOAT_EQ(cover()->alpha, 0.f);
    EXPECT_FALSE(cover()->blocksRaycasts);
    EXPECT_NEAR(glm::distance(heroObject->transform().position(), stood), 0.f, 0.01f);
}

TEST_F(ToiletTest, DisablingItWhilePlayingRestoresTheGameplayAtOnce) {
    startPlaying();
    // The checks follow without a frame in between: a disabled component may get no further
    // updates, so the cleanup has to happen in this call.
    toilet->setEnabled(false);
    EXPECT_FALSE(toilet->IsActive());
    EXPECT_FALSE(toiletView->activeSelf());
    EXPECT_TRUE(gameplayCamera()->activeSelf());
    EXPECT_FALSE(hero->GameplayControlLocked());
}

TEST_F(ToiletTest, WithoutAFadeTheViewsSwitchAtOnce) {
    toilet->transitionFade = nullptr;
    // With nothing to wait for, the whole entry finishes inside this call and no frames are
    // needed.
    ASSERT_TRUE(toilet->StartChallenge());
    EXPECT_FALSE(toilet->transitioning());
    EXPECT_TRUE(toiletView->activeSelf());
    EXPECT_FALSE(gameplayCamera()->activeSelf());
}

TEST_F(ToiletTest, RefusedWhileTheHeroIsDownOrVomitingOrItIsAlreadyRunning) {
    ASSERT_TRUE(hero->StartPieFall());
    EXPECT_FALSE(toilet->StartChallenge());
    // Waits out the fall so that the next refusal is caused by the vomiting alone.
    run(hero->fallRecoveryTime + 0.1f);
    ASSERT_TRUE(hero->StartFoodVomit({}));
    EXPECT_FALSE(toilet->StartChallenge());
    hero->EndVomit();
    ASSERT_TRUE(toilet->StartChallenge());
    EXPECT_FALSE(toilet->StartChallenge());
    // The same refusal reaches callers that go through meters instead of calling the challenge
    // directly.
    EXPECT_FALSE(meters->TryStartToilet());
}

TEST_F(ToiletTest, AMissingBarIsReportedAndRefused) {
    toilet->hitZone = nullptr;
    engine::log::Capture log;
    EXPECT_FALSE(toilet->StartChallenge());
    EXPECT_FALSE(toilet->IsActive());
    // A refused start must not leave the hero locked, since no challenge would be running to
    // release it.
    EXPECT_FALSE(hero->GameplayControlLocked());
    EXPECT_EQ(log.lineCount(), 1);
    EXPECT_TRUE(log.contains("CucumberToiletChallenge: назначь Movement Bar, Hit Zone и Moving Slider."))
        << log.text();
}

TEST_F(ToiletTest, AChallengeInsideItsOwnToiletViewIsReportedAtCreation) {
    engine::log::Capture log;
    scene.build([&] {
        engine::Object& o = scene.createObject("SelfContained");
        // The view is switched off outside the challenge, so a component living on that object
        // would be switched off with it. The report comes while the scene is being built, before
        // any frame.
        o.addComponent<food::CucumberToiletChallenge>().toiletModeObject = &o;
    });
    EXPECT_TRUE(log.contains("CucumberToiletChallenge должен находиться вне Toilet Mode Object"))
        << log.text();
}

TEST_F(ToiletTest, TheCameraShakeReturnsExactlyToWhereItStoodAlsoWhenRestarted) {
    // With game time stopped, movement below shows that the shake runs on real time.
    runtime.time().setTimeScale(0.f);
    toiletView->setActive(true);
    engine::Transform& cam = shake->cameraTransform->transform();
    const glm::vec3 start = cam.localPosition();
    shake->PlayShake();
    run(0.1f);
    EXPECT_GT(glm::distance(cam.localPosition(), start), 0.f);
    shake->PlayShake();  // restarted mid-shake: from the pose before the first
    // The shake lasts more than 0.1 s and at most 0.3 s. Starting again gives it its full length
    // once more.
    run(0.1f);
    EXPECT_TRUE(shake->shaking());
    run(0.2f);
    EXPECT_FALSE(shake->shaking());
    // Compared exactly, not within a tolerance: the stored pose has to be put back. If the restart
    // had taken the shaken pose as its base, the camera would stay displaced.
    EXPECT_EQ(cam.localPosition(), start);
    EXPECT_EQ(cam.localRotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace food_test
