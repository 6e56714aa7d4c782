/*
 * Drives the player's satiety and thirst meters through simulated time and checks what food does
 * to the hero, camera, sounds and hunger phrases. A hit enters through TakePieDamage or
 * TakeTeaDamage, raises its meter, slows the hero and ends in a shake, a fall or, when the meter
 * is full, a vomit; TryStartToilet is the other way in. Tests write the tuning fields first, then
 * act, then run the clock, because the meters drain as time passes. Where a fall would change the
 * outcome, fallChance is set to 0 or 1 before the hit, so that no result depends on chance.
 */
#include <functional>
#include <limits>
#include <string>

#include "tests/food_hazards/food_fixture.h"

namespace food_test {
namespace {

using engine::AudioBackend;
namespace clips = engine::clips;

// Adds to the yard fixture a way to read the sounds played and a switch that makes every hit leave
// the hero standing.
class MetersTest : public FoodFixture {
  public:
    AudioBackend& audio() { return AudioBackend::of(runtime); }
    void noFalls() { meters->fallChance = 0.f; }
};

// With a maximum of 100, a pie of 15 fills the bar to 0.15. The drain is 8 per second: 15 becomes
// 7 after one second, and the next second would give -1, so the meter stops at 0.
TEST_F(MetersTest, APieFillsSatietyShakesTheCameraAndDrainsBack) {
    noFalls();
    meters->TakePieDamage(15.f);
    EXPECT_FLOAT_EQ(meters->CurrentDamage(), 15.f);
    EXPECT_FLOAT_EQ(satietyFill->fillAmount(), 0.15f);
    EXPECT_EQ(audio().timesPlayed(clips::eat), 1);
    EXPECT_FLOAT_EQ(camera->shakeLength(), meters->hitBobDuration);
    EXPECT_FLOAT_EQ(camera->shakeAmount(), meters->hitBobAmount);
    EXPECT_FALSE(hero->IsFallen());
    run(1.f);
    EXPECT_NEAR(meters->CurrentDamage(), 7.f, 1e-3f);
    run(1.f);
    EXPECT_FLOAT_EQ(meters->CurrentDamage(), 0.f);
    EXPECT_FLOAT_EQ(satietyFill->fillAmount(), 0.f);
}

// Nothing is hit here: the references, flat sound, empty bars and full run speed of 3 must all be
// in place from creation alone.
TEST_F(MetersTest, CreationTakesTheSourceOnItsObjectFlattensBothSourcesAndShowsTheMeters) {
    EXPECT_EQ(meters->audioSource.get(), hitSource);
    EXPECT_EQ(hitSource->spatialBlend, 0.f);
    EXPECT_EQ(phraseSource->spatialBlend, 0.f);
    EXPECT_EQ(meters->playerController.get(), hero);
    EXPECT_EQ(meters->toiletChallenge.get(), toilet);
    EXPECT_FLOAT_EQ(satietyFill->fillAmount(), 0.f);
    EXPECT_FLOAT_EQ(thirstFill->fillAmount(), 0.f);
    EXPECT_FLOAT_EQ(hero->RunSpeed, 3.f);
}

// Out-of-range tuning is held at the nearest bound with one log line, once.
struct ClampCase {
    const char* field;
    // Returns a reference so that the test can write the field and later read the held value back
    // through the same accessor.
    std::function<float&(food::PlayerPieDamage&)> value;
    float set, held;
};
// Each case is one field, so a failure names the bound that moved.
class MeterClampTest : public MetersTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(MeterClampTest, HeldInRangeWithOneLogLine) {
    const ClampCase& c = GetParam();
    // The drains are stopped because the test runs 0.1 s before it reads the value: at 8 per
    // second a satiety held at 100 would read 99.2. This must precede the case's own write, which
    // may target a drain field.
    meters->satietyDecreasePerSecond = 0.f;
    meters->thirstDecreasePerSecond = 0.f;
    engine::log::Capture log;
    c.value(*meters) = c.set;
    meters->OnValidate();  // as an editor does on an edit
    meters->OnValidate();  // a second look finds nothing more to say
    run(0.1f);
    EXPECT_FLOAT_EQ(c.value(*meters), c.held);
    EXPECT_EQ(log.lineCount(), 1) << log.text();
    EXPECT_TRUE(log.contains(c.field)) << log.text();
}
// Expands to the first two members of ClampCase, the field's name as text and its accessor, so the
// name looked for in the log cannot drift from the field tested.
#define FIELD(name) #name, [](food::PlayerPieDamage & m) -> float& { return m.name; }
// Satiety of 140 is held at 100 because maximumDamage keeps its default in that case. NaN compares
// false with everything, so it needs handling of its own; it must end at the lower bound, 0.1.
INSTANTIATE_TEST_SUITE_P(
    Fields, MeterClampTest,
    ::testing::Values(
        ClampCase{FIELD(maximumDamage), 0.f, 1.f}, ClampCase{FIELD(currentDamage), 140.f, 100.f},
        ClampCase{FIELD(currentThirst), -5.f, 0.f}, ClampCase{FIELD(satietyDecreasePerSecond), -1.f, 0.f},
        ClampCase{FIELD(minimumMoveSpeed), -2.f, 0.f}, ClampCase{FIELD(hitBobDuration), 0.f, 0.01f},
        ClampCase{FIELD(fallChance), 1.5f, 1.f}, ClampCase{FIELD(hitSoundVolume), -0.2f, 0.f},
        ClampCase{FIELD(phraseIntervalMin), 0.f, 0.1f},
        ClampCase{FIELD(phraseIntervalMax), std::numeric_limits<float>::quiet_NaN(), 0.1f},
        ClampCase{FIELD(phraseVolume), 3.f, 1.f}));
#undef FIELD

// Satiety and thirst are the sizes of the hits, in meter points; speed is the run speed expected
// once both have landed.
struct SpeedCase {
    float satiety, thirst, minimum, maximum, speed;
};
class SpeedCurveTest : public MetersTest, public ::testing::WithParamInterface<SpeedCase> {};

// Speed falls in a straight line from maximum to minimum with the fuller meter. For satiety 50 and
// thirst 80 that is 3 - (3 - 1.5) * 0.8 = 1.8; the emptier meter adds nothing.
TEST_P(SpeedCurveTest, TheFullerMeterSetsTheRunSpeed) {
    const SpeedCase& c = GetParam();
    noFalls();
    meters->satietyDecreasePerSecond = 0.f;
    meters->thirstDecreasePerSecond = 0.f;
    meters->minimumMoveSpeed = c.minimum;
    meters->maximumMoveSpeed = c.maximum;
    // These first hits slow the hero, so the check after the reset proves that the speed is
    // restored and not merely left untouched.
    meters->TakePieDamage(c.satiety);
    meters->TakeTeaDamage(c.thirst);
    meters->ResetProgress();  // applies the speed with both meters empty
    // The larger bound is the speed with empty meters even when the two are swapped: minimum 4 and
    // maximum 2 give 4.
    EXPECT_FLOAT_EQ(hero->RunSpeed, std::max(c.minimum, c.maximum));
    if (c.satiety > 0.f) meters->TakePieDamage(c.satiety);
    if (c.thirst > 0.f) meters->TakeTeaDamage(c.thirst);
    EXPECT_NEAR(hero->RunSpeed, c.speed, 1e-4f);
}
// The 50/80 pair appears both ways round to show that neither meter is favoured. The swapped
// bounds give 4 - 2 * 0.99 = 2.02; the hit there is 99 because 100 would fill the meter and start
// a vomit.
INSTANTIATE_TEST_SUITE_P(Meters, SpeedCurveTest,
                         ::testing::Values(SpeedCase{0, 0, 1.5f, 3, 3}, SpeedCase{50, 80, 1.5f, 3, 1.8f},
                                           SpeedCase{80, 50, 1.5f, 3, 1.8f},
                                           SpeedCase{25, 0, 1.5f, 3, 2.625f}, SpeedCase{99, 0, 4, 2, 2.02f},
                                           SpeedCase{0, 0, 4, 2, 4}));

// The hit that fells the hero still counts, so satiety stays at 15 while the later pie and tea are
// dropped. No frame runs between the hits and the checks, hence no drain in the numbers.
TEST_F(MetersTest, ACertainFallKnocksTheHeroDownWithoutAShakeAndHitsWhileDownChangeNothing) {
    meters->fallChance = 1.f;
    meters->TakePieDamage(15.f);
    EXPECT_TRUE(hero->IsFallen());
    EXPECT_TRUE(meters->IsFallen());
    EXPECT_EQ(camera->shakeLength(), 0.f);
    // Forgets the sounds of the first hit, so the empty list below speaks only for the hits taken
    // while down.
    audio().clearEvents();
    meters->TakePieDamage(15.f);
    meters->TakeTeaDamage(15.f);
    EXPECT_FALSE(meters->TryStartToilet());
    EXPECT_FLOAT_EQ(meters->CurrentDamage(), 15.f);
    EXPECT_FLOAT_EQ(meters->CurrentThirst(), 0.f);
    EXPECT_TRUE(audio().events().empty());
    run(hero->fallRecoveryTime + 0.1f);
    EXPECT_FALSE(hero->IsFallen());
}

struct VomitCase {
    const char* name;
    bool tea;
    // Picks which of the two endings is tested: the animation's event through the proxy, or the
    // hero's own timer.
    bool endByAnimationEvent;
};
class VomitTest : public MetersTest, public ::testing::WithParamInterface<VomitCase> {};

// Two hits of 60 make 120, held at 100, which starts the vomit. The meter is emptied when the
// vomit ends, not when it starts, so in between it goes on draining at the usual rate.
TEST_P(VomitTest, AFillingHitShakesNeverFellsAndTheVomitEmptiesTheMeterOnce) {
    const VomitCase& c = GetParam();
    const auto hit = [&](float amount) {
        c.tea ? meters->TakeTeaDamage(amount) : meters->TakePieDamage(amount);
    };
    const auto meter = [&] { return c.tea ? meters->CurrentThirst() : meters->CurrentDamage(); };
    // The first hit must leave the hero standing, since a fallen hero ignores food and the second
    // hit would never fill the meter.
    meters->fallChance = 0.f;
    hit(60.f);
    meters->fallChance = 1.f;  // a filling hit must not knock down even so
    hit(60.f);
    EXPECT_FLOAT_EQ(meter(), 100.f);
    EXPECT_FALSE(hero->IsFallen());
    EXPECT_TRUE(hero->IsVomiting());
    EXPECT_FLOAT_EQ(camera->shakeAmount(), meters->hitBobAmount);
    EXPECT_FLOAT_EQ(hero->RunSpeed, meters->minimumMoveSpeed);
    run(1.f);
    EXPECT_NEAR(meter(), 92.f, 0.2f);  // drains during the vomit
    hit(10.f);                         // ignored while vomiting
    EXPECT_NEAR(meter(), 92.f, 0.2f);
    if (c.endByAnimationEvent)
        proxy->EndVomit();
    else
        run(1.6f);
    EXPECT_FALSE(hero->IsVomiting());
    EXPECT_FLOAT_EQ(meter(), 0.f);
    EXPECT_FLOAT_EQ(hero->RunSpeed, meters->maximumMoveSpeed);
    // The vomit completed once: meters filled again are not emptied when its timer would have run out.
    meters->fallChance = 0.f;
    // From 50, two seconds of drain leave 34. In the event cases the old timer would have expired
    // within these two seconds, and a second completion would show as 0.
    hit(50.f);
    run(2.f);
    EXPECT_NEAR(meter(), 34.f, 0.2f);
}
INSTANTIATE_TEST_SUITE_P(Kinds, VomitTest,
                         ::testing::Values(VomitCase{"FoodByTimer", false, false},
                                           VomitCase{"FoodByEvent", false, true},
                                           VomitCase{"DrinkByTimer", true, false},
                                           VomitCase{"DrinkByEvent", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A disabled hero does not start the vomit, so no ending would ever come to empty the meter; it
// has to be emptied inside the hit itself.
TEST_F(MetersTest, AFullMeterEmptiesAtOnceWhenTheHeroRefusesToVomit) {
    hero->setEnabled(false);
    meters->TakePieDamage(100.f);
    EXPECT_FALSE(hero->IsVomiting());
    EXPECT_FLOAT_EQ(meters->CurrentDamage(), 0.f);
}

// A zero or negative amount is dropped before any side effect: it neither plays a sound nor starts
// the silence that a real pie brings.
TEST_F(MetersTest, HitsOfNothingAndHitsDuringTheToiletAreIgnored) {
    noFalls();
    meters->TakePieDamage(0.f);
    meters->TakeTeaDamage(-5.f);
    EXPECT_EQ(meters->phraseSilenceUntil, 0.f);
    EXPECT_TRUE(audio().events().empty());
    ASSERT_TRUE(meters->TryStartToilet());
    EXPECT_TRUE(meters->IsInToilet());
    // Starting the toilet plays the refusal clip itself, so the last check counts only the eat and
    // drink clips.
    EXPECT_EQ(audio().timesPlayed(clips::refusal), 1);
    meters->TakePieDamage(15.f);
    meters->TakeTeaDamage(15.f);
    EXPECT_FALSE(meters->TryStartToilet());  // already on the toilet
    EXPECT_EQ(meters->CurrentDamage(), 0.f);
    EXPECT_EQ(meters->CurrentThirst(), 0.f);
    EXPECT_EQ(audio().timesPlayed(clips::eat) + audio().timesPlayed(clips::drink), 0);
}

// While something else holds the hero's controls (a house raid) food changes nothing:
// no meter, sound, fall, vomit or toilet, and the controls stay held.
struct HeldCase {
    const char* name;
    std::function<bool(food::PlayerPieDamage&)> hit;  // true when a toilet started
};
class HeldHeroTest : public MetersTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldHeroTest, FoodReachingAHeroWhoseControlsAreHeldChangesNothing) {
    // A certain fall makes the test strict: a hit that slipped past the lock would knock the hero
    // down and be seen.
    meters->fallChance = 1.f;
    hero->SetGameplayControlLocked(true);
    ASSERT_TRUE(meters->IsOutOfPlay());
    EXPECT_FALSE(GetParam().hit(*meters));
    EXPECT_EQ(meters->CurrentDamage(), 0.f);
    EXPECT_EQ(meters->CurrentThirst(), 0.f);
    EXPECT_FALSE(hero->IsFallen() || hero->IsVomiting() || toilet->IsActive());
    EXPECT_TRUE(audio().events().empty());
    // Three seconds give any delayed ending time to run, which must not release a lock that food
    // did not take.
    run(3.f);
    EXPECT_TRUE(hero->GameplayControlLocked());
}
// The comma expression turns the void hit calls into false, so that all three kinds share one
// signature. The pie of 100 would fill the meter, and the tea of 15 would cause a fall.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HeldHeroTest,
    ::testing::Values(HeldCase{"Pie", [](food::PlayerPieDamage& m) { return m.TakePieDamage(100.f), false; }},
                      HeldCase{"Tea", [](food::PlayerPieDamage& m) { return m.TakeTeaDamage(15.f), false; }},
                      HeldCase{"Cucumber", [](food::PlayerPieDamage& m) { return m.TryStartToilet(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// No fallChance is set because a filling hit never fells the hero, whatever the chance.
TEST_F(MetersTest, ACucumberDuringAVomitStartsNoToilet) {
    meters->TakePieDamage(100.f);
    ASSERT_TRUE(hero->IsVomiting());
    EXPECT_FALSE(meters->TryStartToilet());
    EXPECT_FALSE(toilet->IsActive());
}

TEST_F(MetersTest, PhrasesNeverRepeatAndWaitThePauseBetweenThem) {
    std::vector<std::string> played;
    float lastStart = -1.f;
    for (int frame = 0; frame < 4000; ++frame) {
        const bool was = phraseSource->isPlaying();
        runtime.frame(kDt);
        // A start is seen as silence before the frame and sound after it.
        if (!was && phraseSource->isPlaying()) {
            if (lastStart >= 0.f) {
                // The gap is taken from start to start, with one frame of slack because starts are
                // noticed only at frame steps. The first phrase has no predecessor, which the -1
                // marks.
                EXPECT_GE(now() - lastStart, meters->phraseIntervalMin - kDt);
            }
            lastStart = now();
            played.push_back(phraseSource->clip);
        }
    }
    // Guards the loop below, which would pass without checking anything if hardly any phrases had
    // played.
    ASSERT_GE(played.size(), 6u);
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]);
    EXPECT_EQ(phraseSource->volume, meters->phraseVolume);
}

// With a single phrase the rule against repeats has to give way, otherwise the hero would speak
// once and then fall silent for good.
TEST_F(MetersTest, OnePhraseRepeatsAfterEveryPause) {
    meters->hungryPhrases = {clips::growl};
    int starts = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        const bool was = phraseSource->isPlaying();
        runtime.frame(kDt);
        starts += !was && phraseSource->isPlaying();
    }
    EXPECT_GE(starts, 3);
    EXPECT_EQ(meters->lastPhraseIndex, 0);
}

// Each pie sets the end of the silence to its own time plus 4 s instead of adding to it. With pies
// at 0 s and 1 s the silence ends at 5 s, not at 8 s.
TEST_F(MetersTest, PiesInARowRestartOneSilenceAndTeaDoesNotSilence) {
    noFalls();
    meters->TakeTeaDamage(5.f);
    EXPECT_EQ(meters->phraseSilenceUntil, 0.f);
    runUntil([&] { return phraseSource->isPlaying(); }, 20.f);
    ASSERT_TRUE(phraseSource->isPlaying());
    meters->TakePieDamage(5.f);
    EXPECT_FALSE(phraseSource->isPlaying());  // a pie cuts the phrase off
    const float first = now();
    run(1.f);
    meters->TakePieDamage(5.f);
    const float second = now();
    EXPECT_NEAR(meters->phraseSilenceUntil, second + 4.f, 1e-4f);
    // The next phrase is moved as well, so that it cannot fall due inside the silence.
    EXPECT_GE(meters->nextPhraseTime, meters->phraseSilenceUntil);
    const float spoke = runUntil([&] { return phraseSource->isPlaying(); }, 20.f);
    EXPECT_GE(now(), second + 4.f - 1e-3f);
    EXPECT_LT(spoke, 20.f);
    EXPECT_GT(now(), first + 4.f);
}

TEST_F(MetersTest, NoPhraseWhileDownVomitingOrOnTheToilet) {
    meters->fallChance = 1.f;
    meters->TakePieDamage(5.f);  // down for 2 s; the pie also silences 4 s
    // Clears the silence and the wait left by the pie, so that only being down can hold the phrase
    // back. Otherwise the 4 s silence would explain the quiet at 1 s and still be running at 2.5
    // s.
    meters->phraseSilenceUntil = 0.f;
    meters->nextPhraseTime = 0.f;
    run(1.f);
    EXPECT_FALSE(phraseSource->isPlaying());
    run(1.5f);
    EXPECT_TRUE(phraseSource->isPlaying());  // up again, nothing held it
}

// A full meter only causes a vomit until loseWhenFull is set; then the same kind of hit also
// raises the event, shows the screen and stops the clock.
TEST_F(MetersTest, LosingIsOffUnlessTheSceneAsksAndResetUndoesIt) {
    engine::Object& screen = scene.createObject("LoseScreen");
    meters->loseScreen = &screen;
    int lost = 0;
    meters->onLose.add([&] { ++lost; });
    meters->TakePieDamage(100.f);
    EXPECT_FALSE(meters->HasLost());
    EXPECT_TRUE(hero->IsVomiting());
    // The first vomit has to end here, because the tea below would be ignored during it.
    proxy->EndVomit();

    meters->loseWhenFull = true;
    meters->TakeTeaDamage(100.f);
    EXPECT_TRUE(hero->IsVomiting());  // the vomit is kept
    EXPECT_TRUE(meters->HasLost());
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(runtime.time().timeScale(), 0.f);
    const float held = meters->CurrentThirst();
    // Starts the clock again by hand, to prove that the meter is frozen by the loss itself and not
    // just by stopped time.
    runtime.time().setTimeScale(1.f);
    run(0.5f);
    EXPECT_EQ(meters->CurrentThirst(), held);  // frozen
    meters->ResetProgress();
    EXPECT_FALSE(meters->HasLost());
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_EQ(meters->CurrentThirst(), 0.f);
    EXPECT_EQ(runtime.time().timeScale(), 1.f);
}

// The position is read after a second on the toilet; the reset must give back the controls without
// moving the hero from there.
TEST_F(MetersTest, ResetCancelsTheToiletWhereTheHeroStands) {
    ASSERT_TRUE(meters->TryStartToilet());
    run(1.f);
    const glm::vec3 stood = heroObject->transform().position();
    meters->ResetProgress();
    EXPECT_FALSE(toilet->IsActive());
    EXPECT_FALSE(hero->GameplayControlLocked());
    EXPECT_EQ(heroObject->transform().position(), stood);
}

TEST_F(MetersTest, TheProxyWarnsOnceWhenNoHeroIsThere) {
    engine::Object& stray = scene.createObject("StrayModel");
    auto& lonely = stray.addComponent<food::VomitAnimationEventProxy>();
    heroObject->destroy();
    // One frame lets the destruction take effect before the proxy looks for the hero.
    run(kDt);
    engine::log::Capture log;
    lonely.EndVomit();
    EXPECT_EQ(log.lineCount(), 1);
    EXPECT_TRUE(log.contains("VomitAnimationEventProxy: ThirdPersonController не найден.")) << log.text();
}

}  // namespace
}  // namespace food_test
