/*
 * Moves a focus among the scene's KeyShortcut controls and draws four bars around the focused one.
 * update() reads this frame's touches and keys, asks candidates() what can be worked, then shows,
 * moves or presses the focus. lateUpdate() runs after it, replaces a focus that stopped taking
 * input and lays out the bars made in awake(). Both share focused and shown_: a touch clears only
 * shown_, so the frame hides while focused keeps its old value until the next press chooses again.
 */
#include "engine/platform/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/key_shortcut.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

constexpr float kBar = 6.f;     // frame thickness, reference units
constexpr float kMargin = 8.f;  // frame distance from the control
constexpr glm::vec4 kFrameColor{1.f, 0.78f, 0.3f, 0.95f};
constexpr int kFocusCanvasOrder = 1000;

Rect rectOf(const KeyShortcut& s) {
    return layoutRectOf(s.object());
}

}  // namespace

// For example, from a centre at (0, 0) going right, a rect at (100, 0) scores 100 and one at (60,
// 30) scores 60 + 2 * 30 = 120, so the first wins although the second is closer.
int pickInDirection(const std::vector<Rect>& rects, int from, glm::vec2 direction) {
    if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
    const glm::vec2 origin = rects[static_cast<std::size_t>(from)].center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        if (i == from) continue;
        const glm::vec2 v = rects[static_cast<std::size_t>(i)].center() - origin;
        const float ahead = glm::dot(v, direction);
        // Centres level with the origin, or up to one unit ahead, do not count, so rounding in a
        // row of controls cannot make a neighbour look as if it were above or below.
        if (ahead <= 1.f) continue;
        // The size of the 2D cross product is the distance off the line of travel, which holds
        // only for a unit direction.
        const float sideways = std::fabs(v.x * direction.y - v.y * direction.x);
        const float score = ahead + 2.f * sideways;
        // Strictly less: on a tie the lower index stays.
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

// The bars are stored as top, bottom, left, right, and lateUpdate() lays out its parts by the same
// indices, so the two orders must change together.
void FocusNavigator::awake() {
    Object& canvasObject = scene().createObject("FocusCanvas", &object());
    canvasObject.addComponent<Canvas>().sortingOrder = kFocusCanvasOrder;
    canvasObject.addComponent<RectTransform>().stretch();
    for (const char* name : {"FocusTop", "FocusBottom", "FocusLeft", "FocusRight"}) {
        Object& bar = scene().createObject(name, &canvasObject);
        bar.addComponent<RectTransform>();
        auto& image = bar.addComponent<Image>();
        image.color = kFrameColor;
        // Taps and the hit test behind canTakeInput() must pass through the frame, or a bar could
        // cover a neighbouring control.
        image.raycastTarget = false;
        bar.setActive(false);
        bars_.emplace_back(bar);
    }
}

std::vector<KeyShortcut*> FocusNavigator::candidates() const {
    std::vector<KeyShortcut*> out;
    for (KeyShortcut* s : scene().components<KeyShortcut>()) {
        if (!s->focusable || !Scene::isFindable(*s) || !s->canTakeInput()) continue;
        // An object with two shortcuts, say one for a key and one for a controller button, is
        // listed once, so Tab does not stop on it twice.
        const bool seen =
            std::any_of(out.begin(), out.end(), [&](KeyShortcut* o) { return &o->object() == &s->object(); });
        if (!seen) out.push_back(s);
    }
    return out;
}

// Names are the outer loop, so the order of preferred beats scene order. With no match the first
// available control is taken, and with an empty list focused stays empty.
void FocusNavigator::focusPreferred(const std::vector<KeyShortcut*>& available) {
    focused.reset();
    for (const std::string& name : preferred)
        for (KeyShortcut* s : available)
            if (s->object().name() == name) {
                focused = s;
                return;
            }
    if (!available.empty()) focused = available.front();
}

void FocusNavigator::update() {
    const Input& in = Input::of(scene().runtime());
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began) shown_ = false;

    struct Move {
        Key key;
        glm::vec2 direction;
    };
    static constexpr Move kMoves[] = {{Key::PadUp, {0.f, 1.f}},
                                      {Key::PadDown, {0.f, -1.f}},
                                      {Key::PadLeft, {-1.f, 0.f}},
                                      {Key::PadRight, {1.f, 0.f}}};
    const bool accept = in.getKeyDown(Key::PadA) || in.getKeyDown(Key::Enter);
    const bool next = in.getKeyDown(Key::Tab);
    const Move* move = nullptr;
    // There is no break, so when two directions go down in one frame the later entry of kMoves
    // wins.
    for (const Move& m : kMoves)
        if (in.getKeyDown(m.key)) move = &m;
    // Leaves before candidates(), which runs a hit test per control, on frames without a
    // navigation key.
    if (!accept && !next && !move) return;

    const std::vector<KeyShortcut*> available = candidates();
    if (!shown_ || std::find(available.begin(), available.end(), focused.get()) == available.end()) {
        // The first press only shows where the focus is.
        focusPreferred(available);
        shown_ = static_cast<bool>(focused);
        return;
    }

    if (move || next) {
        std::vector<Rect> rects;
        for (KeyShortcut* s : available) rects.push_back(rectOf(*s));
        const int from = static_cast<int>(std::find(available.begin(), available.end(), focused.get()) -
                                          available.begin());
        int to = -1;
        if (move) {
            to = pickInDirection(rects, from, move->direction);
        } else if (!available.empty()) {
            // Tab wraps around: with three controls, index 2 goes to (2 + 1) % 3 = 0.
            to = (from + 1) % static_cast<int>(available.size());
        }
        if (to >= 0) focused = available[static_cast<std::size_t>(to)];
    }
    // Runs after the move, so a direction and A in the same frame work the newly focused control.
    if (accept && focused) focused->press(in.getKeyDown(Key::PadA) ? Key::PadA : Key::Enter);
}

void FocusNavigator::lateUpdate() {
    if (shown_ && focused && !focused->canTakeInput()) {
        // Its panel closed this frame: follow to what is on screen now.
        focusPreferred(candidates());
    }
    const bool visible = shown_ && focused;
    const Rect r = visible ? rectOf(*focused) : Rect{};
    const glm::vec2 lo = r.min - kMargin, hi = r.max + kMargin;
    // The top and bottom bars include the corners and the side bars stop short of them, so the
    // translucent colour never overlaps itself. A control from (100, 100) to (200, 140) gives lo
    // (92, 92) and hi (208, 148), hence a top bar from (86, 148) to (214, 154).
    const Rect parts[4] = {{{lo.x - kBar, hi.y}, {hi.x + kBar, hi.y + kBar}},
                           {{lo.x - kBar, lo.y - kBar}, {hi.x + kBar, lo.y}},
                           {{lo.x - kBar, lo.y}, {lo.x, hi.y}},
                           {{hi.x, lo.y}, {hi.x + kBar, hi.y}}};
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        Object* bar = bars_[i].get();
        if (!bar) continue;
        bar->setActive(visible);
        if (visible)
            bar->getComponent<RectTransform>()->fixed({0.f, 0.f}, parts[i].center(), parts[i].size());
    }
}

}  // namespace engine
