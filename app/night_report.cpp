/*
 * Reports how the night in each scene ended, through three runtime hooks that share one Watch. A
 * scene load resets the Watch, every late update feeds the night observer and looks for a won or
 * lost end screen, and the hook before the next load reports a scene not yet reported. Both
 * reports start from nightNow, so seconds and changed values count from the same moment. The
 * describe functions only turn the result into text.
 */
#include "app/night_report.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "office_night/energy_gg.h"
#include "office_night/night_watch.h"
#include "scenes/rooms/night_end.h"
#include "village_night/village_night_manager.h"

namespace app {
namespace {

struct Watch {
    double startedAt = 0.0;
    office::NightWatch night;
    std::map<std::string, engine::Store::Value, std::less<>> storeAtStart;
    // The village and rooms nights end on an end screen, in their scene: reported then,
    // once, and not again when the player leaves for the menu.
    engine::Ref<scenes::NightEnd> roomsEnd;
    bool endScreenReported = false;
};

const std::map<std::string, engine::Store::Value, std::less<>>* storeValues(engine::Runtime& runtime) {
    const engine::Store* store = runtime.services().find<engine::Store>();
    return store ? &store->values() : nullptr;
}

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    // Unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be negative, fall
    // under 0x20 and be escaped. Here they pass through unchanged.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Floats by their bits: a NaN stored at the start (NaN != NaN) has not changed.
bool sameValue(const engine::Store::Value& a, const engine::Store::Value& b) {
    const float* f = std::get_if<float>(&a);
    const float* g = std::get_if<float>(&b);
    if (f != nullptr && g != nullptr) return std::memcmp(f, g, sizeof *f) == 0;
    // Values of different types land here too and are unequal: int 1 replaced by float 1.0 counts
    // as a change.
    return a == b;
}

// The scene's night, as it stands now; the stored values that changed since it began.
NightEnd nightNow(engine::Runtime& runtime, const Watch& watch) {
    NightEnd end;
    end.scene = runtime.activeSceneIndex();
    end.seconds = runtime.time().time() - watch.startedAt;
    end.frame = runtime.time().frameCount();
    if (const auto* values = storeValues(runtime))
        for (const auto& [key, value] : *values) {
            // Walks the values held now, so a key removed since the start is not listed, nor one
            // changed and set back: 5 to 7 to 5 reports nothing.
            auto it = watch.storeAtStart.find(key);
            if (it == watch.storeAtStart.end() || !sameValue(it->second, value)) end.changed[key] = value;
        }
    return end;
}

// "won" or "lost" once the village or rooms night shows its end screen, else empty.
std::string endScreenOutcome(const Watch& watch) {
    // HasEnded comes first: without it a village night still in play would read as lost.
    if (const village::VillageNightManager* v = village::VillageNightManager::Instance(); v && v->HasEnded())
        return v->HasWon() ? "won" : "lost";
    if (const scenes::NightEnd* r = watch.roomsEnd.get(); r && (r->Won() || r->Lost()))
        return r->Won() ? "won" : "lost";
    return {};
}

}  // namespace

void watchNightEnds(engine::Runtime& runtime, std::function<void(const NightEnd&)> report) {
    auto watch = std::make_shared<Watch>();
    // Both reporting hooks call this one function object, so state inside the callback is shared
    // between them rather than copied.
    auto shared = std::make_shared<std::function<void(const NightEnd&)>>(std::move(report));
    const auto begin = [&runtime, watch] {
        watch->startedAt = runtime.time().time();
        watch->night = {};
        if (const auto* values = storeValues(runtime)) watch->storeAtStart = *values;
        watch->roomsEnd = runtime.scene().findFirst<scenes::NightEnd>();
        watch->endScreenReported = false;
    };
    // The scene already loaded when the watch begins (the first one of a run), then each new one.
    begin();
    runtime.afterSceneLoad.add(begin);
    runtime.afterLateUpdate.add([&runtime, watch, shared] {
        // Runs before the early return, so the observer is fed even after the end screen was
        // reported. It gets seconds since the scene began: a time of 72.5 with a start at 12.5
        // gives 60.
        watch->night.observe(runtime.time().time() - watch->startedAt);
        if (watch->endScreenReported) return;
        const std::string outcome = endScreenOutcome(*watch);
        if (outcome.empty()) return;
        // Silences later frames that still show the end screen, and the hook before the next load.
        watch->endScreenReported = true;
        NightEnd end = nightNow(runtime, *watch);
        end.outcome = outcome;
        end.reason = outcome == "won" ? "won the night" : "lost at 6 AM";
        if (outcome == "lost") end.cause = "six_am";  // as the balance lab names it
        (*shared)(end);
    });
    runtime.beforeSceneLoad.add([&runtime, watch, shared] {
        if (watch->endScreenReported) return;
        NightEnd end = nightNow(runtime, *watch);
        end.nextScene = runtime.pendingScene().value_or(-1);
        end.reason = "left";
        end.outcome = "left";
        // winGame is tested first, so a night won with no_energy also set reads as won.
        if (const office::EnergyGG* clock = office::EnergyGG::instance) {
            if (clock->winGame)
                end.reason = "won at 6 AM";
            else if (clock->no_energy)
                end.reason = "power out";
            else
                end.reason = "killed";
        }
        // The reason comes from the clock, outcome and cause from the observer; while it still
        // says Playing, outcome stays "left" and cause empty.
        if (watch->night.outcome() != office::NightOutcome::Playing) {
            end.outcome = office::toString(watch->night.outcome());
            end.cause = watch->night.cause();
        }
        (*shared)(end);
    });
}

std::string describe(const NightEnd& end) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "scene " << end.scene << " ended: " << end.reason << " after " << end.seconds << " s (frame "
        << end.frame << "), next scene " << end.nextScene;
    return out.str();
}

std::string describeJson(const NightEnd& end) {
    std::ostringstream out;
    char seconds[32];
    // Fixed to milliseconds; the stream's default six significant digits would turn 1234.5678 into
    // 1234.57 instead of 1234.568.
    std::snprintf(seconds, sizeof seconds, "%.3f", end.seconds);
    out << "{\"scene\":" << end.scene << ",\"outcome\":" << jsonString(end.outcome)
        << ",\"cause\":" << jsonString(end.cause) << ",\"frame\":" << end.frame << ",\"seconds\":" << seconds
        << ",\"next_scene\":" << end.nextScene << ",\"stored\":{";
    bool first = true;
    for (const auto& [key, value] : end.changed) {
        out << (first ? "" : ",") << jsonString(key) << ':';
        first = false;
        if (const int* i = std::get_if<int>(&value)) {
            out << *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // JSON has no NaN or infinity: a stored one is no number, null.
            char buf[32];
            // Nine significant digits are enough to read back the same float: 0.1f is written as
            // 0.100000001.
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
            out << (std::isfinite(*f) ? buf : "null");
        } else {
            out << jsonString(std::get<std::string>(value));
        }
    }
    out << "}}";
    return out.str();
}

}  // namespace app
