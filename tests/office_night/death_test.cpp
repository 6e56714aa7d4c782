// The office death sequence and its one counted death, and the small scare
// components: scrimerSound, randSoundPlay, randomAnimation.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/clip_names.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/energy_gg.h"
#include "office_night/gena_enemy.h"
#include "office_night/rand_sound_play.h"
#include "office_night/random_animation.h"
#include "office_night/scrimer_sound.h"
#include "office_night/timer_shkatulka.h"
#include "tests/office_night/office_fixture.h"

using office::deathScream;
using office_test::OfficeNight;

namespace {

// Dereferences the static instance unchecked, so a night holding the component must be loaded.
// Calling this each time, instead of keeping the reference, follows the instance when a test
// builds another night.
deathScream& death() {
    return *deathScream::instance;
}
office::CCTV& monitor() {
    return *office::CCTV::instance;
}
// Returns the number of the only visible jumpscare. Otherwise the result is negative and encodes
// the count: none gives -1 and two give -3, so a failed comparison also says how many were
// showing.
int jumpscareShown(OfficeNight& night) {
    int shown = -1, count = 0;
    for (int i = 0; i < 5; ++i)
        if (night.visible("Jumpscare" + std::to_string(i))) shown = i, ++count;
    return count == 1 ? shown : -count - 1;
}

class Death : public ::testing::Test {
  protected:
    // The night member is already constructed when this body runs, so its threats are held off
    // before a test begins and deaths come from the test's own calls.
    Death() { night.holdOffThreats(); }
    OfficeNight night{2};
};

TEST_F(Death, TwoCausesInOneFrameCountOneDeathAndShowOneJumpscare) {
    night.openMonitor();
    // Taken as a baseline so that the check below counts only the interstitials this death adds.
    const int adsBefore = night.ads->interstitialsShown();
    // The roaming enemy's visit and Gena's time running out, reported in the same frame.
    monitor().deathGG();
    // Set after the first report on purpose. If the second report were honoured, Gena's jumpscare
    // would replace the one drawn for the roaming enemy.
    death().gena = true;
    death().death();
    monitor().deathGG();
    night.runtime.frame(OfficeNight::kDt);
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1);
    EXPECT_EQ(jumpscareShown(night), death().x) << "the first report's jumpscare";
    // Just past the 13 seconds the sequence lasts, so the menu, scene 0, must be loaded by now.
    night.runSeconds(13.1);
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0);
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1);
    EXPECT_EQ(night.ads->interstitialsShown(), adsBefore + 1) << "one interstitial for one death";
}

TEST_F(Death, TheSequenceClosesTheMonitorShowsTheJumpscareThenTheDeathScreenThenTheMenu) {
    night.openMonitor();
    auto& eye = night.get<engine::Animator>("OfficeCamera");
    monitor().deathGG();
    EXPECT_FALSE(monitor().tv_bool);
    EXPECT_EQ(eye.currentState(), "Close-TV");
    for (const char* gone : {"Telephone", "RoomCanvas", "TotalCanvas", "OfficeCamera"})
        EXPECT_FALSE(night.visible(gone)) << gone;
    EXPECT_FALSE(monitor().allowAIMovement);
    // The roaming enemy's jumpscare comes from 0 to 2; Gena's has its own number.
    const int x = death().x;
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 2);
    EXPECT_EQ(jumpscareShown(night), x);
    // The waits bracket two moments. The death screen is absent at 2.95 s and present at 3.05 s;
    // the office is still loaded at 12.95 s and the menu has replaced it at 13.05 s.
    night.runSeconds(2.95);
    EXPECT_FALSE(night.visible("DeathScreen"));
    night.runSeconds(0.1);
    EXPECT_TRUE(night.visible("DeathScreen"));
    EXPECT_FALSE(night.visible("Ambience"));
    night.runSeconds(9.9);
    EXPECT_EQ(night.runtime.activeSceneIndex(), 1);
    night.runSeconds(0.1);
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0);
}

TEST_F(Death, ADeathWhileTheMonitorOpensStillPlaysTheCloseAndHidesTheInterface) {
    monitor().Open();
    // Stops inside the opening, while Close still refuses. That is why tv_bool stays true below
    // although the closing animation plays.
    night.runSeconds(0.3);
    monitor().deathGG();
    EXPECT_TRUE(monitor().tv_bool) << "Close refuses during the opening";
    EXPECT_EQ(night.get<engine::Animator>("OfficeCamera").currentState(), "Close-TV");
    EXPECT_FALSE(night.visible("TotalCanvas"));
}

TEST_F(Death, GenasDeathShowsHerOwnJumpscare) {
    // The flag must be set before death(), which picks the jumpscare when it is called.
    death().gena = true;
    death().death();
    EXPECT_EQ(jumpscareShown(night), deathScream::kGenaScreamer);
}

TEST_F(Death, AfterTheWinNoDeathIsShownOrCounted) {
    // Set by hand to stand for a night already won; both ways of reporting a death must then do
    // nothing.
    office::EnergyGG::instance->winGame = true;
    monitor().deathGG();
    death().death();
    EXPECT_FALSE(death().dying());
    EXPECT_EQ(meta::saved::deathCount(night.store()), 0);
    EXPECT_EQ(jumpscareShown(night), -1);
}

