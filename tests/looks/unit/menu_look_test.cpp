// The skin shop's look: each skin's card and the large preview show the hero in that
// skin's outfit, filmed by a camera of its own, read when the shop first opens; the
// figure turns.
#include "looks/menu/menu_look.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/model.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game_fixture.h"

namespace {

using app_test::Game;
using engine::Key;

// The figure's middle as the skin's camera sees it, in normalized device coordinates.
glm::vec3 inView(const engine::Camera& eye, const engine::Object& figure) {
    const glm::vec2 size = eye.targetSize;
    const glm::vec4 p = eye.projectionMatrix(size.x / size.y) * eye.viewMatrix() *
                        glm::vec4(figure.transform().position() + glm::vec3(0.f, 1.f, 0.f), 1.f);
    return glm::vec3(p) / p.w;
}

TEST(MenuLook, EachSkinShowsOnItsFigureTurningOnItsCardAndInThePreview) {
    Game game(0);
    game.runSeconds(0.2);
    auto hero = [&](int i) {
        return game.find(("SkinFigure" + std::to_string(i)).c_str()).getComponent<engine::Model>();
    };
    ASSERT_NE(hero(0), nullptr);
    EXPECT_FALSE(hero(0)->loaded()) << "the menu does not wait for the shop's figures";
    game.tap(Key::Escape);  // the promotion popup
    game.tap(Key::P);
    ASSERT_TRUE(game.find("ShopPanel").activeInHierarchy());
    game.runSeconds(0.1);
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i), target = "SkinCard" + n;
        SCOPED_TRACE(target);
        for (const std::string& image : {"SkinSwatch" + n, "SkinModel" + n})
            EXPECT_EQ(game.find(image.c_str()).getComponent<engine::Image>()->sprite, target) << image;
        const auto* eye = game.find(("SkinCamera" + n).c_str()).getComponent<engine::Camera>();
        ASSERT_NE(eye, nullptr);
        EXPECT_EQ(eye->targetTexture, target);
        EXPECT_TRUE(hero(i)->loaded());
        EXPECT_EQ(hero(i)->worn(), i) << "the hero in the skin's outfit";
        const glm::vec3 at = inView(*eye, game.find(("SkinFigure" + n).c_str()));
        EXPECT_LT(glm::abs(at.x), 0.3f) << "in the middle of its picture";
        EXPECT_LT(glm::abs(at.y), 0.5f);
        EXPECT_GT(at.z, -1.f);
        EXPECT_LT(at.z, 1.f);
    }
    // The other skins' figures stand out of each camera's sight (its fog's end).
    const auto* first = game.find("SkinCamera0").getComponent<engine::Camera>();
    const glm::vec3 gap = game.find("SkinFigure1").transform().position() - first->transform().position();
    EXPECT_GT(glm::length(gap), first->fogEnd);

    engine::Object& turntable = game.find("SkinTurn2");
    const glm::quat before = turntable.transform().localRotation();
    game.runSeconds(1.0);
    const glm::quat after = turntable.transform().localRotation();
    EXPECT_LT(std::abs(glm::dot(before, after)), 0.999f) << "the figure turns";
}

}  // namespace
