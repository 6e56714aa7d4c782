// The one table of every persistent key of the game: its exact name, its type, the
// default every reader uses when it is absent, and a typed reader and writer for each.
// Components read and write their saved state only through meta::saved, never with a literal key.
//
// Readers return what is stored, with three exceptions that protect every reader at once from a
// save file the game did not write: a level above kLastLevel reads as kLastLevel, a custom
// night outside 1..kLastCustomNight reads as the nearest of them, and a float that is not a
// finite number inside its key's range (a NULL in the file reads as NaN) reads as its default,
// each with a log line. Other
// ranges (a skin index below the number of skins, a quality index below the number of quality
// levels, a balance of at least 0) are the reading component's to clamp.
#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/store/store.h"

namespace meta {

namespace keys {
inline constexpr std::string_view save = "save";              // int, the saved level
inline constexpr std::string_view custom = "custom";          // int, the custom night's number
inline constexpr std::string_view deathCount = "deathCount";  // int, deaths since the last new game
inline constexpr std::string_view money = "money";            // int, the coin balance
inline constexpr std::string_view skin = "skin";              // int, index of the selected skin
inline constexpr std::string_view skinBuyPrefix =
    "skinBuy";                                            // int per skin: "skinBuy<index>", non-zero = owned
inline constexpr std::string_view quality = "quality";    // int, engine quality level index
inline constexpr std::string_view sens = "sens";          // float, first-person look sensitivity
inline constexpr std::string_view language = "Language";  // string, "Russian" or "English"
inline constexpr std::string_view otzy = "otzy";          // int, review-request counter
inline constexpr std::string_view fonk = "fonk";          // int, first ad-gated button's videos
inline constexpr std::string_view fonk1 = "fonk1";        // int, second ad-gated button's videos
inline constexpr std::string_view captions = "captions";  // int, non-zero: captions under voices and cues
}  // namespace keys

namespace defaults {
inline constexpr int save = 1;
inline constexpr int custom = 1;
inline constexpr int deathCount = 0;
inline constexpr int money = 0;
inline constexpr int skin = 0;
inline constexpr int skinBuy = 0;
inline constexpr int quality = 2;
inline constexpr float sens = 2.0f;
// "Language" has no default: when absent the system language decides.
inline constexpr int otzy = 0;
inline constexpr int fonk = 0;
inline constexpr int fonk1 = 0;
inline constexpr int captions = 0;
}  // namespace defaults

// The stored texts of the "Language" key.
namespace languageText {
inline constexpr std::string_view russian = "Russian";
inline constexpr std::string_view english = "English";
}  // namespace languageText

// The table as data, for tools and tests. `isFamily` marks "skinBuy", whose keys are the name
// followed by a skin index (see skinBuyKey). A string key has no default (absent = not chosen).
enum class KeyType { Int, Float, String };
struct KeyInfo {
    std::string_view name;
    KeyType type;
    int intDefault = 0;
    float floatDefault = 0.0f;
    bool isFamily = false;
};

inline constexpr std::array<KeyInfo, 13> savedKeyTable{{
    {keys::save, KeyType::Int, defaults::save},
    {keys::custom, KeyType::Int, defaults::custom},
    {keys::deathCount, KeyType::Int, defaults::deathCount},
    {keys::money, KeyType::Int, defaults::money},
    {keys::skin, KeyType::Int, defaults::skin},
    {keys::skinBuyPrefix, KeyType::Int, defaults::skinBuy, 0.0f, true},
    {keys::quality, KeyType::Int, defaults::quality},
    {keys::sens, KeyType::Float, 0, defaults::sens},
    {keys::language, KeyType::String},
    {keys::otzy, KeyType::Int, defaults::otzy},
    {keys::fonk, KeyType::Int, defaults::fonk},
    {keys::fonk1, KeyType::Int, defaults::fonk1},
    {keys::captions, KeyType::Int, defaults::captions},
}};

// The highest level the game counts to: far beyond any real run (a night lasts minutes), and
// low enough that no night arithmetic on it can overflow. A win at this level stores it again.
inline constexpr int kLastLevel = 99999;
// The custom-night picker offers nights 1 to 5 and the endless nights' rules as night 6.
inline constexpr int kLastCustomNight = 6;
// The look sensitivity factor a player can choose: from a tenth of the default (2) to two
// and a half times it, in tenths.
inline constexpr float kMinSensitivity = 0.2f;
inline constexpr float kMaxSensitivity = 5.f;
inline constexpr float kSensitivityStep = 0.1f;

namespace saved {

// A stored count raised by `by` (at least 0), stopping at `top` instead of overflowing: every
// counter the game keeps saturates, whatever number a save file holds. A count already at or
// past `top` has saturated and is left as it is.
constexpr int raisedCount(int count, int by = 1, int top = std::numeric_limits<int>::max()) {
    if (count >= top) return count;
    return static_cast<int>(std::min<long long>(static_cast<long long>(count) + by, top));
}

// raisedCount for the stored counter `key` of the running game (Runtime::active()): the first
// time in a run that a raise leaves the counter at or past its top, one log line says so.
int raisedCounter(std::string_view key, int count, int by = 1, int top = std::numeric_limits<int>::max());

// "save": the number of the next office night (1-5 story nights, 6 and up endless). A stored
// value above kLastLevel reads as kLastLevel (logged); one below 1 is returned as it is (the
// menu then resumes nothing and the office night plays night 1).
int level(const engine::Store& store);
void setLevel(engine::Store& store, int level);
// "save" as stored, not held to kLastLevel: what a won night raises.
int storedLevel(const engine::Store& store);

// "custom": the night number chosen for the custom night, clamped into 1..kLastCustomNight
// with a log line when the store holds anything else.
int customNight(const engine::Store& store);
void setCustomNight(engine::Store& store, int night);

// "deathCount": deaths since the last new game.
int deathCount(const engine::Store& store);
void setDeathCount(engine::Store& store, int count);

// "money": the coin balance.
int money(const engine::Store& store);
void setMoney(engine::Store& store, int coins);

// "skin": index of the selected skin (0 is the first).
int selectedSkin(const engine::Store& store);
void setSelectedSkin(engine::Store& store, int index);

// "skinBuy<index>": the key of one skin's ownership flag, the index in decimal without leading
// zeros ("skinBuy0", "skinBuy12"). The shop only uses indices 0 to its button count minus one.
std::string skinBuyKey(int index);
// The stored flag (default 0); non-zero means owned.
int skinBuy(const engine::Store& store, int index);
bool skinOwned(const engine::Store& store, int index);
// Stores 1 for owned, 0 for not owned.
void setSkinOwned(engine::Store& store, int index, bool owned);

// "quality": index of the engine quality level.
int quality(const engine::Store& store);
void setQuality(engine::Store& store, int index);

// "sens": look sensitivity factor. The first-person controller reads it, the village hero's
// turn drag its ratio to the default; the settings panel's slider writes it, inside
// kMinSensitivity..kMaxSensitivity. Anything else stored (NaN, infinity, a factor outside
// the range) reads as defaults::sens, with a log line.
float sensitivity(const engine::Store& store);
void setSensitivity(engine::Store& store, float factor);

// "Language": the language chosen with the language buttons. Absent: std::nullopt, the system
// language decides. "Russian" is Russian; any other stored text counts as English.
enum class Language { English, Russian };
std::optional<Language> language(const engine::Store& store);
// Stores "Russian" or "English" and then writes the store out at once, so a language choice is never lost.
void setLanguage(engine::Store& store, Language language);

// "captions": whether the telephone's words and the threats' sounds are also shown as text
// (off unless the player turns them on in the settings). Stored at once, like the language.
bool captionsOn(const engine::Store& store);
void setCaptionsOn(engine::Store& store, bool on);

// "otzy": the review-request counter.
int reviewCounter(const engine::Store& store);
void setReviewCounter(engine::Store& store, int count);

// "fonk" / "fonk1": rewarded videos recorded for the first / second advertisement-gated button.
int fonk(const engine::Store& store);
void setFonk(engine::Store& store, int count);
int fonk1(const engine::Store& store);
void setFonk1(engine::Store& store, int count);
// The ad-gated buttons' `deletekey`: deletes "fonk" and "fonk1" only.
void deleteFonkCounters(engine::Store& store);

// The skin shop's `clearSave`: deletes every key in the store.
void clearAll(engine::Store& store);

}  // namespace saved
}  // namespace meta
