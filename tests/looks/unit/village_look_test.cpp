// The village's people drawn as their models: the hero in the outfit of the stored skin,
// playing what the night's animator and hero show while the night's own timing holds; the
// lamp guard hiding until he runs, reeling from a hit and caught by the last; Gena's close-up.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/model.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "game_fixture.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"
#include "village_night/third_person_controller.h"

namespace {

using app_test::Game;

engine::Model& heroModel(Game& game) {
    auto* m = game.find("HeroFigure").getComponent<engine::Model>();
    if (!m || !m->loaded()) throw std::runtime_error("the hero is not modelled");
    return *m;
}

// The image the hero's body (the part with outfits) is drawn with.
const engine::TextureImage* bodyImage(engine::Model& m) {
    for (std::size_t i = 0; i < m.asset()->parts.size(); ++i)
        if (!m.asset()->parts[i].variants.empty())
            return m.parts()[i]->getComponent<engine::MeshRenderer>()->material.image.get();
    return nullptr;
}

TEST(VillageLook, TheHeroWearsTheStoredSkinsOutfit) {
    struct Row {
        int stored, worn;
        bool logged;  // a skin the model has no outfit for: its own, said once
    } rows[] = {{0, 0, false}, {2, 2, false}, {3, 3, false}, {9, -1, true}};
    for (const Row& r : rows) {
        std::shared_ptr<engine::Store> store(engine::Store::openInMemory());
        meta::saved::setSelectedSkin(*store, r.stored);
        engine::log::Capture capture;
        Game game(meta::scene::villageNight, store);
        game.runSeconds(0.1);
        engine::Model& m = heroModel(game);
        EXPECT_EQ(m.worn(), r.worn) << "skin " << r.stored;
        EXPECT_EQ(capture.contains("is not an outfit"), r.logged) << capture.text();
        const engine::ModelPart* body = nullptr;
        for (const engine::ModelPart& p : m.asset()->parts)
            if (!p.variants.empty()) body = &p;
        ASSERT_NE(body, nullptr);
        const engine::Material& wanted =
            r.worn < 0 ? body->material : body->variants[static_cast<std::size_t>(r.worn)];
        EXPECT_EQ(bodyImage(m), wanted.image.get()) << "skin " << r.stored;
    }
}

TEST(VillageLook, TheHeroPlaysWhatTheNightShowsAndTheNightKeepsItsTiming) {
    Game game(meta::scene::villageNight);
    game.runSeconds(0.5);
    auto* figure = game.find("HeroFigure").getComponent<engine::Animator>();
    auto* night = game.find("HeroModel").getComponent<engine::Animator>();
    auto* hero = game.find("Hero").getComponent<village::ThirdPersonController>();
    ASSERT_TRUE(figure && night && hero);
    heroModel(game);
    EXPECT_EQ(figure->currentState(), "Idle");

    // The attack: the figure shows the night's point of it; the night ends it at its own
    // half second, not at the end of the 0.6 s clip.
    hero->Attack();
    game.runSeconds(0.25);
    EXPECT_EQ(figure->currentState(), "Attack");
    EXPECT_NEAR(figure->normalizedTime(), night->normalizedTime(), 0.05f);
    game.runSeconds(0.3);
    EXPECT_FALSE(hero->IsAttackingForCamera()) << "ended by the night's own event at 0.5 s";
    EXPECT_EQ(figure->currentState(), "Idle");

    ASSERT_TRUE(hero->StartPieFall());
    game.runSeconds(0.2);
    EXPECT_EQ(figure->currentState(), "Fall");
    game.runSeconds(4.0);
    ASSERT_FALSE(hero->IsFallen());
    ASSERT_TRUE(hero->StartFoodVomit([] {}));
    game.runSeconds(0.5);
    EXPECT_EQ(figure->currentState(), "Vomit");
}

TEST(VillageLook, GenaLiftsHerHeadEachTimeSheComes) {
    Game game(meta::scene::villageNight);
    game.runSeconds(0.1);
    engine::Object& gena = game.find("GenaModel");  // what the presence event shows
    auto* figure = game.find("GenaFigure").getComponent<engine::Animator>();
    ASSERT_NE(figure, nullptr);
    for (int time = 0; time < 2; ++time) {
        gena.setActive(true);
        game.runSeconds(0.5);
        EXPECT_EQ(figure->currentState(), "CloseUp");
        EXPECT_LT(figure->stateTime(), 0.6f) << "from the start, time " << time;
        gena.setActive(false);
        game.runSeconds(0.2);
    }
}

}  // namespace
