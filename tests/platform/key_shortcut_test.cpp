// Keyboard shortcuts work on-screen controls the way a finger would, and only when a
// finger could: held controls stay held with the key, covered ones refuse, and one
// key press works one control.
#include "engine/platform/key_shortcut.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/key_names.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// A hold control (like the hide pad): counts pointer presses and releases.
class HoldPad : public Component {
  public:
    // Read as a pair: one down and no up means the pad is being held.
    int downs = 0, ups = 0;
    bool handlesPointerEvents() const override { return true; }
    void onPointerDown(const PointerEvent&) override { ++downs; }
    void onPointerUp(const PointerEvent&) override { ++ups; }
};

// Makes a control with a place and an Image but no behaviour; the caller adds a Button or HoldPad
// and then the shortcut. The parent matters, since sibling order decides what covers what.
Object& uiElement(Scene& s, Object& parent, const char* name, glm::vec2 centre, glm::vec2 size) {
    Object& o = s.createObject(name, &parent);
    o.addComponent<RectTransform>().fixed({0.f, 0.f}, centre, size);
    o.addComponent<Image>();
    return o;
}

struct Ui {
    Runtime runtime;
    Object* canvas = nullptr;
    void build(const std::function<void(Scene&, Object&)>& fn) {
        // fn is copied into the builder because the temporary made from a caller's lambda is gone
        // once build returns.
        runtime.registerScene(0, "ui", [&, fn](Scene& s) {
            canvas = &s.createObject("Canvas");
            canvas->addComponent<Canvas>();
            canvas->addComponent<RectTransform>().stretch();
            fn(s, *canvas);
        });
        runtime.loadSceneNow(0);
        // One frame runs before a test sends its first key.
        runtime.frame(0.02f);
    }
    void tap(Key k) {
        Input::of(runtime).tapKey(k);
        runtime.frame(0.02f);
    }
};

TEST(KeyShortcut, HoldsAPointerControlForAsLongAsTheKeyIsHeld) {
    Ui ui;
    HoldPad* pad = nullptr;
    ui.build([&](Scene& s, Object& canvas) {
        Object& o = uiElement(s, canvas, "HideButton", {960.f, 200.f}, {360.f, 80.f});
        pad = &o.addComponent<HoldPad>();
        addKeyShortcut(o, Key::H);
    });
    Input& in = Input::of(ui.runtime);
    in.pressKey(Key::H);
    ui.runtime.run(5, 0.02f);
    // Five frames with the key down still give a single press, not one for each frame.
    EXPECT_EQ(pad->downs, 1);
    EXPECT_EQ(pad->ups, 0) << "still held";
    in.releaseKey(Key::H);
    ui.runtime.frame(0.02f);
    EXPECT_EQ(pad->ups, 1);
    ui.tap(Key::H);  // a tap is a press and a release
    // A further frame leaves room for the tap's release to arrive after its press.
    ui.runtime.frame(0.02f);
    EXPECT_EQ(pad->downs, 2);
    EXPECT_EQ(pad->ups, 2);
}

TEST(KeyShortcut, RefusesWhileSomethingCoversTheControl) {
    Ui ui;
    int clicks = 0;
    Object* cover = nullptr;
    ui.build([&](Scene& s, Object& canvas) {
        Object& o = uiElement(s, canvas, "NewGameButton", {400.f, 600.f}, {440.f, 76.f});
        o.addComponent<Button>().onClick.add([&] { ++clicks; });
        addKeyShortcut(o, Key::N);
        cover = &s.createObject("Popup", &canvas);  // a later sibling draws and hits on top
        cover->addComponent<RectTransform>().stretch();
        // The popup is see-through and handles no events itself, yet its Image is enough to count
        // as cover.
        cover->addComponent<Image>().color = {0.f, 0.f, 0.f, 0.7f};
    });
    ui.tap(Key::N);
    EXPECT_EQ(clicks, 0);
    cover->setActive(false);
    ui.tap(Key::N);
    // Exactly one: the press refused under the popup is dropped, not saved until the cover goes.
    EXPECT_EQ(clicks, 1);
}

TEST(KeyShortcut, OneKeyPressWorksOneControlEvenWhenItSwapsPanels) {
    // Escape both pauses (the pause button) and resumes (on the panel it opens).
    Ui ui;
    int pauses = 0, resumes = 0;
    ui.build([&](Scene& s, Object& canvas) {
        Object& pause = uiElement(s, canvas, "PauseButton", {1840.f, 1000.f}, {90.f, 90.f});
        // Created after the pause button and stretched over the canvas, the open panel covers that
        // button, leaving the resume button as the one Escape can work.
        Object& panel = s.createObject("PausePanel", &canvas);
        panel.addComponent<RectTransform>().stretch();
        panel.addComponent<Image>().color = {0.f, 0.f, 0.f, 0.8f};
        Object& resume = uiElement(s, panel, "PauseResumeButton", {960.f, 560.f}, {440.f, 96.f});
        panel.setActive(false);
        // p holds the panel's address by value, since the callback runs long after the builder's
        // locals are gone.
        pause.addComponent<Button>().onClick.add([&, p = &panel] { ++pauses, p->setActive(true); });
        resume.addComponent<Button>().onClick.add([&, p = &panel] { ++resumes, p->setActive(false); });
        addKeyShortcut(pause, Key::Escape);
        addKeyShortcut(resume, Key::Escape);
    });
    // In round 1 the first press must give one pause and no resume, although it has just uncovered
    // a second control on the same key. The next press resumes, and must not pause again once the
    // panel closes. Repeating the round shows that nothing carries over between presses.
    for (int i = 1; i <= 3; ++i) {
        ui.tap(Key::Escape);
        EXPECT_EQ(pauses, i) << "press " << 2 * i - 1;
        EXPECT_EQ(resumes, i - 1);
        ui.tap(Key::Escape);
        EXPECT_EQ(pauses, i) << "press " << 2 * i;
        EXPECT_EQ(resumes, i);
    }
}

TEST(KeyNames, NameEveryKeyForTheControlsListing) {
    // The first pair is spelled out to fix the list's element type, so the rest can be bare
    // braces. The labels are shorter than the enum names: LeftShift loses its side and Num0 its
    // prefix.
    for (auto [key, name] : {std::pair{Key::Q, "Q"},
                             {Key::Num0, "0"},
                             {Key::Escape, "Esc"},
                             {Key::LeftShift, "Shift"},
                             {Key::F12, "F12"},
                             {Key::PadA, "Pad A"},
                             {Key::PadRight, "Pad Right"}})
        EXPECT_EQ(keyName(key), name);
    // Count is not a key to press, so it stands for a value without a label and gets the fallback.
    EXPECT_EQ(keyName(Key::Count), "?");
}

}  // namespace
}  // namespace engine
