#include "office_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/desktop/key_bindings.h"
#include "app/desktop/windowed_game.h"
#include "engine/render/font_cache.h"
#include "engine/render/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_order.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"
#include "office_night/cctv.h"
#include "office_night/room_controls.h"

namespace meta_test {

namespace {

using engine::Object;
using engine::Rect;

constexpr float kCoverAlpha = 0.5f;  // a full-screen panel at least this opaque hides what is below
constexpr float kCaptionGap = 20.f;  // reference units between a number and its caption
constexpr float kTouching = 0.5f;    // overlaps thinner than this are edges that touch

// Both axes must overlap by more than the slack. With one box ending at x = 100, a neighbour
// starting at 99.6 only touches it (100.1 < 100 fails), while one starting at 99 overlaps on that
// axis.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x + kTouching < b.max.x && b.min.x + kTouching < a.max.x && a.min.y + kTouching < b.max.y &&
           b.min.y + kTouching < a.max.y;
}

// Coordinates are cut to whole units, so two boxes reported as overlapping by a fraction can print
// the same edge.
std::string describe(const Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return "[" + n(r.min.x) + ".." + n(r.max.x) + " x " + n(r.min.y) + ".." + n(r.max.y) + "]";
}

// The object that takes the taps landing on o: o itself or the nearest ancestor that does.
const Object* controlOf(const Object* o) {
    // A null o skips the loop and gives null, so the result of a tap that hits nothing can be
    // passed straight in.
    for (; o; o = o->parent())
        if (engine::receivesPointerEvents(*o)) return o;
    return nullptr;
}

// An empty string counts as blank too. The unsigned char parameter matters: isspace is undefined
// for the negative values that bytes of non-ASCII text can have as plain char.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Digits only, so "12" is a number but "12%", "-3" and "1:30" are not. The empty check is needed
// because all_of holds for an empty string.
bool isNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Points into the live scene and owns nothing, so it must not be kept once the game runs on or the
// scene changes.
struct Shown {
    const engine::Canvas* canvas;
    const Object* object;
    Rect rect;
    // Worked out for controls only; texts with no opacity are dropped before they get here, so
    // theirs stays true.
    bool seen = true;  // drawn with some opacity
};

struct Screen {
    std::vector<Shown> controls;  // whatever takes taps, seen or not (an unseen one still takes them)
    std::vector<Shown> labels;    // texts that are not a control's own caption
    std::vector<Shown> texts;     // every text shown, captions included
};

// Two passes over the draw order: the first finds the last cover, the second collects from that
// cover onward, the cover itself included.
Screen screenNow(engine::Runtime& runtime) {
    const auto order = engine::collectUiDrawOrder(runtime.scene());
    const glm::vec2 screen = engine::screenSize();
    std::size_t top = 0;  // the topmost cover, or the bottom of everything
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto* image = dynamic_cast<const engine::Image*>(order[i].graphic);
        if (!image || !image->raycastTarget) continue;
        const Object& o = image->object();
        const Rect r = engine::layoutRectOf(o);
        const glm::vec2 size = order[i].canvas->canvasSize(screen);
        // Measured against the canvas's own size, which depends on the window's shape, with half a
        // unit allowed at each edge for rounding.
        const bool fullScreen =
            r.min.x <= 0.5f && r.min.y <= 0.5f && r.max.x >= size.x - 0.5f && r.max.y >= size.y - 0.5f;
        // The image's alpha is multiplied by that of its groups: 0.8 inside a group at 0.5 gives
        // 0.4, which is no cover. Later matches overwrite earlier ones, leaving the topmost.
        if (fullScreen && engine::groupsBlockRaycasts(o) &&
            image->color.a * engine::effectiveAlpha(o) >= kCoverAlpha)
            top = i;
    }
    Screen s;
    for (std::size_t i = top; i < order.size(); ++i) {
        const engine::Graphic& g = *order[i].graphic;
        const Object& o = g.object();
        if (const auto* text = dynamic_cast<const engine::Text*>(&g)) {
            if (blank(text->text) || text->color.a * engine::effectiveAlpha(o) <= 0.f) continue;
            s.texts.push_back({order[i].canvas, &o, engine::layoutRectOf(o)});
            if (!controlOf(&o)) s.labels.push_back(s.texts.back());
            continue;
        }
        // An image inside a button resolves to the button, not to itself, and is skipped, so a
        // control is listed by its own graphic and not by its parts.
        if (!g.raycastTarget || !engine::groupsBlockRaycasts(o) || controlOf(&o) != &o) continue;
        // An object met again through another graphic is listed once, and the first one drawn
        // decides whether it is seen.
        if (std::none_of(s.controls.begin(), s.controls.end(),
                         [&](const Shown& c) { return c.object == &o; }))
            s.controls.push_back(
                {order[i].canvas, &o, engine::layoutRectOf(o), g.color.a * engine::effectiveAlpha(o) > 0.f});
    }
    return s;
}

