/*
 * Drives the menu and its neighbours through saved values, simulated time and trigger events, and
 * checks which objects are shown and which scene becomes active. Menu stores a level, builds a
 * small menu scene and runs one frame, after which a test presses its buttons by calling the load
 * manager. The fixture's own scene has index 10, so an active scene of 10 means that nothing was
 * loaded. Scene changes take effect in a later frame, which is why checks on them follow a run of
 * the clock. The trigger tests cover the same classes twice, called directly and through the
 * physics world.
 */
#include "meta/load_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/open_url.h"
#include "meta/ending_check.h"
#include "meta/player_triggers.h"
#include "meta/review_request.h"
#include "meta/scene_buttons.h"
#include "meta/speed_anim.h"
#include "meta_fixture.h"

namespace {

using meta_test::MetaFixture;

// A menu started on a given saved level. The level is stored before the scene loads, because the
// load manager reads it in the first frame, which the constructor runs.
struct Menu : MetaFixture {
    explicit Menu(int savedLevel) {
        meta::saved::setLevel(store(), savedLevel);
        load([this](engine::Scene& s) {
            // Makes a named screen with the visibility it has before the start, so that a test can
            // see the load manager change it.
            auto obj = [&](const char* name, bool active) {
                engine::Object& o = s.createObject(name);
                o.setActive(active);
                return &o;
            };
            lm = &s.createObject("LoadManager").addComponent<meta::LoadManager>();
            lm->gmenu = obj("gmenu", true);
            lm->menu = obj("menu", false);
            lm->gzaeta = obj("gzaeta", false);
            lm->loading = obj("loading", false);
            lm->beskText = obj("beskText", false);
            lm->txt_lvl = &s.createObject("txt").addComponent<engine::Text>();
            // One button for each of the six nights, in order; the load manager opens them by
            // their place in this list.
            for (int i = 0; i < 6; ++i)
                lm->customButton.push_back(&s.createObject("c").addComponent<engine::Button>());
        });
        runtime.run(1, meta_test::kDt);
    }
    // Counts the open nights by adding up the flags, each worth 0 or 1.
    int interactableCount() const {
        int n = 0;
        for (auto& b : lm->customButton) n += b->interactable;
        return n;
    }
    meta::LoadManager* lm = nullptr;
};

// The open nights equal the level up to six, and the endless caption appears from level 6 on.
// Level 9 is still shown as 9 but opens only the six buttons there are.
TEST(LoadManager, ShowsTheSavedLevelAndOpensTheNightsReached) {
    struct Case {
        int level;
        int open;
        bool endless;
    };
    for (Case c :
         {Case{1, 1, false}, Case{3, 3, false}, Case{5, 5, false}, Case{6, 6, true}, Case{9, 6, true}}) {
        // A fresh Menu for each level, as the level is read only when the scene starts.
        Menu m(c.level);
        EXPECT_EQ(m.lm->txt_lvl->text, std::to_string(c.level));
        EXPECT_TRUE(m.lm->menu->activeSelf());
        EXPECT_EQ(m.interactableCount(), c.open) << c.level;
        EXPECT_EQ(m.lm->beskText->activeSelf(), c.endless) << c.level;
    }
}

struct SequenceCase {
    const char* name;
    int level;
    bool newGame;
    double pageSeconds;     // newspaper shown this long (0: never)
    double loadingSeconds;  // loading screen shown this long before the load
    int scene;
};

class LoadingSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(LoadingSequence, ShowsItsScreensForTheirTimeAndLoadsItsScene) {
    const SequenceCase& c = GetParam();
    Menu m(c.level);
    // A count other than zero, so that a new game clearing it can be told from a resume leaving it
    // alone.
    meta::saved::setDeathCount(m.store(), 7);
    if (c.newGame)
        m.lm->newGame();
    else
        m.lm->resumeGame();
    EXPECT_FALSE(m.lm->gmenu->activeSelf());
    EXPECT_EQ(m.lm->gzaeta->activeSelf(), c.pageSeconds > 0);
    if (c.pageSeconds > 0) {
        m.runSeconds(c.pageSeconds - 0.05);
        EXPECT_TRUE(m.lm->gzaeta->activeSelf());
        m.runSeconds(0.1);
        EXPECT_FALSE(m.lm->gzaeta->activeSelf());
    }
    EXPECT_TRUE(m.lm->loading->activeSelf());
    m.runSeconds(c.loadingSeconds - 0.1);
    EXPECT_EQ(m.runtime.activeSceneIndex(), 10);
    m.runSeconds(0.15);
    EXPECT_EQ(m.runtime.activeSceneIndex(), c.scene);
    // A new game resets both the level and the deaths; a resume changes neither.
    EXPECT_EQ(meta::saved::level(m.store()), c.newGame ? 1 : c.level);
    EXPECT_EQ(meta::saved::deathCount(m.store()), c.newGame ? 0 : 7);
}

// Level 1 leads to scene 3 and a higher level to scene 1. NewGameFromLevel3 loads scene 1 although
// it stores level 1, so the scene depends on the level held before the reset.
INSTANTIATE_TEST_SUITE_P(Cases, LoadingSequence,
                         ::testing::Values(SequenceCase{"ResumeFreshInstall", 1, false, 5.0, 1.0, 3},
                                           SequenceCase{"ResumeLevel3", 3, false, 0.0, 3.0, 1},
                                           SequenceCase{"NewGameFromLevel3", 3, true, 5.0, 1.0, 1},
                                           SequenceCase{"NewGameFreshInstall", 1, true, 5.0, 1.0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number goes into a key of its own and the saved level stays 5, so playing a custom night
// does not move the main game. One frame is enough for the load, with no page or loading time.
TEST(LoadManager, CustomNightStoresItsNumberAndLoadsAtOnce) {
    Menu m(5);
    m.lm->customNightStart(4);
    EXPECT_EQ(meta::saved::customNight(m.store()), 4);
    m.runtime.run(1, meta_test::kDt);
    EXPECT_EQ(m.runtime.activeSceneIndex(), 2);
    EXPECT_EQ(meta::saved::level(m.store()), 5);
}

// Level 0 is refused before any screen changes: the menu stays up and a line is logged. Six
// seconds is as long as the longest loading sequence, so a late load would show.
TEST(LoadManager, LevelBelowOneResumesNothing) {
    Menu m(0);
    engine::log::Capture log;
    m.lm->resumeGame();
    m.runSeconds(6);
    EXPECT_EQ(m.runtime.activeSceneIndex(), 10);
    EXPECT_TRUE(m.lm->gmenu->activeSelf());
    EXPECT_TRUE(log.contains("below 1"));
    m.lm->exit();
    EXPECT_TRUE(m.runtime.quitRequested());
}

// The limit itself still counts as good: 12 deaths give the happy ending and 13 the bad one.
// Exactly one of the two objects may be active.
TEST(ENDcheker, MoreThanTwelveDeathsChooseTheBadEnding) {
    for (auto [deaths, bad] :
         {std::pair{0, false}, std::pair{12, false}, std::pair{13, true}, std::pair{40, true}}) {
        MetaFixture f;
        meta::saved::setDeathCount(f.store(), deaths);
        meta::ENDcheker* end = nullptr;
        f.load([&](engine::Scene& s) {
            end = &s.createObject("End").addComponent<meta::ENDcheker>();
            end->happyEnd = &s.createObject("happy");
            end->BADEnd = &s.createObject("bad");
        });
        f.runtime.run(1, meta_test::kDt);
        EXPECT_EQ(end->BADEnd->activeSelf(), bad) << deaths;
        EXPECT_EQ(end->happyEnd->activeSelf(), !bad) << deaths;
    }
}

// Goes through three menu starts on one store. The counter is 0, 1 and 2 at those starts, and only
// the start that finds 1 shows the popup, in place of the menu.
TEST(otzyv, PopupAppearsOnlyOnTheMenuStartAfterTheFirstCount) {
    MetaFixture f;
    // Reloads the scene with new objects while the store keeps its counter. The pointer from the
    // round before belongs to the replaced scene, so out is set again each time.
    auto build = [&](meta::otzyv*& out) {
        f.load([&](engine::Scene& s) {
            out = &s.createObject("Review").addComponent<meta::otzyv>();
            out->menu = &s.createObject("menu");
            engine::Object& gl = s.createObject("menuGl");
            gl.setActive(false);
            out->menuGl = gl;
            engine::Object& popup = s.createObject("popup");
            popup.setActive(false);
            out->otzyv1 = popup;
        });
        f.runtime.run(1, meta_test::kDt);
    };
    meta::otzyv* r = nullptr;
    const bool expected[] = {false, true, false};
    for (bool popup : expected) {
        build(r);
        EXPECT_EQ(r->otzyv1->activeSelf(), popup);
        EXPECT_EQ(r->menu->activeSelf(), !popup);
        EXPECT_FALSE(r->menuGl->activeSelf());
        // The menuGl object is still hidden right after the start and appears a moment later,
        // within 0.12 s, whether or not the popup is up.
        f.runSeconds(0.12);
        EXPECT_TRUE(r->menuGl->activeSelf());
        // Raises the stored counter by one, which is what makes the next round differ.
        r->indadd();
    }
    EXPECT_EQ(meta::saved::reviewCounter(f.store()), 3);

    std::vector<std::string> opened;
    auto previous = engine::setUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    r->otzUrl();
    // Puts the earlier opener back, since the one set above refers to the local list and must not
    // be called after this test ends.
    engine::setUrlOpener(previous);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/store"});
}

// Calls the triggers directly, without physics. The return value says whether the visitor counted
// as the player, and the effects are checked separately.
TEST(PlayerTriggers, OnlyThePlayerOrItsChildrenTriggerThem) {
    MetaFixture f;
    meta::otcr* show = nullptr;
    meta::otcr11* toggle = nullptr;
    meta::podbor* hide = nullptr;
    meta::otrcPodbCam* cams = nullptr;
    meta::LoadLevelTrig* door = nullptr;
    engine::Object *player = nullptr, *hand = nullptr, *stranger = nullptr;
    engine::Component *camA = nullptr, *camB = nullptr;
    f.load([&](engine::Scene& s) {
        engine::Object& lamp = s.createObject("lamp");
        lamp.setActive(false);
        engine::Object& sign = s.createObject("sign");
        sign.setActive(false);
        engine::Object& pie = s.createObject("pie");
        show = &s.createObject("otcr").addComponent<meta::otcr>();
        show->obj = {&lamp};
        toggle = &s.createObject("otcr11").addComponent<meta::otcr11>();
        toggle->obj = sign;
        hide = &s.createObject("podbor").addComponent<meta::podbor>();
        hide->obj = {&pie};
        // The camera trigger switches plain components on and off, so any component with an
        // enabled flag will do here.
        camA = &s.createObject("camA").addComponent<meta::StartGame>();
        camA->setEnabled(false);
        camB = &s.createObject("camB").addComponent<meta::StartGame>();
        cams = &s.createObject("cams").addComponent<meta::otrcPodbCam>();
        cams->otcrCam = {camA};
        cams->podbrCam = {camB};
        door = &s.createObject("door").addComponent<meta::LoadLevelTrig>();
        door->sceneIndex = 4;
        player = &s.createObject("Hero");
        player->setTag("Player");
        // The hand has no tag of its own and counts as the player only through its parent.
        hand = &s.createObject("Hand", player);
        stranger = &s.createObject("Gromdal");
    });
    meta::PlayerTrigger* all[] = {show, toggle, hide, cams, door};
    for (auto* t : all) EXPECT_FALSE(t->playerEntered(*stranger));
    // Gives the door a frame in which a wrongly requested load would take place.
    f.runtime.run(1, meta_test::kDt);
    EXPECT_FALSE(show->obj[0]->activeSelf());
    EXPECT_TRUE(hide->obj[0]->activeSelf());
    EXPECT_TRUE(camB->enabled());
    EXPECT_EQ(f.runtime.activeSceneIndex(), 10);

    // The door asks for its scene here, but the change waits for the next frame. The objects can
    // therefore still be read below, up to the run that ends the test.
    for (auto* t : all) EXPECT_TRUE(t->playerEntered(*hand));
    EXPECT_TRUE(show->obj[0]->activeSelf());
    EXPECT_TRUE(toggle->obj->activeSelf());
    EXPECT_FALSE(hide->obj[0]->activeSelf());
    EXPECT_TRUE(camA->enabled());
    EXPECT_FALSE(camB->enabled());
    // Leaving is filtered like entering: the stranger's exit must not hide what the player's entry
    // has shown.
    EXPECT_FALSE(toggle->playerExited(*stranger));
    EXPECT_TRUE(toggle->obj->activeSelf());
    EXPECT_TRUE(toggle->playerExited(*player));
    EXPECT_FALSE(toggle->obj->activeSelf());
    f.runtime.run(1, meta_test::kDt);
    EXPECT_EQ(f.runtime.activeSceneIndex(), 4);
}

// The same rule, this time with events from real colliders. The tag sits on the root and the
// collider on a child, so the player is recognised only if the search goes up to the parents.
TEST(PlayerTriggers, ThePhysicsWorldReportsThePlayerByItsTaggedParent) {
    MetaFixture f;
    // Called for its effect alone, before the scene loads, so that the runtime has a physics world
    // when the colliders are made.
    engine::PhysicsWorld::of(f.runtime);
    meta::otcr11* sign = nullptr;
    meta::LoadLevelTrig* door = nullptr;
    engine::Object *hero = nullptr, *stranger = nullptr;
    f.load([&](engine::Scene& s) {
        // A trigger box two units wide: centred on x 0 it reaches from -1 to 1, well clear of the
        // second zone at x 10.
        auto zone = [&](const char* name, glm::vec3 at) -> engine::Object& {
            engine::Object& z = s.createObject(name);
            z.transform().setPosition(at);
            auto& c = z.addComponent<engine::BoxCollider>();
            c.size = {2.f, 2.f, 2.f};
            c.isTrigger = true;
            return z;
        };
        // Starts at z -5, outside both zones, so that every entry comes from a later move.
        auto walker = [&](const char* name) -> engine::Object& {
            engine::Object& root = s.createObject(name);
            root.transform().setPosition({0.f, 1.f, -5.f});
            engine::Object& body =
                s.createObject(std::string(name) + "Body", &root);  // the collider on a child
            body.addComponent<engine::SphereCollider>().radius = 0.4f;
            // Kinematic, so that the body stays where the test puts it instead of falling.
            body.addComponent<engine::Rigidbody>().setIsKinematic(true);
            return root;
        };
        sign = &zone("SignZone", {0.f, 1.f, 0.f}).addComponent<meta::otcr11>();
        engine::Object& shown = s.createObject("Sign");
        shown.setActive(false);
        sign->obj = shown;
        door = &zone("DoorZone", {10.f, 1.f, 0.f}).addComponent<meta::LoadLevelTrig>();
        door->sceneIndex = 4;
        hero = &walker("Hero");
        hero->setTag("Player");
        stranger = &walker("Gromdal");
    });
    // Places the root, which carries its child body along, then runs six short frames, 0.04 s in
    // all, for the physics world to notice the overlap.
    auto moveTo = [&](engine::Object& o, glm::vec3 at) {
        o.transform().setPosition(at);
        f.runtime.run(6, 1.f / 150.f);
    };
    moveTo(*stranger, {0.f, 1.f, 0.f});
    EXPECT_FALSE(sign->obj->activeSelf());
    moveTo(*hero, {0.f, 1.f, 0.f});
    EXPECT_TRUE(sign->obj->activeSelf());
    // The stranger leaves while the hero is still inside, which is the case where a careless exit
    // would hide the sign.
    moveTo(*stranger, {0.f, 1.f, -5.f});
    EXPECT_TRUE(sign->obj->activeSelf()) << "another collider leaving changes nothing";
    moveTo(*hero, {0.f, 1.f, -5.f});
    EXPECT_FALSE(sign->obj->activeSelf());
    // The stranger tries the door first, because the hero's entry replaces the scene and both
    // objects with it.
    moveTo(*stranger, {10.f, 1.f, 0.f});
    EXPECT_EQ(f.runtime.activeSceneIndex(), 10);
    moveTo(*hero, {10.f, 1.f, 0.f});
    EXPECT_EQ(f.runtime.activeSceneIndex(), 4);
}

// An unknown index is logged and leaves the scene as it is. Unlike the load manager's new game,
// these buttons write nothing: the store is still empty after both presses.
TEST(SceneButtons, LoadTheirScenesAndChangeNoKey) {
    MetaFixture f;
    meta::StartGame* start = nullptr;
    meta::loadScene* village = nullptr;
    f.load([&](engine::Scene& s) {
        start = &s.createObject("start").addComponent<meta::StartGame>();
        village = &s.createObject("village").addComponent<meta::loadScene>();
        village->index = 42;
    });
    engine::log::Capture log;
    village->loadsc();  // not in this build: logged, nothing happens
    f.runtime.run(1, meta_test::kDt);
    EXPECT_EQ(f.runtime.activeSceneIndex(), 10);
    EXPECT_TRUE(log.contains("42"));
    start->newGame();
    f.runtime.run(1, meta_test::kDt);
    EXPECT_EQ(f.runtime.activeSceneIndex(), 1);
    EXPECT_EQ(f.store().size(), 0u);
}

// Level 3 keeps the normal speed and level 4 is the first at 1.7. Level 7 gets the same 1.7, so
// the speed does not grow with later days.
TEST(speedAnim, FromDayFourTheAnimatorsRunFaster) {
    for (auto [level, speed] : {std::pair{3, 1.f}, std::pair{4, 1.7f}, std::pair{7, 1.7f}}) {
        MetaFixture f;
        // Stored before the load, since the day is taken from the save when the component starts.
        meta::saved::setLevel(f.store(), level);
        meta::speedAnim* s = nullptr;
        f.load([&](engine::Scene& scene) {
            s = &scene.createObject("speed").addComponent<meta::speedAnim>();
            s->anim1 = &scene.createObject("a1").addComponent<engine::Animator>();
            s->anim2 = &scene.createObject("a2").addComponent<engine::Animator>();
        });
        f.runtime.run(1, meta_test::kDt);
        EXPECT_EQ(s->day, level);
        EXPECT_FLOAT_EQ(s->anim1->speed, speed);
        EXPECT_FLOAT_EQ(s->anim2->speed, speed);
    }
}

}  // namespace
