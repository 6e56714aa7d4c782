// Where a mesh's box lands on the picture, for redrawing only part of it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/picture_reuse.h"

namespace engine {
namespace {

TEST(PictureReuse, ScreenRectsBoundWhatABoxCanCover) {
    // GL's eye looks down -Z; a 90 degree square view onto a 200x100 picture.
    const glm::mat4 vp = glm::perspective(glm::radians(90.f), 2.f, 0.1f, 100.f);
    const glm::ivec2 size{200, 100};
    auto at = [&](glm::vec3 centre, float half) {
        return screenRect(glm::vec3(-half), glm::vec3(half), vp * glm::translate(glm::mat4(1.f), centre),
                          size);
    };
    // A unit cube 5 m ahead in the middle: the centre pixels, about 10 wide each way.
    const PixelRect ahead = at({0.f, 0.f, -5.f}, 0.5f);
    EXPECT_TRUE(ahead.min.x <= 95 && ahead.max.x >= 105 && ahead.min.y <= 45 && ahead.max.y >= 55);
    EXPECT_LT(ahead.area(), 20 * 20);
    const PixelRect whole{{0, 0}, size};
    EXPECT_EQ(at({0.f, 0.f, 0.f}, 0.5f).area(), whole.area());  // around the eye: everything
    EXPECT_EQ(at({0.f, 0.f, 5.f}, 0.5f).area(), whole.area());  // behind the eye: everything, to be safe
    EXPECT_TRUE(at({50.f, 0.f, -5.f}, 0.5f).empty());           // far to the side
    EXPECT_TRUE(ahead.overlaps(at({0.3f, 0.f, -5.f}, 0.5f)));
    EXPECT_FALSE(ahead.overlaps(at({-8.f, 0.f, -5.f}, 0.5f)));
    EXPECT_EQ(unite(PixelRect{}, ahead).area(), ahead.area());
}

TEST(PictureReuse, SignaturesFollowEveryByteInOrder) {
    auto of = [](float a, float b) {
        Signature s;
        s.add(a);
        s.add(b);
        return s.value();
    };
    EXPECT_EQ(of(1.f, 2.f), of(1.f, 2.f));
    EXPECT_NE(of(1.f, 2.f), of(2.f, 1.f));
    EXPECT_NE(of(1.f, 2.f), of(1.f, 2.0001f));
}

}  // namespace
}  // namespace engine