// A text that runs out of its label: a line wider than the label (a word too long to
// wrap), or more wrapped lines than the label is tall. Measured with the renderer's own
// font at the reference size, wrapped as the renderer wraps.
void textFaults(const Screen& s, std::vector<std::string>& faults) {
    // Never destroyed: a window test shuts the font library down before static destructors run.
    static engine::FontCache& fonts = *new engine::FontCache;
    // Reported as a fault, so a machine without the font fails the check instead of passing with
    // nothing measured.
    if (!fonts.available()) {
        faults.push_back("no font to measure the texts with (the game needs fonts-dejavu-core)");
        return;
    }
    for (const Shown& shown : s.texts) {
        const auto& t = *shown.object->getComponent<engine::Text>();
        const int size = std::max(6, static_cast<int>(std::lround(t.fontSize)));
        const float width = shown.rect.size().x;
        const auto lines = engine::wrapText(
            t.text, width, [&](std::string_view l) { return fonts.measure(l, size, t.bold); });
        const float skip = static_cast<float>(fonts.lineSkip(size, t.bold));
        float widest = 0.f;
        for (const auto& l : lines) widest = std::max(widest, l.width);
        // One line may stand a little taller than its label; wrapped lines must fit in it.
        const float tall = static_cast<float>(lines.size()) * skip;
        // With a line skip of 30 and a label 60 tall, the limit is 67.5: two lines (60) fit, three
        // (90) do not.
        const bool tooTall = lines.size() > 1 && tall > shown.rect.size().y + skip * 0.25f;
        if (widest > width + 1.f || tooTall)
            faults.push_back("text \"" + t.text + "\" of " + shown.object->name() + " takes " +
                             std::to_string(lines.size()) + " line(s) " +
                             std::to_string(static_cast<int>(widest)) + " wide in " + describe(shown.rect));
    }
}

// The object counts as its own descendant.
bool isDescendant(const Object* o, const Object* of) {
    for (; o; o = o->parent())
        if (o == of) return true;
    return false;
}

bool contains(const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x + kTouching && outer.min.y <= inner.min.y + kTouching &&
           outer.max.x >= inner.max.x - kTouching && outer.max.y >= inner.max.y - kTouching;
}

// A control lying wholly on a larger one drawn under it: the lower one is a field that
// takes the taps around it (a look field, a tap-anywhere area), not a clash.
bool liesOn(const Shown& upper, const Shown& lower, const Screen& s) {
    const auto at = [&](const Shown& c) {
        return std::find_if(s.controls.begin(), s.controls.end(),
                            [&](const Shown& o) { return o.object == c.object; });
    };
    return at(lower) < at(upper) && contains(lower.rect, upper.rect) &&
           lower.rect.size() != upper.rect.size();
}

// The window pixels of a rect of a canvas.
Rect pixelsOf(const Shown& c) {
    const float scale = c.canvas->scaleFactor(engine::screenSize());
    return {c.rect.min * scale, c.rect.max * scale};
}

}  // namespace

std::unique_ptr<ShippedGame> playOfficeNight(const std::filesystem::path& saveFile, int night) {
    auto game = std::make_unique<ShippedGame>(saveFile);
    desktop::installWindowedGame(game->runtime);
    // The night is stored before start, so it is already in place when the scene begins.
    meta::saved::setLevel(game->store(), night);
    game->start(night == 1 ? meta::scene::firstLevel : meta::scene::office);
    return game;
}

void turnView(ShippedGame& g, int steps) {
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0)
            office::RoomControls::instance->OnRightButtonClick();
        else
            office::RoomControls::instance->OnLeftButtonClick();
        g.runSeconds(0.5);
    }
}

void openMonitor(ShippedGame& g) {
    ASSERT_TRUE(g.click("CamButton"));
    for (int i = 0; i < 240 && !office::CCTV::instance->monitorShown(); ++i)
        g.runtime.frame(ShippedGame::kDt);
    ASSERT_TRUE(office::CCTV::instance->monitorShown());
}

std::vector<std::string> textFaultsNow(engine::Runtime& runtime) {
    std::vector<std::string> faults;
    textFaults(screenNow(runtime), faults);
    return faults;
}

