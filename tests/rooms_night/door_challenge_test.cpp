/*
 * Plays the final door room frame by frame, from walking into the finish to one of two outcomes:
 * enough taps ready the pie and the attack opens the cutscene, or the door slams, costs energy and
 * sends the player back to an earlier room. The fixture builds the scene with a test's tuning, and
 * the helpers here bring an attempt to a known point. Taps count only between the end of the fade
 * and the pie being ready, so enter waits for MiniGameReady. Other cases cover the morning, empty
 * energy, odd tuning and a scene with no way back.
 */
#include "engine/input/input.h"
#include "tests/rooms_night/rooms_fixture.h"

namespace rooms_test {

namespace {

class DoorChallengeTest : public RoomsFixture {
  protected:
    // The player stands in room 8 and walks into the finish; the fade takes about 0.6 s.
    void enter(RoomsOptions options = {.startingRoomIndex = 7}, const std::function<void()>& tune = {}) {
        build(options, tune);
        frames(1);
        walkInto(exitOf(7));
        ASSERT_TRUE(challenge->IsChallengeActive());
        // At most 60 frames, 1 s, against a fade of about 0.6 s, so a fade that never ends fails
        // the test instead of hanging it.
        for (int i = 0; i < 60 && !challenge->MiniGameReady(); ++i) frames(1);
        ASSERT_TRUE(challenge->MiniGameReady());
    }
    // Taps 15 times a second until the pie is ready (or a limit).
    void tapUntilReady() {
        // One tap adds 0.05 and the 4 frames after it drain about 0.01 at 0.15 a second, so some
        // 25 taps, or 1.7 s, fill the bar before the door's earliest slam at 3 s. The loop gives
        // up silently after 60 taps, so a test that needs the pie checks PieIsReady itself.
        for (int i = 0; i < 60 && !challenge->PieIsReady(); ++i) {
            challenge->RegisterTap();
            frames(4);
        }
    }
    // Waits until the slam's return has brought the player back to the rooms.
    void waitForReturn() {
        // The transition starting, not ending, stops the loop, after at most 8 s; the further
        // second lets it finish.
        for (int i = 0; i < 60 * 8 && !sequence->IsTransitioning(); ++i) frames(1);
        run(1.f);
    }
};

// Example of use: the finish opens the door room, quick taps ready the pie, and the
// attack hands over to the cutscene.
TEST_F(DoorChallengeTest, QuickTapsReadyThePieAndTheAttackOpensTheCutscene) {
    int opened = 0;
    enter({.startingRoomIndex = 7}, [&] { finish->onMiniGameOpened.add([&] { ++opened; }); });
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(finish->HasFinished());
    EXPECT_TRUE(miniGame->activeSelf());
    EXPECT_TRUE(tappingUI->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(gameplayUI->activeSelf());
    EXPECT_TRUE(guard->IsPatrolling());
    EXPECT_FALSE(enterButton->activeSelf());
    challenge->RegisterTap();
    // No frame runs between the tap and this check, so nothing has drained yet.
    EXPECT_FLOAT_EQ(progress->fillAmount(), 0.05f);
    const glm::vec3 start = pie->transform().position();
    EXPECT_NEAR(start.z, 98.f + 2.5f * 0.05f, 1e-3f) << "the pie moves with the progress";
    tapUntilReady();
    ASSERT_TRUE(challenge->PieIsReady());
    EXPECT_FALSE(challenge->DoorIsClosed());
    EXPECT_TRUE(enterButton->activeSelf());
    EXPECT_FALSE(progress->object().activeSelf()) << "the bar hides once the pie is ready";
    EXPECT_NEAR(pie->transform().position().z, 100.5f, 1e-3f);
    const float before = manager->CurrentEnergy();
    challenge->PressAttackButton();
    // No frame passes between the two readings, so the difference is the price of the attack
    // alone.
    EXPECT_NEAR(before - manager->CurrentEnergy(), 0.05f, 1e-4f);
    EXPECT_TRUE(cutscene->activeSelf());
    EXPECT_FALSE(miniGame->activeSelf());
    EXPECT_FALSE(player->activeSelf()) << "the cutscene takes over";
    EXPECT_FALSE(challenge->IsChallengeActive());
    EXPECT_FALSE(guard->IsPatrolling());
}

TEST_F(DoorChallengeTest, IdleTheDoorSlamsAfterThreeSecondsAndThePlayerIsSentBack) {
    enter();
    const float full = manager->CurrentEnergy();
    EXPECT_GE(challenge->CurrentDoorCloseDelay(), 3.f);
    EXPECT_LE(challenge->CurrentDoorCloseDelay(), 3.2f);
    int waited = 0;
    while (!challenge->DoorIsClosed() && waited < 400) {
        frames(1);
        ++waited;
    }
    // The delay can run out between two frames, so the count may differ from it by up to 1.5
    // frames; a 3.1 s delay is 186 frames.
    EXPECT_NEAR(waited / 60.f, challenge->CurrentDoorCloseDelay(), 1.5f / 60);
    EXPECT_TRUE(door->getBool("Close"));
    EXPECT_EQ(guard->transform().position(), standPoint->transform().position());
    EXPECT_FALSE(guard->IsPatrolling());
    const float spent = full - manager->CurrentEnergy();
    EXPECT_GE(spent, 7.f - 1e-3f);
    EXPECT_LE(spent, 15.f + 1e-3f);
    run(2.9f);
    EXPECT_FALSE(player->activeSelf()) << "3 s in the slammed room first";
    waitForReturn();
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(gameplayUI->activeSelf());
    EXPECT_FALSE(miniGame->activeSelf());
    // The return lands in rooms 1 to 7, not in room 8 with the door, and the exits must work again
    // for the walk back.
    EXPECT_GE(roomOfPlayer(), 1);
    EXPECT_LE(roomOfPlayer(), 7);
    EXPECT_EQ(sequence->CurrentRoomNumber(), roomOfPlayer());
    EXPECT_FALSE(finish->HasFinished());
    for (auto* e : exits) EXPECT_FALSE(e->used());
    EXPECT_FALSE(challenge->IsChallengeActive());
    EXPECT_FALSE(challenge->DoorIsClosed());
    EXPECT_FALSE(door->getBool("Close")) << "the door opens again for the next attempt";
    EXPECT_EQ(challenge->TapProgress(), 0.f);
}

TEST_F(DoorChallengeTest, MissingTheAttackButtonSlamsTheDoorAndSendsThePlayerBack) {
    enter();
    tapUntilReady();
    ASSERT_TRUE(challenge->PieIsReady());
    // The button's limit lies between the two runs. tapUntilReady has already let 4 frames, 0.07
    // s, pass since the pie was ready, so the door is seen open at about 1.47 s and closed at
    // about 1.67 s.
    run(1.4f);
    EXPECT_FALSE(challenge->DoorIsClosed());
    run(0.2f);
    EXPECT_TRUE(challenge->DoorIsClosed());
    EXPECT_FALSE(enterButton->activeSelf());
    challenge->PressAttackButton();  // too late
    EXPECT_FALSE(cutscene->activeSelf());
    waitForReturn();
    EXPECT_LE(roomOfPlayer(), 7);
    EXPECT_TRUE(player->activeSelf());
}

struct TapCase {
    const char* name;
    std::function<void(rooms::FinalRoomDoorChallenge&)> before;
};
class IgnoredTapTest : public DoorChallengeTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(IgnoredTapTest, ATapOutsideTheTappingStateDoesNothing) {
    enter();
    GetParam().before(*challenge);
    // Read after the state change, which may itself alter the progress, so only the tap is judged.
    const float progressBefore = challenge->TapProgress();
    challenge->RegisterTap();
    EXPECT_EQ(challenge->TapProgress(), progressBefore) << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(States, IgnoredTapTest,
                         ::testing::Values(TapCase{"door closed", [](auto& c) { c.CloseDoor(); }},
                                           TapCase{"attempt stopped", [](auto& c) { c.ResetChallenge(); }}));

TEST_F(DoorChallengeTest, TapsBeforeTheRoomIsReadyOrAfterThePieIsReadyDoNothing) {
    // Built step by step because enter would wait until the fade is over.
    build({.startingRoomIndex = 7});
    frames(1);
    walkInto(exitOf(7));
    challenge->RegisterTap();  // still behind the fade
    EXPECT_EQ(challenge->TapProgress(), 0.f);
    for (int i = 0; i < 60 && !challenge->MiniGameReady(); ++i) frames(1);
    tapUntilReady();
    challenge->RegisterTap();
    // Four frames have passed since the last counted tap, so this also shows that a ready pie no
    // longer drains.
    EXPECT_EQ(challenge->TapProgress(), 1.f);
    EXPECT_TRUE(challenge->PieIsReady());
}

TEST_F(DoorChallengeTest, ProgressDrainsBetweenSlowTaps) {
    enter();
    for (int i = 0; i < 6; ++i) {
        challenge->RegisterTap();
        frames(30);  // two taps a second: 0.1 gained, 0.15 lost
    }
    // Each 0.05 is gone before the next tap, since 30 frames drain 0.075, so six taps leave no
    // more than one would.
    EXPECT_LT(challenge->TapProgress(), 0.05f);
    EXPECT_FALSE(challenge->PieIsReady());
}

TEST_F(DoorChallengeTest, FullScreenInputCountsEveryTouchThatBegins) {
    enter({.startingRoomIndex = 7}, [&] { challenge->useFullScreenInput = true; });
    auto& input = engine::Input::of(runtime);
    input.touchDown(1, {100, 100});
    input.touchDown(2, {900, 500});
    frames(1);
    // The frame that reads the touches may drain 0.15 / 60 = 0.0025, which the margin allows.
    EXPECT_NEAR(challenge->TapProgress(), 0.1f, 0.01f) << "two fingers landing together give two taps";
}

TEST_F(DoorChallengeTest, SixAMDuringTheFadeClearsTheScreenAndStopsTheAttempt) {
    build({.startingRoomIndex = 7}, [&] { manager->nightDuration = 30.f; });
    run(29.9f);
    walkInto(exitOf(7));
    ASSERT_TRUE(challenge->IsChallengeActive());
    // Six frames are 0.1 s: enough to take the clock from 29.9 to the 30 s end of the night, too
    // few for the fade to finish.
    frames(6);
    EXPECT_TRUE(manager->HasReachedSixAM());
    EXPECT_FALSE(challenge->IsChallengeActive());
    EXPECT_EQ(cover->alpha, 0.f);
    EXPECT_FALSE(miniGame->activeSelf());
}

TEST_F(DoorChallengeTest, WithNoEnergyLeftTheDoorNeverSlamsAndTheButtonWaits) {
    enter({.startingRoomIndex = 7}, [&] { manager->startingEnergy = 0.f; });
    // Longer than the 5 s upper bound that the delay cases below set for a nearly empty night.
    run(6.f);
    EXPECT_FALSE(challenge->DoorIsClosed());
    challenge->CloseDoor();
    EXPECT_FALSE(challenge->DoorIsClosed()) << "a slam is refused";
    tapUntilReady();
    run(5.f);
    EXPECT_FALSE(challenge->DoorIsClosed()) << "no time limit on the button";
    challenge->EnterRoom();
    EXPECT_TRUE(cutscene->activeSelf());
}

TEST_F(DoorChallengeTest, OneRequiredTapReadiesThePieAndAStartedAttemptRefusesAnother) {
    enter({.startingRoomIndex = 7}, [&] { challenge->requiredTapCount = 1; });
    // The first refusal comes from the attempt already running, even for the same player; a null
    // player is refused as well.
    EXPECT_FALSE(challenge->StartChallenge(player));
    EXPECT_FALSE(challenge->StartChallenge(nullptr));
    challenge->RegisterTap();
    EXPECT_TRUE(challenge->PieIsReady());
}

// The delay varies from attempt to attempt, so each case gives the bounds it must stay within, in
// seconds.
struct DelayCase {
    float energy;  // percent left
    float lo, hi;
};
class DoorDelayTest : public DoorChallengeTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DoorDelayTest, TheLessEnergyTheLongerTheDoorStaysOpen) {
    const DelayCase c = GetParam();
    float smallest = 100.f, largest = 0.f;
    enter({.startingRoomIndex = 7}, [&] { manager->startingEnergy = c.energy; });
    // Twelve readings: the first from the attempt enter began, the rest from restarts. The 0.7 s
    // run outlasts the fade, and ResetNight keeps the energy used by earlier attempts from adding
    // up.
    for (int i = 0; i < 12; ++i) {
        smallest = std::min(smallest, challenge->CurrentDoorCloseDelay());
        largest = std::max(largest, challenge->CurrentDoorCloseDelay());
        challenge->ResetChallenge();
        ASSERT_TRUE(challenge->StartChallenge(player));
        run(0.7f);
        manager->ResetNight();
    }
    EXPECT_GE(smallest, c.lo - 1e-4f);
    EXPECT_LE(largest, c.hi + 1e-4f);
}
// 20 and 5 percent share one range, so the delay has stopped growing by 20 percent.
INSTANTIATE_TEST_SUITE_P(Energies, DoorDelayTest,
                         ::testing::Values(DelayCase{100.f, 3.f, 3.2f}, DelayCase{60.f, 3.8f, 4.2f},
                                           DelayCase{20.f, 4.8f, 5.f}, DelayCase{5.f, 4.8f, 5.f}));

TEST_F(DoorChallengeTest, ADoorWithoutItsParameterAndOutOfRangeTuningAreReported) {
    // Opened before build, because the messages come while the scene is being built.
    engine::log::Capture log;
    build({.initDeal = false, .startingRoomIndex = 7}, [&] {
        challenge->doorCloseParameter = "Shut";
        challenge->randomRoomMinNumber = 0;
        challenge->randomRoomMaxNumber = -4;
        challenge->lowEnergyThreshold = 1.f;
    });
    EXPECT_TRUE(log.contains("Animator двери не содержит Bool-параметр 'Shut'."));
    EXPECT_EQ(challenge->randomRoomMinNumber, 1);
    EXPECT_EQ(challenge->randomRoomMaxNumber, 1);
    EXPECT_EQ(challenge->lowEnergyThreshold, 0.99f);
    // One line for the missing parameter and one for each of the three corrected values.
    EXPECT_EQ(log.lineCount(), 4) << log.text();
}

TEST_F(DoorChallengeTest, WithoutAFadeOrSequenceTheViewsSwitchAtOnceAndAFailureStaysInTheLastRoom) {
    build({.fade = false, .startingRoomIndex = 7}, [&] {
        sequence->object().destroy();
        challenge->teleportSequence = nullptr;
    });
    frames(1);
    ASSERT_TRUE(challenge->StartChallenge(player));
    EXPECT_TRUE(challenge->MiniGameReady()) << "the same frame";
    EXPECT_TRUE(miniGame->activeSelf());
    challenge->CloseDoor();
    challenge->ResetChallenge();
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(miniGame->activeSelf());
    EXPECT_EQ(roomOfPlayer(), 8);
}

// A failed door that cannot send the player back (no sequence in the scene, or a return
// range that holds no other room) leaves him in the last room with the finish armed
// again: back in play inside it, he is at the door again, rather than the night being
// left unwinnable.
struct NoWayBackCase {
    const char* name;
    std::function<void(DoorChallengeTest&)> tune;
};
class NoWayBackTest : public DoorChallengeTest, public ::testing::WithParamInterface<NoWayBackCase> {};

TEST_P(NoWayBackTest, AFailedDoorWithNoWayBackOpensTheDoorAgain) {
    enter({.startingRoomIndex = 7}, [&] { GetParam().tune(*this); });
    for (int i = 0; i < 60 * 8 && !challenge->DoorIsClosed(); ++i) frames(1);
    ASSERT_TRUE(challenge->DoorIsClosed());
    // Past the 3 s in the slammed room, by which time the finish has already started a second
    // attempt.
    run(3.5f);
    EXPECT_EQ(roomOfPlayer(), 8) << "stayed in the last room";
    EXPECT_TRUE(challenge->IsChallengeActive()) << "the door is tried again";
    EXPECT_FALSE(challenge->DoorIsClosed());
    EXPECT_TRUE(finish->HasFinished());
    for (int i = 0; i < 60 && !challenge->MiniGameReady(); ++i) frames(1);
    EXPECT_TRUE(challenge->MiniGameReady());
}
INSTANTIATE_TEST_SUITE_P(SetUps, NoWayBackTest,
                         ::testing::Values(NoWayBackCase{"NoSequence",
                                                         [](DoorChallengeTest& t) {
                                                             t.sequence->object().destroy();
                                                             t.challenge->teleportSequence = nullptr;
                                                         }},
                                           NoWayBackCase{"RangeBeyondTheRooms",
                                                         [](DoorChallengeTest& t) {
                                                             // The rooms end at 8, so no number from 12 to 20
                                                             // names one to return to.
                                                             t.challenge->randomRoomMinNumber = 12;
                                                             t.challenge->randomRoomMaxNumber = 20;
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rooms_test
