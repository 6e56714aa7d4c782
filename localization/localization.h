// The text-table singleton: holds the English and Russian tables, chooses the language
// when it is created (a --lang override, else the stored "Language", else the system
// language), and writes the current language's texts into every localized label of
// the loaded scene at creation, after every scene load and on a language button.
//
// It lives on a persistent root object and survives scene loads; ensure() creates one
// only when none exists, so every scene builder can call it. With no table for the
// current language it falls back to the other one; with neither, Find returns the key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "localization/text_table.h"
#include "meta/saved_keys.h"

namespace localization {

using Language = meta::saved::Language;

class Localization : public engine::Component {
  public:
    static thread_local engine::Ref<Localization> instance;  // reads as empty once the component is gone

    // Set by whoever creates the component; ensure() loads assets/text/en.json and ru.json.
    std::shared_ptr<const TextTable> englishTexts;
    std::shared_ptr<const TextTable> russianTexts;
    engine::Ref<engine::Object> russianDocument;  // shown only while Russian is current
    engine::Ref<engine::Object> englishDocument;  // shown only while English is current

    // The live singleton, or the first Localization of the loaded scene (which then becomes it).
    static Localization* Instance();
    static bool OnScene() { return Instance() != nullptr; }
    // The singleton, created on a persistent root object of `scene` if there is none.
    static Localization& ensure(engine::Scene& scene);

    // The language the app was told to use (--lang); it wins over the stored and the system choice.
    static void setLanguageOverride(std::optional<Language> language);

    static std::vector<std::string> Keys();
    static std::string Find(std::string_view key);
    static std::string LocalTime(std::string_view time);
    static void OnRussianButtonClick();
    static void OnEnglishButtonClick();

    Language language() const { return currentLanguage_; }
    void setLanguage(Language value);
    const TextTable* currentTextTable() const { return currentTextTable_.get(); }
    void ApplyAll();

    void awake() override;
    void onDestroy() override;

  private:
    static void choose(Language language);
    Language currentLanguage_ = Language::English;
    std::shared_ptr<const TextTable> currentTextTable_;
};

}  // namespace localization