TEST(DeathDuringTheWin, SixAmDuringTheSequenceStoresTheLevelAndTheEarlierSceneChangeWins) {
    // Six hours of 15 s put 6 AM at 90 s, which lets the win fall inside a death sequence started
    // at 86 s.
    OfficeNight night(3, {.secondsPerHour = 15.f});
    night.holdOffThreats();
    night.runSeconds(86.0);
    monitor().deathGG();  // 6 AM comes at about 90 s, the death's menu at 99 s
    // Now at about 91 s: the win has raised the stored level from 3 to 4, and the death reported
    // earlier stays counted.
    night.runSeconds(5.0);
    EXPECT_TRUE(office::EnergyGG::instance->winGame);
    EXPECT_EQ(meta::saved::level(night.store()), 4);
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1);
    // Brings the clock to about 99.1 s, just after the death's own change to the menu at 86 + 13 =
    // 99 s.
    night.runSeconds(8.1);
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0);
}

TEST(DeathJumpscare, TheRoamingEnemysJumpscareIsDrawnOncePerNight) {
    std::set<int> seen;
    // Fixed seeds make the draws repeatable. Twelve nights must between them show each of the
    // three jumpscares and nothing else.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        OfficeNight night(2, {}, 1, seed);
        // A frame of zero length lets the start steps run without moving the night's clock, so x
        // is read before time passes.
        night.runtime.frame(0.f);
        const int x = death().x;
        night.runSeconds(5.0);
        EXPECT_EQ(death().x, x);
        seen.insert(x);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

// The scare components in a scene of their own.
class Scares : public ::testing::Test {
  protected:
    // Builds an object with an audio source and the component under test. The object's name is
    // also what playTimes filters on, so it should be unique within a test.
    template <class T>
    T& add(const char* name) {
        T* made = nullptr;
        runtime.scene().build([&] {
            engine::Object& o = runtime.scene().createObject(name);
            o.addComponent<engine::AudioSource>();
            made = &o.addComponent<T>();
        });
        return *made;
    }
    // Start times of the sounds from one object, in seconds and in the order recorded; other audio
    // events are skipped.
    std::vector<double> playTimes(const char* object) {
        std::vector<double> t;
        for (const auto& e : engine::AudioBackend::of(runtime).events())
            if (e.kind == engine::AudioEvent::Kind::Play && e.object == object) t.push_back(e.time);
        return t;
    }
    engine::Runtime runtime{{.seed = 3}};
};

TEST_F(Scares, ACertainScareSoundPlaysEveryFiveToTenSecondsAllNight) {
    auto& s = add<office::scrimerSound>("Scare");
    s.clips = {engine::clips::growl, engine::clips::breathing};
    s.krand = 100;
    s.time1 = 5.f;
    s.time2 = 10.f;
    runtime.run(6000, 1.f / 60.f);  // 100 s
    const auto t = playTimes("Scare");
    // Gaps of 5 to 10 s over 100 s allow between 10 and 20 plays. Ending the test here also
    // protects the access to t[0].
    ASSERT_GE(t.size(), 10u);
    EXPECT_LE(t.size(), 20u);
    // Sounds start on frame boundaries, so the limits allow 0.02 s, a little more than one frame
    // of 1/60 s.
    EXPECT_GE(t[0], 5.0 - 0.02);
    for (std::size_t i = 1; i < t.size(); ++i) {
        EXPECT_GE(t[i] - t[i - 1], 5.0 - 0.02);
        EXPECT_LE(t[i] - t[i - 1], 10.0 + 0.02);
    }
}

TEST_F(Scares, AScareSoundThatMissesItsChanceStaysSilent) {
    auto& s = add<office::scrimerSound>("Quiet");
    s.clips = {engine::clips::growl};
    s.krand = -1;  // below every draw
    // 3000 frames, or 50 s of silence.
    runtime.run(3000, 1.f / 60.f);
    EXPECT_FALSE(s.go);
    EXPECT_TRUE(playTimes("Quiet").empty());
}

TEST_F(Scares, ARandomSoundIsOneOfItsClipsAndAnEmptyListPlaysNothing) {
    auto& r = add<office::randSoundPlay>("Random");
    // The component's audio source is wired by hand here, to the one that add() placed on the same
    // object.
    r.aud = r.getComponent<engine::AudioSource>();
    runtime.frame(0.02f);
    r.audPlay();
    EXPECT_TRUE(playTimes("Random").empty());
    r.clips = {engine::clips::doorSlam, engine::clips::doorCreak};
    std::set<std::string> played;
    // Enough draws for both clips to turn up; the fixed seed makes the outcome the same each run.
    for (int i = 0; i < 30; ++i) {
        r.audPlay();
        played.insert(r.aud->clip);
    }
    EXPECT_EQ(played, (std::set<std::string>{engine::clips::doorSlam, engine::clips::doorCreak}));
}

TEST_F(Scares, ARandomWalkSetsExactlyOneOfTheFourWalks) {
    std::set<int> seen;
    // A new walker each pass, because the walk is drawn as the component starts.
    for (int i = 0; i < 24; ++i) {
        office::randomAnimation* walker = nullptr;
        runtime.scene().build([&] {
            engine::Object& o = runtime.scene().createObject("Walker" + std::to_string(i));
            auto& a = o.addComponent<engine::Animator>();
            // Numbered from 1 to match the walker's rand, which is appended to "walk" to name the
            // parameter.
            for (int w = 1; w <= 4; ++w)
                a.addParameter("walk" + std::to_string(w), engine::AnimatorParameterType::Bool);
            walker = &o.addComponent<office::randomAnimation>();
            walker->animatorGromdal = a;
        });
        runtime.frame(0.02f);
        // Counting the set flags catches both no walk and two at once; the check on rand then
        // confirms that the one set is the one drawn.
        int set = 0;
        for (int w = 1; w <= 4; ++w)
            set += walker->animatorGromdal->getBool("walk" + std::to_string(w)) ? 1 : 0;
        EXPECT_EQ(set, 1);
        EXPECT_TRUE(walker->animatorGromdal->getBool("walk" + std::to_string(walker->rand)));
        seen.insert(walker->rand);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

}  // namespace
