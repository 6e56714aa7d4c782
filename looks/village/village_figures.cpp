/*
 * Puts figures in place of the village's people and picks the clip that the hero, the lamp guard
 * and Gena show from the state of the night. buildVillageFigures finds the people by name, hangs a
 * figure under each and leaves the references it found on a VillageFigures component. From then on
 * each update reads the night's animators and events and plays the figures' own animators to
 * match, without playing anything on the night's. A reference that stayed empty only leaves its
 * own figure unplayed, so people can be missing one by one.
 */
#include "looks/village/village_figures.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "looks/model_figure.h"
#include "looks/village/village_look_sync.h"
#include "meta/skins_chek.h"
#include "scenes/village/village_scene.h"
#include "village_night/gena_window_event.h"
#include "village_night/third_person_controller.h"

namespace looks {

using engine::Object;

namespace {

constexpr float kRunningSpeed = 0.5f;  // the night writes Speed as 0 or 1

const engine::FigureStyle kHeroBox{
    .body = {0.3f, 0.45f, 0.85f, 1.f}, .eyes = {0.9f, 0.9f, 0.7f}, .height = 1.8f};
// Height and bulk are left out, so the style's defaults apply to the guards.
const engine::FigureStyle kGuardBox{.body = {0.16f, 0.24f, 0.18f, 1.f}, .eyes = {0.9f, 0.8f, 0.4f}};
const engine::FigureStyle kGenaBox{
    .body = {0.75f, 0.72f, 0.68f, 1.f}, .eyes = {1.f, 0.05f, 0.02f}, .height = 2.1f, .bulk = 0.8f};

// Null for a figure drawn as the box, which keeps the reference empty and makes update pass that
// figure by.
engine::Animator* ownAnimator(engine::Model& m) {
    return m.loaded() ? m.object().getComponent<engine::Animator>() : nullptr;
}

// The night's state shown at the night's point of it (its length, not the clip's).
bool mirror(engine::Animator& night, engine::Animator& figure, const char* nightState, const char* clip) {
    // Nothing is played unless the state matches, so playHero can chain these calls with || and
    // stop at the first that answers true.
    if (!night.isInState(nightState)) return false;
    // Set anew on each call, so the pose cannot drift from the night: with the night's state half
    // over, at 0.5, the clip stands at its middle whether it is longer or shorter.
    figure.play(clip, night.normalizedTime());
    return true;
}

}  // namespace

void VillageFigures::update() {
    playHero();
    playGuard(static_cast<float>(scene().time().deltaTime()));
    if (engine::Animator* g = genaFigure.get()) {
        const bool shown = g->object().activeInHierarchy();
        // Only the step from hidden to shown starts the clip; genaShown_ falling back to false
        // while she is away arms it for her next visit.
        if (shown && !genaShown_) g->play("CloseUp");
        genaShown_ = shown;
    }
}

// A ladder where the first match wins: a hero knocked down in mid-air shows Fall, not Jump, and
// one who vomits while Speed is 1 shows Vomit, not Run.
void VillageFigures::playHero() {
    engine::Animator* figure = heroFigure.get();
    engine::Animator* night = heroNight.get();
    const village::ThirdPersonController* h = hero.get();
    if (!figure || !night || !h) return;
    if (toilet && toilet->IsActive()) return showState(figure, "SitToilet");
    if (h->IsFallen()) return showState(figure, "Fall");
    if (mirror(*night, *figure, "Attack", "Attack") || mirror(*night, *figure, "FoodVomit", "Vomit") ||
        mirror(*night, *figure, "DrinkVomit", "Vomit"))
        return;
    // Either sign is enough, so the jump shows even on a frame where the flag is set and he still
    // counts as grounded.
    if (!h->Grounded || night->getBool("Jump")) return showState(figure, "Jump");
    showState(figure, night->getFloat("Speed") > kRunningSpeed ? "Run" : "Idle");
}

void VillageFigures::playGuard(float dt) {
    engine::Animator* figure = guardFigure.get();
    const village::GenaWindowEvent* l = lamp.get();
    if (!figure || !l) return;
    const int hits = l->SuccessfulAttacks();
    // The first update finds hits_ at -1 and only stores the count, so earlier hits are not
    // replayed: a count of 2 is noted silently, and 3 on a later frame plays Hit. A count that
    // drops is likewise just stored.
    if (hits_ >= 0 && hits > hits_) {
        figure->play("Hit");
        const auto* m = figure->object().getComponent<engine::Model>();
        const engine::AnimationClip* c = m ? m->clip("Hit") : nullptr;
        // Without the clip there is nothing to wait for, and 0 lets the states below show at once.
        hitLeft_ = c ? c->duration : 0.f;
    }
    hits_ = hits;
    hitLeft_ -= dt;
    // Tested before the hit's remaining time, so the last hit goes to Caught in the same frame
    // instead of waiting for the Hit clip to end.
    if (hits >= l->attacksRequired) return showState(figure, "Caught");
    // Returning here keeps the states below from replacing the Hit clip before its time is up.
    if (hitLeft_ > 0.f) return;
    if (guardNight && guardNight->getBool("IsRunning")) return showState(figure, "RunToLamp");
    showState(figure, l->CanAttackGuard() ? "Stand" : "Hide");
}

void buildVillageFigures(engine::Scene& scene, Object& root, VillageLookSync& sync) {
    auto& figures = root.addComponent<VillageFigures>();
    if (Object* hero = scene.findByName("Hero")) {
        engine::Model& m = addModelFigure(scene, *hero, "HeroFigure", "hero.glb", kHeroBox,
                                          {{"Idle", "Idle"},
                                           {"Run", "Run"},
                                           {"Jump", "Jump", false},
                                           {"Fall", "Fall", false},
                                           {"Attack", "Attack", false},
                                           {"Vomit", "Vomit", false},
                                           {"SitToilet", "SitToilet"}});
        figures.hero = hero->getComponent<village::ThirdPersonController>();
        figures.heroFigure = ownAnimator(m);
        // The night's states are read from the HeroModel child; without its animator playHero
        // returns before choosing a clip.
        if (Object* night = hero->findChild("HeroModel"))
            figures.heroNight = night->getComponent<engine::Animator>();
        figures.toilet = scene.findFirst<food::CucumberToiletChallenge>();
        // The skin display dresses him in the stored skin's outfit when the night starts.
        if (auto* skins = scene.findFirst<meta::SkinsChek>()) skins->wearers.push_back(&m);
    }
    if (Object* guard = scene.findByName("LampGuard")) {
        Object* night = scene.findByName("LampGuardModel");
        engine::Model& m = addModelFigure(scene, *guard, "LampGuardFigure", "guard.glb", kGuardBox,
                                          {{"Hide", "Hide"},
                                           {"RunToLamp", "RunToLamp"},
                                           {"Stand", "Stand"},
                                           {"Hit", "Hit", false},
                                           {"Caught", "Caught", false}});
        figures.guardFigure = ownAnimator(m);
        figures.guardNight = night ? night->getComponent<engine::Animator>() : nullptr;
        if (!m.loaded()) sync.guardFigure = &m.object();
        sync.guardAnimator = figures.guardNight;
    }
    figures.lamp = scene.findFirst<village::GenaWindowEvent>();
    for (int i = 0; i < scenes::kVillageHouses; ++i) {
        const std::string n = "House" + std::to_string(i);
        Object* guard = scene.findByName(n + "Guard");
        Object* night = scene.findByName(n + "GuardModel");
        auto* animator = night ? night->getComponent<engine::Animator>() : nullptr;
        // Skipped before either list below grows, so the two lists stay in step.
        if (!guard || !animator) continue;
        // His night's states show their clips: standing, running to the basement, sat in it.
        engine::Model& m =
            addModelFigure(scene, *guard, n + "GuardFigure", "guard.glb", kGuardBox,
                           {{"Idle", "Stand"}, {"Run", "RunToLamp"}, {"Sit", "Sit"}}, animator);
        // A modelled guard still takes a slot, with null, so entry k of both lists is the same
        // guard. The entry is not the house number: if House1 is skipped, House2 lands in entry 1.
        sync.houseGuardFigures.push_back(m.loaded() ? nullptr : &m.object());
        sync.houseGuardAnimators.push_back(animator);
    }
    // No reference to this figure is kept, so update does not play it.
    if (Object* g = scene.findByName("GenaAtWindow"))
        addModelFigure(scene, *g, "GenaWindowFigure", "gena.glb", kGenaBox, {{"Idle", "Idle"}});
    if (Object* g = scene.findByName("GenaModel")) {
        engine::Model& m = addModelFigure(scene, *g, "GenaFigure", "gena.glb", kGenaBox,
                                          {{"CloseUp", "CloseUp", false}, {"Glide", "Glide"}});
        figures.genaFigure = ownAnimator(m);
    }
}

}  // namespace looks
