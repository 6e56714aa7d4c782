/*
 * Wraps the key-value store in typed functions, so callers handle no key names. Readers supply a
 * default for an absent key, except language(), which returns nothing. level(), customNight() and
 * sensitivity() also correct an out-of-range value in what they return, with a log line, and leave
 * the stored one as it is. Setters write what they are given unchecked; of these, setLanguage()
 * and setCaptionsOn() also call save().
 */
#include "meta/saved_keys.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace meta::saved {
namespace {

// A stored float, used only when it is a finite number inside [lo, hi]: a NaN look sensitivity
// turned the 3D view black for the rest of a night.
float storedFloat(const engine::Store& store, std::string_view key, float fallback, float lo, float hi) {
    const float stored = store.getFloat(key, fallback);
    // Both bounds are allowed values. Anything outside them is replaced by the fallback, not moved
    // to the nearer bound.
    if (std::isfinite(stored) && stored >= lo && stored <= hi) return stored;
    engine::log::warn("saved ", key, " ", stored, " is not a number from ", lo, " to ", hi, "; using ",
                      fallback);
    return fallback;
}

// The counters that have said, in this run, that they stand at their top.
struct CountersAtTheirTop {
    std::set<std::string, std::less<>> keys;
};

}  // namespace

// Stores nothing: the caller writes the returned count with its own setter.
int raisedCounter(std::string_view key, int count, int by, int top) {
    const int raised = raisedCount(count, by, top);
    // A count that arrives at the top is reported at once: with a top of 10, raising 9 by 1 logs.
    // A step of 0 or less stays quiet.
    if (by > 0 && raised >= top) {
        auto& said = engine::Runtime::active().services().obtain<CountersAtTheirTop>().keys;
        // insert() reports true just the first time a key goes in, so each counter logs once per
        // runtime, however often it is raised.
        if (said.insert(std::string(key)).second)
            engine::log::warn("stored count \"", key, "\" has reached its top (", top, ") and stays at ",
                              raised);
    }
    return raised;
}

int level(const engine::Store& store) {
    const int stored = store.getInt(keys::save, defaults::save);
    // Caps the upper end only. A level below 1 passes through, so the caller can still tell such a
    // save apart.
    if (stored <= kLastLevel) return stored;
    engine::log::warn("saved level ", stored, " is past the last level ", kLastLevel, "; using ", kLastLevel);
    return kLastLevel;
}
void setLevel(engine::Store& store, int level) {
    store.setInt(keys::save, level);
}
int storedLevel(const engine::Store& store) {
    // The raw value, without level()'s cap or log line, so it may lie past kLastLevel.
    return store.getInt(keys::save, defaults::save);
}

int customNight(const engine::Store& store) {
    const int stored = store.getInt(keys::custom, defaults::custom);
    // A stored 0 or -3 becomes night 1, and a number past the end becomes kLastCustomNight;
    // comparing with the original keeps a valid night out of the log.
    const int night = std::clamp(stored, 1, kLastCustomNight);
    if (night != stored)
        engine::log::warn("saved custom night ", stored, " is not one of the nights 1 to ", kLastCustomNight,
                          "; using ", night);
    return night;
}
void setCustomNight(engine::Store& store, int night) {
    store.setInt(keys::custom, night);
}

int deathCount(const engine::Store& store) {
    return store.getInt(keys::deathCount, defaults::deathCount);
}
void setDeathCount(engine::Store& store, int count) {
    store.setInt(keys::deathCount, count);
}

int money(const engine::Store& store) {
    return store.getInt(keys::money, defaults::money);
}
void setMoney(engine::Store& store, int coins) {
    store.setInt(keys::money, coins);
}

int selectedSkin(const engine::Store& store) {
    return store.getInt(keys::skin, defaults::skin);
}
void setSelectedSkin(engine::Store& store, int index) {
    store.setInt(keys::skin, index);
}

// Reading and writing a skin both build the key here, so they agree. A change of format would
// leave purchases already saved under the old keys unread.
std::string skinBuyKey(int index) {
    // std::to_string writes no leading zeros; a negative index (never used by the shop) keeps its sign.
    std::string key(keys::skinBuyPrefix);
    key += std::to_string(index);
    return key;
}
int skinBuy(const engine::Store& store, int index) {
    return store.getInt(skinBuyKey(index), defaults::skinBuy);
}
bool skinOwned(const engine::Store& store, int index) {
    // Any value but 0 counts as owned, though setSkinOwned() writes just 1 or 0.
    return skinBuy(store, index) != 0;
}
void setSkinOwned(engine::Store& store, int index, bool owned) {
    store.setInt(skinBuyKey(index), owned ? 1 : 0);
}

int quality(const engine::Store& store) {
    return store.getInt(keys::quality, defaults::quality);
}
void setQuality(engine::Store& store, int index) {
    store.setInt(keys::quality, index);
}

float sensitivity(const engine::Store& store) {
    return storedFloat(store, keys::sens, defaults::sens, kMinSensitivity, kMaxSensitivity);
}
void setSensitivity(engine::Store& store, float factor) {
    store.setFloat(keys::sens, factor);
}

std::optional<Language> language(const engine::Store& store) {
    // Tells a language never chosen apart from a stored one, so the caller can pick its own
    // default.
    if (!store.has(keys::language)) return std::nullopt;
    // Any text other than the Russian one, a damaged value included, reads as English.
    return store.getString(keys::language) == languageText::russian ? Language::Russian : Language::English;
}
void setLanguage(engine::Store& store, Language language) {
    store.setString(keys::language,
                    language == Language::Russian ? languageText::russian : languageText::english);
    store.save();
}

bool captionsOn(const engine::Store& store) {
    return store.getInt(keys::captions, defaults::captions) != 0;
}
void setCaptionsOn(engine::Store& store, bool on) {
    store.setInt(keys::captions, on ? 1 : 0);
    store.save();
}

int reviewCounter(const engine::Store& store) {
    return store.getInt(keys::otzy, defaults::otzy);
}
void setReviewCounter(engine::Store& store, int count) {
    store.setInt(keys::otzy, count);
}

int fonk(const engine::Store& store) {
    return store.getInt(keys::fonk, defaults::fonk);
}
void setFonk(engine::Store& store, int count) {
    store.setInt(keys::fonk, count);
}
int fonk1(const engine::Store& store) {
    return store.getInt(keys::fonk1, defaults::fonk1);
}
void setFonk1(engine::Store& store, int count) {
    store.setInt(keys::fonk1, count);
}
void deleteFonkCounters(engine::Store& store) {
    // With the keys gone, fonk() and fonk1() return their defaults again.
    store.deleteKey(keys::fonk);
    store.deleteKey(keys::fonk1);
}

void clearAll(engine::Store& store) {
    // Takes the language, captions and owned skins along with the progress; a caller that wants to
    // keep any of them must read it before and write it back after.
    store.deleteAll();
}

}  // namespace meta::saved
