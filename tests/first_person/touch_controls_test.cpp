/*
 * Checks touch look input and keyboard shortcuts for on-screen buttons. The TouchField tests need
 * no scene: they call the pointer handlers directly and read the collected offset. The key button
 * tests build a scene, feed keys or touches into the runtime's input and run frames, since a press
 * becomes a click only during a frame. Clicks are counted per button by the fixture's listeners.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event.h"
#include "first_person/key_buttons.h"
#include "first_person/touch_field.h"

namespace {

using first_person::TouchField;

// Presses and lifts use the default zero delta, so only drags carry movement.
engine::PointerEvent pointer(int id, glm::vec2 delta = {0, 0}) {
    engine::PointerEvent e;
    e.pointerId = id;
    e.delta = delta;
    return e;
}

TEST(TouchFieldTest, CollectsTheDragOfThePressingFingerUntilTaken) {
    TouchField field;
    field.onPointerDown(pointer(3));
    field.onDrag(pointer(3, {4, 1}));
    field.onDrag(pointer(3, {6, -3}));
    // The two drags sum to {4 + 6, 1 - 3} = {10, -2}. Taking the offset also clears it, but leaves
    // the finger tracked.
    EXPECT_EQ(field.ConsumeOffset(), glm::vec2(10, -2)) << "several events in one frame count once in full";
    EXPECT_EQ(field.ConsumeOffset(), glm::vec2(0, 0)) << "a finger held still adds nothing";
    EXPECT_TRUE(field.pressed);
    EXPECT_EQ(field.pointerId, 3);
}

struct FingerCase {
    const char* name;
    // Pointer id of the row's final event: 1 is the finger that was replaced, 2 the one being
    // tracked.
    int liftedOrMoved;
    bool lift;
    // Expected touchOffset after the final event, read directly so that checking does not clear
    // it.
    glm::vec2 expected;
    bool stillPressed;
};
class TouchFieldFingerTest : public ::testing::TestWithParam<FingerCase> {};

TEST_P(TouchFieldFingerTest, OnlyTheLatestFingerToPressCounts) {
    const FingerCase c = GetParam();
    TouchField field;
    field.onPointerDown(pointer(1));
    field.onDrag(pointer(1, {5, 0}));
    // The 5 pixels collected from finger 1 are dropped here, so each row starts its final event
    // from {0, 7}.
    field.onPointerDown(pointer(2));  // takes over and starts from zero
    field.onDrag(pointer(2, {0, 7}));
    if (c.lift)
        field.onPointerUp(pointer(c.liftedOrMoved));
    else
        field.onDrag(pointer(c.liftedOrMoved, {100, 100}));
    EXPECT_EQ(field.touchOffset, c.expected) << c.name;
    EXPECT_EQ(field.pressed, c.stillPressed) << c.name;
}
// In the last row the tracked finger adds {100, 100} to {0, 7}, giving {100, 107}. Lifting that
// finger instead loses the 7 pixels not yet taken.
INSTANTIATE_TEST_SUITE_P(
    Fingers, TouchFieldFingerTest,
    ::testing::Values(FingerCase{"the first finger's drag is ignored", 1, false, {0, 7}, true},
                      FingerCase{"lifting the untracked finger changes nothing", 1, true, {0, 7}, true},
                      FingerCase{"lifting the tracked finger discards its drag", 2, true, {0, 0}, false},
                      FingerCase{"the tracked finger's drag adds", 2, false, {100, 107}, true}));

TEST(TouchFieldTest, ResetForgetsTheFingerAndItsDrag) {
    TouchField field;
    field.onPointerDown(pointer(4));
    field.onDrag(pointer(4, {9, 9}));
    field.ResetTouch();
    EXPECT_FALSE(field.pressed);
    EXPECT_EQ(field.pointerId, TouchField::kNoPointer);
    // The finger is still on the glass, but after a reset its drags count for nothing until a new
    // press.
    field.onDrag(pointer(4, {1, 1}));
    EXPECT_EQ(field.ConsumeOffset(), glm::vec2(0, 0));
}

class KeyButtonTest : public ::testing::Test {
  protected:
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    engine::Input& input = engine::Input::of(runtime);
    // Uses at, so asking about a button that was not made by button() throws instead of reading as
    // zero clicks.
    int clicks(const engine::Button& b) const { return counts_.at(&b); }
    engine::Button& button(const char* name) {
        auto& b = scene.createObject(name).addComponent<engine::Button>();
        // The listener keeps the component's address as its key, so the button must stay where it
        // is for as long as it can be clicked.
        b.onClick.add([this, &b] { ++counts_[&b]; });
        // The entry is made up front so that clicks() can report 0 for a button never pressed.
        counts_[&b] = 0;
        return b;
    }
    std::map<const engine::Button*, int> counts_;
};

TEST_F(KeyButtonTest, AKeyPressesItsButtonsOnceEvenWhenTheyRefuseTaps) {
    engine::Button *e1 = nullptr, *skip = nullptr, *a = nullptr, *mouse = nullptr, *s = nullptr;
    scene.build([&] {
        e1 = &button("Interact");
        // The E components sit on the button's own object and are given no button; the A, S and
        // mouse ones sit on separate objects and have theirs assigned.
        e1->object().addComponent<first_person::EButton1>();
        skip = &button("Skip");
        skip->object().addComponent<first_person::Eskip>();
        skip->interactable = false;
        a = &button("Left");
        scene.createObject("A key").addComponent<first_person::AButton>().button = a;
        s = &button("Back");
        scene.createObject("S key").addComponent<first_person::SButton>().button = s;
        mouse = &button("Attack");
        scene.createObject("Mouse key").addComponent<first_person::MouseButton1>().button = mouse;
    });
    // A frame passes before the first key, so the components are already running when it arrives.
    runtime.run(1, 1.f / 60);
    input.tapKey(engine::Key::E);
    runtime.run(1, 1.f / 60);
    EXPECT_EQ(clicks(*e1), 1);
    EXPECT_EQ(clicks(*skip), 1) << "E presses both E buttons; interactable is not consulted";
    EXPECT_EQ(clicks(*a), 0);
    input.pressKey(engine::Key::A);
    // A stays down for all three frames. One click shows that the key going down counts, not its
    // being held.
    runtime.run(3, 1.f / 60);  // held: pressed in one frame only
    EXPECT_EQ(clicks(*a), 1);
    EXPECT_EQ(clicks(*s), 0);
    input.touchDown(1, {10, 10});  // a second finger is not the primary mouse button
    runtime.run(1, 1.f / 60);
    EXPECT_EQ(clicks(*mouse), 0);
    // Touch 0 stands for the primary mouse button, so the same position now clicks where touch 1
    // did not.
    input.touchDown(0, {10, 10});
    runtime.run(1, 1.f / 60);
    EXPECT_EQ(clicks(*mouse), 1);
}

TEST_F(KeyButtonTest, AKeyButtonWithoutAButtonLogsOnceAndDoesNothing) {
    engine::log::Capture log;
    // This object has no Button and none is assigned, so there is nothing for F to press.
    scene.build([&] { scene.createObject("Loose F").addComponent<first_person::FButton>(); });
    for (int i = 0; i < 3; ++i) {
        input.tapKey(engine::Key::F);
        runtime.run(1, 1.f / 60);
    }
    // Three presses give one message, so the report does not repeat with every press.
    EXPECT_EQ(log.lineCount(), 1);
    EXPECT_TRUE(log.contains("Loose F"));
}

}  // namespace