std::vector<std::string> screenFaults(engine::Runtime& runtime) {
    const Screen s = screenNow(runtime);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < s.controls.size(); ++i)
        for (std::size_t j = i + 1; j < s.controls.size(); ++j)
            if (overlap(s.controls[i].rect, s.controls[j].rect) && !liesOn(s.controls[j], s.controls[i], s))
                faults.push_back(s.controls[i].object->name() + " " + describe(s.controls[i].rect) +
                                 " overlaps " + s.controls[j].object->name() + " " +
                                 describe(s.controls[j].rect));
    for (const Shown& label : s.labels) {
        for (const Shown& control : s.controls)
            // On an invisible field (a tap-anywhere area) a label is only read.
            if (control.seen && !isDescendant(label.object, control.object) &&
                overlap(label.rect, control.rect))
                faults.push_back("label " + label.object->name() + " " + describe(label.rect) + " sits on " +
                                 control.object->name() + " " + describe(control.rect));
        for (const Shown& other : s.labels)
            if (label.object < other.object && overlap(label.rect, other.rect))
                faults.push_back("label " + label.object->name() + " " + describe(label.rect) +
                                 " overlaps label " + other.object->name() + " " + describe(other.rect));
        const auto* text = label.object->getComponent<engine::Text>();
        if (!isNumber(text->text)) continue;
        const bool captioned = std::any_of(s.labels.begin(), s.labels.end(), [&](const Shown& c) {
            const auto* t = c.object->getComponent<engine::Text>();
            const float midY = c.rect.center().y;
            const float gap = std::max(c.rect.min.x - label.rect.max.x, label.rect.min.x - c.rect.max.x);
            return !isNumber(t->text) && midY > label.rect.min.y && midY < label.rect.max.y &&
                   gap <= kCaptionGap;
        });
        if (!captioned)
            faults.push_back("number " + label.object->name() + " (\"" + text->text + "\") " +
                             describe(label.rect) + " has no caption on its row");
    }
    textFaults(s, faults);
    // A tap anywhere on a control reaches it: a grid of points inside each one.
    const engine::EventSystem& events = engine::EventSystem::of(runtime);
    for (const Shown& c : s.controls) {
        for (glm::vec2 f : {glm::vec2{0.5f, 0.5f},
                            {0.12f, 0.12f},
                            {0.88f, 0.12f},
                            {0.12f, 0.88f},
                            {0.88f, 0.88f},
                            {0.5f, 0.12f},
                            {0.5f, 0.88f},
                            {0.12f, 0.5f},
                            {0.88f, 0.5f}}) {
            const glm::vec2 at = c.rect.min + c.rect.size() * f;
            // Where a control lies on this one, the tap is that control's.
            if (std::any_of(s.controls.begin(), s.controls.end(),
                            [&](const Shown& o) { return liesOn(o, c, s) && o.rect.contains(at); }))
                continue;
            const Object* hit = controlOf(events.hitTest(c.canvas->canvasToScreen(at, engine::screenSize())));
            if (hit == c.object) continue;
            faults.push_back(
                "a tap on " + c.object->name() + " at (" + std::to_string(static_cast<int>(at.x)) + ", " +
                std::to_string(static_cast<int>(at.y)) + ") lands on " + (hit ? hit->name() : "nothing"));
            break;  // one line per control
        }
    }
    return faults;
}

std::vector<std::string> tapTargetFaults(engine::Runtime& runtime, float minPixels, float gapPixels,
                                         SafeArea inset) {
    const Screen s = screenNow(runtime);
    const glm::vec2 window = engine::screenSize();
    std::vector<std::string> faults;
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    for (const Shown& c : s.controls) {
        if (!c.seen) continue;
        const Rect px = pixelsOf(c);
        // px grows upwards from the window's bottom edge. A control spanning the safe area
        // one way (a bar, a tap-anywhere area) may reach the window's edges that way.
        const Rect safe{{inset.left, inset.bottom}, {window.x - inset.right, window.y - inset.top}};
        const auto outOf = [&](int i) {
            const bool spans = px.min[i] <= safe.min[i] + 0.5f && px.max[i] >= safe.max[i] - 0.5f &&
                               px.min[i] >= -0.5f && px.max[i] <= window[i] + 0.5f;
            return !spans && (px.min[i] < safe.min[i] - 0.5f || px.max[i] > safe.max[i] + 0.5f);
        };
        if (outOf(0) || outOf(1))
            faults.push_back(c.object->name() + " " + describe(px) + " runs out of the window's safe area");
        if (px.size().x < minPixels - 0.01f || px.size().y < minPixels - 0.01f)
            faults.push_back(c.object->name() + " is " + n(px.size().x) + "x" + n(px.size().y) +
                             " px, under " + n(minPixels));
        for (const Shown& o : s.controls) {
            if (!o.seen || o.object <= c.object || liesOn(o, c, s) || liesOn(c, o, s)) continue;
            const Rect q = pixelsOf(o);
            const float gap =
                std::max({q.min.x - px.max.x, px.min.x - q.max.x, q.min.y - px.max.y, px.min.y - q.max.y});
            if (gap < gapPixels - 0.01f)
                faults.push_back(c.object->name() + " and " + o.object->name() + " are " +
                                 n(std::max(gap, 0.f)) + " px apart, under " + n(gapPixels));
        }
    }
    return faults;
}

std::vector<std::string> shownOver(engine::Runtime& runtime, const engine::Rect& area) {
    const Screen s = screenNow(runtime);
    std::vector<std::string> names;
    // Texts come first, then controls, so a button and its caption can both be named for the same
    // spot.
    for (const auto* list : {&s.texts, &s.controls})
        for (const Shown& shown : *list)
            if (shown.seen && overlap(shown.rect, area)) names.push_back(shown.object->name());
    return names;
}

std::vector<std::string> shownControls(engine::Runtime& runtime) {
    std::vector<std::string> names;
    // Binding the loop to a member of the temporary Screen keeps the whole snapshot alive until
    // the loop ends.
    for (const Shown& c : screenNow(runtime).controls)
        if (c.seen) names.push_back(c.object->name());
    return names;
}

}  // namespace meta_test
