// A runtime with an in-memory store and a controlled system language, for the text
// tables, the localized labels and the settings components.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "localization/localization.h"
#include "localization/text_localization.h"

namespace localization_test {

// Sets the four locale variables for the life of a test and restores them afterwards.
class LocaleEnvironment {
  public:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    LocaleEnvironment() {
        for (const char* n : kNames)
            if (const char* v = std::getenv(n)) saved_[n] = v;
        clear();
    }
    ~LocaleEnvironment() {
        clear();
        for (auto& [n, v] : saved_) setenv(n.c_str(), v.c_str(), 1);
    }
    void clear() {
        for (const char* n : kNames) unsetenv(n);
    }
    void setLang(const char* value) { setenv("LANG", value, 1); }

  private:
    std::map<std::string, std::string> saved_;
};

inline std::shared_ptr<const localization::TextTable> table(std::vector<localization::Entry> entries) {
    return std::make_shared<const localization::TextTable>(std::move(entries));
}

class LocalizationFixture {
  public:
    LocalizationFixture() {
        store_ = std::shared_ptr<engine::Store>(engine::Store::openInMemory());
        runtime.services().provide(store_);
        localization::Localization::setLanguageOverride(std::nullopt);
    }
    ~LocalizationFixture() { localization::Localization::setLanguageOverride(std::nullopt); }

    // A scene holding a Localization with two small tables and a label per key.
    void registerLabelScene(int index, std::vector<std::string> keys, bool labelsActive = true) {
        runtime.registerScene(index, "Labels", [keys, labelsActive](engine::Scene& s) {
            if (!localization::Localization::Instance()) {
                auto& l = s.createObject("Localization").addComponent<localization::Localization>();
                l.englishTexts = table({{"hello", "Hello"}, {"night", "Night"}, {"hello", "Shadowed"}});
                l.russianTexts = table({{"hello", "Привет"}, {"night", "Ночь"}});
            }
            for (const auto& key : keys) {
                engine::Object& o = s.createObject("Label_" + key);
                o.addComponent<engine::Text>();
                o.addComponent<localization::TextLocalization>(key);
                o.setActive(labelsActive);
            }
        });
    }
    engine::Text& label(const std::string& key) {
        return *runtime.scene().findByName("Label_" + key)->getComponent<engine::Text>();
    }
    engine::Store& store() { return *store_; }

    LocaleEnvironment locale;
    engine::Runtime runtime{{.seed = 1}};

  private:
    std::shared_ptr<engine::Store> store_;
};

}  // namespace localization_test
