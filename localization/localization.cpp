/*
 * Chooses a language, keeps the matching text table and pushes its strings into the scene's
 * labels. awake picks the language, setLanguage selects the table and ApplyAll writes the labels
 * through Find; a button click takes the same path through choose, which also stores the choice.
 * setLanguage alone leaves the labels as they were, so a caller must follow it with ApplyAll. The
 * static functions reach the component through Instance() and cope without one.
 */
#include "localization/localization.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/system_language.h"
#include "engine/store/store.h"
#include "localization/text_localization.h"
#include "meta/asset_path.h"

namespace localization {

thread_local engine::Ref<Localization> Localization::instance;

namespace {
// A function-local static, so the override can be set before a Localization exists; awake reads it
// once, when it chooses the language.
std::optional<Language>& languageOverride() {
    static std::optional<Language> value;
    return value;
}

// Searching resumes after the inserted text, so a `to` that contains `from` is not replaced again.
// `from` must not be empty, or the loop would never end.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
}  // namespace

void Localization::setLanguageOverride(std::optional<Language> language) {
    languageOverride() = language;
}

Localization* Localization::Instance() {
    if (instance) return instance.get();
    engine::Runtime* runtime = engine::Runtime::current();
    if (!runtime) return nullptr;
    for (Localization* l : runtime->scene().findAll<Localization>(true)) {
        instance = l;
        return l;
    }
    return nullptr;
}

Localization& Localization::ensure(engine::Scene& scene) {
    if (Localization* existing = Instance()) return *existing;
    engine::Object& holder = scene.createObject("Localization");
    auto& created = holder.addComponent<Localization>();
    created.englishTexts = TextTable::loadFile(meta::assetPath("text/en.json").string());
    created.russianTexts = TextTable::loadFile(meta::assetPath("text/ru.json").string());
    return created;
}

void Localization::awake() {
    instance = this;
    if (object().parent())
        engine::log::warn(
            "Localization sits on a child object and cannot survive scene loads; put it on a root");
    else
        object().markPersistent();

    Language chosen = Language::English;
    if (languageOverride()) {
        chosen = *languageOverride();
    } else if (auto stored = meta::saved::language(engine::Store::get())) {
        chosen = *stored;
    } else {
        chosen = engine::systemLanguage() == engine::SystemLanguage::Russian ? Language::Russian
                                                                             : Language::English;
    }
    setLanguage(chosen);
    ApplyAll();
    // The callback holds a Ref rather than a bare this, because it can outlive the component; once
    // that is gone it does nothing.
    scene().runtime().afterSceneLoad.add([self = engine::Ref<Localization>(this)] {
        if (self) self->ApplyAll();
    });
}

void Localization::onDestroy() {
    // A later Localization may have taken over the singleton in its awake, and then the reference
    // is not ours to clear.
    if (instance == this) instance.reset();
}

void Localization::setLanguage(Language value) {
    const bool russian = value == Language::Russian;
    currentTextTable_ = russian ? russianTexts : englishTexts;
    if (!currentTextTable_) {
        currentTextTable_ = russian ? englishTexts : russianTexts;
        engine::log::warn("[ Localization ] the ", russian ? "Russian" : "English", " table is missing; ",
                          currentTextTable_ ? "showing the other language" : "labels show their keys");
    }
    if (russianDocument) russianDocument->setActive(russian);
    if (englishDocument) englishDocument->setActive(!russian);
    // Records the requested language even when the other table stands in for it, so LocalTime
    // follows the choice rather than the text shown.
    currentLanguage_ = value;
}

std::vector<std::string> Localization::Keys() {
    std::vector<std::string> keys;
    // Keys come from the English table whichever language is current; without it the list is
    // empty.
    if (Localization* l = Instance(); l && l->englishTexts)
        for (const Entry& e : l->englishTexts->Entries()) keys.push_back(e.key);
    return keys;
}

std::string Localization::Find(std::string_view key) {
    Localization* l = Instance();
    if (!l || !l->currentTextTable_) {
        // No table at all: the key itself is the most useful thing to show.
        engine::log::warn("[ Localization ] Table or key not found ! Key: <", key, ">");
        return std::string(key);
    }
    if (const std::string* value = l->currentTextTable_->find(key)) return *value;
    // A table without the key gives an empty string, where a missing table gives the key.
    engine::log::warn("[ Localization ] Table or key not found ! Key: <", key, ">");
    return {};
}

std::string Localization::LocalTime(std::string_view time) {
    std::string out(time);
    Localization* l = Instance();
    if (!l || l->currentLanguage_ != Language::Russian) return out;
    // The match is case-sensitive: "5h 30M" becomes "5ч 30м", while "5H 30m" stays as it is.
    replaceAll(out, "h", "ч");
    replaceAll(out, "M", "м");
    return out;
}

void Localization::ApplyAll() {
    // Two passes over one list: rich-text labels are all written before the first plain one.
    const auto labels = scene().findAll<TextLocalization>(true);
    for (TextLocalization* label : labels)
        if (dynamic_cast<RichTextLocalization*>(label)) label->Apply(Find(label->Key()));
    for (TextLocalization* label : labels)
        if (!dynamic_cast<RichTextLocalization*>(label)) label->Apply(Find(label->Key()));
}

void Localization::choose(Language language) {
    Localization* l = Instance();
    if (l)
        l->setLanguage(language);
    else
        engine::log::warn(
            "[ Localization ] no Localization in the scene; the choice is stored for the next start");
    meta::saved::setLanguage(engine::Store::get(), language);
    if (l) l->ApplyAll();
}

void Localization::OnRussianButtonClick() {
    choose(Language::Russian);
}
void Localization::OnEnglishButtonClick() {
    choose(Language::English);
}

}  // namespace localization
