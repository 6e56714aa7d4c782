// Gena's presence in the village and the safe zones that hold her back.
#include "village_night/gena_presence_event.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "scenes/test_arena/test_arena.h"
#include "tests/village_night/village_rig.h"
#include "village_night/gena_no_spawn_zone.h"
#include "village_night/third_person_controller.h"
#include "village_night/village_night_manager.h"

using village::GenaNoSpawnZone;
using village::GenaPresenceEvent;
using village::VillageNightManager;
using village_test::VillageRig;

namespace {

// First appearance at 2 s, visible 4 s, then 3 s away between appearances.
struct Presence {
    VillageRig rig;
    VillageNightManager* manager = nullptr;
    GenaPresenceEvent* event = nullptr;
    GenaNoSpawnZone* zone = nullptr;
    int appeared = 0, disappeared = 0;

    // With a zone, it stands round the arena's hero (at the origin) from the start.
    explicit Presence(bool heroInZone = false, const std::function<void(GenaPresenceEvent&)>& tune = {}) {
        // The callback sets every field before build returns, and values out of range are
        // corrected by then, so tune has to run inside it.
        rig.build([&](engine::Scene& s) {
            buildTestArena(s);
            auto& m = rig.make("Night").addComponent<VillageNightManager>();
            m.nightDuration = 120.f;
            auto& e = rig.make("Presence").addComponent<GenaPresenceEvent>();
            e.genaModel = &rig.make("Gena");
            e.notificationRoot = &rig.make("Notification");
            e.notificationText = &rig.label("NotificationText");
            // Equal minimum and maximum leave a random delay one possible value. That makes the
            // timeline exact: she comes at 2 s, goes at 6 s, returns at 9 s and goes again at 13
            // s.
            e.firstDelayMin = e.firstDelayMax = 2.f;
            e.repeatDelayMin = e.repeatDelayMax = 3.f;
            e.visibleDurationMin = e.visibleDurationMax = 4.f;
            // The handlers capture this, so a Presence must stay where it was built; copying or
            // moving it would leave them counting into the old object.
            e.onGenaAppeared.add([this] { ++appeared; });
            e.onGenaDisappeared.add([this] { ++disappeared; });
            engine::Object& z = rig.make("SafeZone");
            // The box is 4 by 4 m on the ground: round the origin it covers -2..2 on x and z and
            // holds the hero, while at -12 it covers -14..-10 and stays clear of him.
            z.transform().setPosition(heroInZone ? glm::vec3(0, 1, 0) : glm::vec3(-12, 1, -12));
            z.addComponent<engine::BoxCollider>().size = {4, 3, 4};
            zone = &z.addComponent<GenaNoSpawnZone>();
            if (tune) tune(e);
            manager = &m;
            event = &e;
        });
    }
    // Takes an absolute clock time and runs the difference, so calls within a test must go
    // forward: at(1.9) and then at(2.1) runs 0.2 s.
    void at(double seconds) { rig.runSeconds(seconds - rig.runtime.time().time()); }
    // True when both the model and the notification are visible, so a false result proves that at
    // least one is hidden, not both.
    bool shown() { return rig.visible("Gena") && rig.visible("Notification"); }
};

TEST(GenaPresenceEvent, SheComesAndGoesOnHerTimesAndRaisesTheEncounterChanceMeanwhile) {
    Presence p;
    // The fixture leaves genaEvent unset, so this shows that the zone found the event by itself.
    EXPECT_EQ(p.zone->genaEvent.get(), p.event);
    EXPECT_TRUE(p.zone->getComponent<engine::Collider>()->isTrigger)
        << "the zone makes its collider a trigger";
    p.at(1.9);
    EXPECT_FALSE(p.event->IsGenaPresent());
    EXPECT_FALSE(p.shown());
    EXPECT_EQ(p.event->EncounterChanceMultiplier(), 1.f);
    p.at(2.1);
    EXPECT_TRUE(p.event->IsGenaPresent());
    EXPECT_TRUE(p.shown());
    EXPECT_EQ(p.rig.text("NotificationText"), "ГЕНА РЯДОМ!");
    EXPECT_EQ(p.event->EncounterChanceMultiplier(), 1.5f);
    p.at(5.9);
    EXPECT_TRUE(p.event->IsGenaPresent());
    p.at(6.2);
    EXPECT_FALSE(p.event->IsGenaPresent());
    EXPECT_FALSE(p.shown());
    EXPECT_EQ(p.rig.text("NotificationText"), "");
    // She left at 6 s and the repeat delay is 3 s, so the second appearance is due at 9 s and has
    // not ended yet: two appearances, one disappearance.
    p.at(9.3);
    EXPECT_TRUE(p.event->IsGenaPresent());
    EXPECT_EQ(p.appeared, 2);
    EXPECT_EQ(p.disappeared, 1);
}

TEST(GenaPresenceEvent, AHeroInASafeZoneHoldsHerBackAndLeavingStartsAFreshWait) {
    Presence p(/*heroInZone=*/true);
    // Ten seconds is far beyond the first delay of 2 s, so the zone alone explains her absence.
    p.at(10);
    EXPECT_TRUE(p.event->IsPlayerInsideNoSpawnZone());
    EXPECT_FALSE(p.event->IsGenaPresent());
    EXPECT_EQ(p.appeared, 0);
    p.rig.object("SafeZone").setActive(false);  // the zone goes: the hero is outside
    // No frame runs after setActive, so the zone has to report the hero's leaving during that
    // call. The 3 s wait then counts from 10 s and ends at 13 s, between the next two checks.
    EXPECT_FALSE(p.event->IsPlayerInsideNoSpawnZone());
    p.at(12.9);
    EXPECT_FALSE(p.event->IsGenaPresent()) << "the entry restarted the wait with the 3 s repeat delay";
    p.at(13.2);
    EXPECT_TRUE(p.event->IsGenaPresent());
}

// Two safe zones that overlap round the hero: leaving one still leaves him in the other,
// so the wait stands and she does not come beside him; only leaving both lets it run.
TEST(GenaPresenceEvent, OverlappingZonesHoldHimUntilHeHasLeftThemAll) {
    Presence p(/*heroInZone=*/true);
    p.rig.build([&](engine::Scene&) {
        engine::Object& z = p.rig.make("SafeZone2");
        // Centred at x = 1, this box covers -1..3 on x, so it overlaps the first one and also
        // holds the hero at the origin.
        z.transform().setPosition({1, 1, 0});
        z.addComponent<engine::BoxCollider>().size = {4, 3, 4};
        z.addComponent<GenaNoSpawnZone>();
    });
    p.at(1);
    // Makes sure physics has reported the hero to the second zone; otherwise the overlap would not
    // be tested at all.
    ASSERT_EQ(p.rig.object("SafeZone2").getComponent<GenaNoSpawnZone>()->PlayerColliderCount(), 1);
    p.rig.object("SafeZone").setActive(false);  // out of the first, still in the second
    // A single flag cleared by the first exit would fail here, because one zone still holds him.
    EXPECT_TRUE(p.event->IsPlayerInsideNoSpawnZone());
    p.at(10);
    EXPECT_EQ(p.appeared, 0) << "she came beside a hero standing in a zone";
    p.event->ForceShowGena();
    EXPECT_FALSE(p.event->IsGenaPresent());
    p.rig.object("SafeZone2").setActive(false);
    EXPECT_FALSE(p.event->IsPlayerInsideNoSpawnZone());
    p.at(13.2);
    EXPECT_TRUE(p.event->IsGenaPresent());
}

TEST(GenaPresenceEvent, EnteringAZoneWhileSheIsPresentChangesNothing) {
    Presence p;
    p.at(2.5);
    ASSERT_TRUE(p.event->IsGenaPresent());
    // Sets the state directly on the event without moving the hero. Her visit runs from 2 s to 6
    // s, and the checks stand on both sides of its end.
    p.event->SetPlayerInsideNoSpawnZone(true);
    p.at(5.9);
    EXPECT_TRUE(p.event->IsGenaPresent()) << "she stays her full time";
    p.at(6.2);
    EXPECT_FALSE(p.event->IsGenaPresent());
    EXPECT_EQ(p.disappeared, 1);
}

TEST(GenaPresenceEvent, AForcedShowCountsOnceAndTheCycleHidesHerOnItsOwnTime) {
    Presence p;
    p.at(1.0);
    p.event->ForceShowGena();
    EXPECT_TRUE(p.event->IsGenaPresent());
    EXPECT_EQ(p.appeared, 1);
    // The cycle's own appearance falls due at 2 s while she is already shown, and it must not
    // raise the event a second time.
    p.at(2.5);
    EXPECT_EQ(p.appeared, 1) << "showing her again invokes nothing";
    p.at(6.2);
    EXPECT_FALSE(p.event->IsGenaPresent());
    EXPECT_EQ(p.disappeared, 1);

    // From here to the end of the test no frame runs, so each result comes from the calls
    // themselves and not from the cycle.
    p.event->SetPlayerInsideNoSpawnZone(true);
    p.event->ForceShowGena();
    EXPECT_FALSE(p.event->IsGenaPresent()) << "refused while the hero is in a safe zone";
    p.event->SetPlayerInsideNoSpawnZone(false);
    p.event->ForceShowGena();
    p.event->ForceHideGena();
    EXPECT_FALSE(p.event->IsGenaPresent());
    // One disappearance came from the cycle at 6 s, the other from ForceHideGena.
    EXPECT_EQ(p.disappeared, 2);
}

TEST(GenaPresenceEvent, TheNightsEndHidesHerAndEndsTheCycle) {
    Presence p;
    p.at(2.5);
    ASSERT_TRUE(p.event->IsGenaPresent());
    p.manager->WinGame();
    // Time has to flow again for the 20 s below to mean anything; with the clock stopped, she
    // would stay away for that reason alone.
    p.rig.runtime.time().setTimeScale(1.f);
    p.rig.frames(2);
    EXPECT_FALSE(p.event->IsGenaPresent());
    EXPECT_EQ(p.disappeared, 1);
    p.event->ForceShowGena();
    EXPECT_FALSE(p.event->IsGenaPresent()) << "refused once the night has ended";
    // A cycle still running would bring her back at 9 s and 16 s, both inside this stretch.
    p.rig.runSeconds(20);
    EXPECT_EQ(p.appeared, 1);
}

TEST(GenaPresenceEvent, StoppedTimeHoldsTheWait) {
    Presence p;
    p.rig.runtime.time().setTimeScale(0.f);
    p.rig.runSeconds(30);
    EXPECT_FALSE(p.event->IsGenaPresent());
}

TEST(GenaPresenceEvent, AMultiplierBelowOneIsRaisedToOne) {
    // The capture must exist before the fixture, since the correction is logged while the scene is
    // being built.
    engine::log::Capture log;
    Presence p(false, [](GenaPresenceEvent& e) { e.encounterChanceMultiplier = 0.5f; });
    EXPECT_EQ(p.event->encounterChanceMultiplier, 1.f);
    EXPECT_EQ(log.lineCount(), 1) << log.text();
    p.at(2.5);
    EXPECT_EQ(p.event->EncounterChanceMultiplier(), 1.f);
}

TEST(GenaNoSpawnZone, TheHeroLeavesOnlyWhenHisLastColliderDoes) {
    Presence p;
    engine::Object& hero = p.rig.object("Hero");
    engine::Collider* capsule = hero.getComponent<engine::Collider>();
    engine::Collider* child = nullptr;
    p.rig.build([&](engine::Scene&) {
        child = &p.rig.make("HeroHitBox", &hero).addComponent<engine::SphereCollider>();
    });
    engine::Collider* stranger = &p.rig.make("Crate").addComponent<engine::BoxCollider>();
    // The handlers are called directly, with the zone far from the hero, so the counts follow
    // these calls and not what physics reports.
    p.zone->onTriggerEnter(*stranger);
    EXPECT_EQ(p.zone->PlayerColliderCount(), 0) << "colliders without a hero are ignored";
    p.zone->onTriggerEnter(*capsule);
    p.zone->onTriggerEnter(*child);
    EXPECT_EQ(p.zone->PlayerColliderCount(), 2);
    p.zone->onTriggerExit(*capsule);
    // The capsule is out but the child collider still counts, so one remains and the hero is still
    // inside.
    EXPECT_TRUE(p.event->IsPlayerInsideNoSpawnZone());
    p.zone->onTriggerExit(*child);
    EXPECT_FALSE(p.event->IsPlayerInsideNoSpawnZone());
    p.zone->onTriggerExit(*child);
    EXPECT_EQ(p.zone->PlayerColliderCount(), 0) << "never below zero";
}

}  // namespace
