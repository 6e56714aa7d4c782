#include "app/desktop/key_bindings.h"

#include <algorithm>
#include <sstream>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/key_names.h"
#include "engine/platform/focus_navigator.h"
#include "engine/platform/key_shortcut.h"
#include "engine/platform/window_loop.h"
#include "engine/ui/graphic.h"
#include "scenes/shared/ui_builder.h"

namespace desktop {

using scenes::makeImage;
using scenes::makeLabel;

using scenes::SceneKind;

namespace {

using K = engine::Key;
constexpr std::array<K, 2> one(K k) {
    return {k, K::Unknown};
}
constexpr std::array<K, 2> two(K a, K b) {
    return {a, b};
}
constexpr auto kBack = two(K::Escape, K::Backspace);

// The menu, panel by panel: the main panel, then what its buttons open.
constexpr KeyBinding kMenu[] = {
    {"NewGameButton", one(K::N), "new game", "новая игра"},
    {"ContinueButton", one(K::C), "continue", "продолжить"},
    {"CustomNightButton", one(K::K), "custom night", "своя ночь"},
    {"ShopButton", one(K::P), "skin shop", "магазин"},
    {"SettingsButton", one(K::S), "settings", "настройки"},
    {"LinksButton", one(K::L), "links", "ссылки"},
    {"VillageNightButton", one(K::V), "village night", "ночь в деревне"},
    {"RoomsNightButton", one(K::R), "rooms night", "ночь в комнатах"},
    {"BonusNightButton", one(K::B), "bonus night (videos)", "бонусная ночь (видео)"},
    {"BonusCustomNightButton", one(K::J), "bonus custom night (videos)", "бонусная своя ночь (видео)"},
    {"ExitButton", one(K::Q), "quit the game", "выйти из игры"},
    {"CustomNight1", one(K::Num1), "play that custom night", "играть эту ночь"},
    {"CustomNight2", one(K::Num2), "play that custom night", "играть эту ночь"},
    {"CustomNight3", one(K::Num3), "play that custom night", "играть эту ночь"},
    {"CustomNight4", one(K::Num4), "play that custom night", "играть эту ночь"},
    {"CustomNight5", one(K::Num5), "play that custom night", "играть эту ночь"},
    {"CustomNight6", one(K::Num6), "play that custom night", "играть эту ночь"},
    {"CustomNightBack", kBack, "back", "назад"},
    {"SkinButton0", one(K::Num1), "buy or wear that skin", "купить или надеть скин"},
    {"SkinButton1", one(K::Num2), "buy or wear that skin", "купить или надеть скин"},
    {"SkinButton2", one(K::Num3), "buy or wear that skin", "купить или надеть скин"},
    {"SkinButton3", one(K::Num4), "buy or wear that skin", "купить или надеть скин"},
    {"CoinsVideoButton", one(K::V), "coins for a video", "монеты за видео"},
    {"ShopBack", kBack, "back", "назад"},
    {"Quality0", one(K::Num1), "quality, low to ultra", "качество, от низкого до ультра"},
    {"Quality1", one(K::Num2), "quality, low to ultra", "качество, от низкого до ультра"},
    {"Quality2", one(K::Num3), "quality, low to ultra", "качество, от низкого до ультра"},
    {"Quality3", one(K::Num4), "quality, low to ultra", "качество, от низкого до ультра"},
    {"EnglishButton", one(K::E), "English", "английский"},
    {"RussianButton", one(K::R), "Russian", "русский"},
    {"SettingsBack", kBack, "back", "назад"},
    {"Link0", one(K::Num1), "open that link", "открыть ссылку", false, true},
    {"Link1", one(K::Num2), "open that link", "открыть ссылку", false, true},
    {"Link2", one(K::Num3), "open that link", "открыть ссылку", false, true},
    {"Link3", one(K::Num4), "open that link", "открыть ссылку", false, true},
    {"LinksBack", kBack, "back", "назад"},
    {"ReviewRateButton", one(K::Y), "rate the game", "оценить игру"},
    {"ReviewLaterButton", kBack, "later", "позже"},
    {"PromotionOpenButton", one(K::O), "open the new game's page", "открыть страницу новой игры"},
    {"PromotionCloseButton", kBack, "close the popup", "закрыть"},
};

// The office nights: the room, the kitchen, the monitor, the rewards and the pause.
// Keys reused across the room and the monitor belong to controls never shown together.
constexpr KeyBinding kOffice[] = {
    {"LeftDoorControl", one(K::Q), "left door", "левая дверь"},
    {"RightDoorControl", one(K::E), "right door", "правая дверь"},
    {"LeftLightControl", one(K::A), "left light", "левый свет"},
    {"RightLightControl", one(K::D), "right light (drives Gena off)", "правый свет (прогоняет Гену)"},
    {"HideButton", two(K::LeftShift, K::H), "hide", "спрятаться", true},
    {"LookLeftButton", one(K::Left), "turn left", "повернуться влево"},
    {"LookRightButton", one(K::Right), "turn right", "повернуться вправо"},
    {"CamButton", two(K::Up, K::W), "raise the monitor", "поднять монитор"},
    {"CloseTVButton", two(K::Down, K::S), "put the monitor down", "опустить монитор"},
    {"CamButton0", one(K::Num0), "camera", "камера"},
    {"CamButton1", one(K::Num1), "camera", "камера"},
    {"CamButton2", one(K::Num2), "camera", "камера"},
    {"CamButton3", one(K::Num3), "camera", "камера"},
    {"CamButton4", one(K::Num4), "camera", "камера"},
    {"CamButton5", one(K::Num5), "camera", "камера"},
    {"CamButton6", one(K::Num6), "camera", "камера"},
    {"CamButton7", one(K::Num7), "camera", "камера"},
    {"CamButton8", one(K::Num8), "camera", "камера"},
    {"MusicBoxButton", one(K::R), "wind the music box (camera 8)", "завести шкатулку (камера 8)", true},
    {"FeedPieButton", one(K::P), "feed him a pie", "дать пирожок"},
    {"GiveWaterButton", one(K::F), "give him water", "дать воды"},
    {"FeedCucumberButton", one(K::U), "feed him the cucumber", "дать огурец"},
    {"HungerRewardButton", one(K::F5), "food for a video", "еда за видео"},
    {"ThirstRewardButton", one(K::F6), "water for a video", "вода за видео"},
    {"PirogButton", one(K::P), "shape pies (kitchen)", "лепить пирожки (кухня)"},
    {"StopShapingButton", one(K::B), "bake the batch", "печь"},
    {"HandInButton", one(K::G), "hand the pies in", "сдать пирожки"},
    {"RubkaButton", one(K::C), "chop wood", "колоть дрова"},
    {"StopChoppingButton", one(K::O), "logs into the stove", "дрова в печь"},
    {"WaterButton", one(K::F), "draw water", "набрать воды"},
    {"StopWaterButton", one(K::X), "stop drawing water", "хватит воды"},
    {"CucumberButton", one(K::U), "take a cucumber", "взять огурец"},
    {"RewardPowerButton", one(K::F3), "power for a video", "энергия за видео"},
    {"TutorButton", one(K::I), "how to play", "как играть"},
    {"PauseButton", one(K::Escape), "pause", "пауза"},
    {"PauseResumeButton", kBack, "resume", "продолжить"},
    {"PauseExitButton", one(K::M), "leave for the menu", "выйти в меню"},
};

// Handled by the window loop itself, so no object carries them.
constexpr KeyBinding kWindow[] = {
    {"", one(engine::kFullScreenKey), "full screen", "полный экран"},
    {"", one(engine::kFrameTimeCounterKey), "frame-time counter", "счётчик времени кадра"},
};

constexpr KeyBinding kEnding[] = {
    {"EndingMenuButton", two(K::M, K::Escape), "to the menu", "в меню"},
};

std::string keysText(const KeyBinding& b) {
    std::string out;
    for (K k : b.keys) {
        if (k == K::Unknown) continue;
        if (!out.empty()) out += " / ";
        out += engine::keyName(k);
    }
    return out;
}

// Neighbouring entries with one caption and single keys: "0-8".
struct Line {
    std::string keys;
    std::string_view english, russian;
    bool held;
};
std::vector<Line> linesOf(std::span<const KeyBinding> table) {
    std::vector<Line> lines;
    for (std::size_t i = 0; i < table.size();) {
        std::size_t j = i + 1;
        while (j < table.size() && table[j].english == table[i].english && table[j].keys[1] == K::Unknown &&
               table[i].keys[1] == K::Unknown)
            ++j;
        std::string keys = keysText(table[i]);
        if (j - i > 1) keys += std::string(j - i > 2 ? "-" : " / ") + keysText(table[j - 1]);
        Line line{keys, table[i].english, table[i].russian, table[i].held};
        // A caption and keys already listed (the back buttons of every panel) appear once.
        if (std::none_of(lines.begin(), lines.end(),
                         [&](const Line& l) { return l.keys == line.keys && l.english == line.english; }))
            lines.push_back(line);
        i = j;
    }
    return lines;
}

void addListingToPausePanel(engine::Scene& scene, SceneKind kind) {
    engine::Object* panel = scene.findByName("PausePanel");
    if (!panel || scene.findByName("KeysTitle")) return;
    const localization::Localization* l = localization::Localization::Instance();
    const auto language = l ? l->language() : localization::Language::English;
    const bool russian = language == localization::Language::Russian;
    makeLabel(scene, *panel, "KeysTitle",
              {.anchor = {0.5f, 0.5f}, .position = {0.f, -200.f}, .size = {900.f, 56.f}},
              russian ? "Клавиши" : "Keys", 36.f, {0.8f, 0.1f, 0.08f, 1.f});
    // A darker backing: the office's own labels stay visible through the panel's shade.
    makeImage(scene, *panel, "KeysBacking",
              {.anchor = {0.5f, 0.5f}, .position = {0.f, -375.f}, .size = {1840.f, 310.f}},
              {0.f, 0.f, 0.f, 0.75f})
        .getComponent<engine::Image>()
        ->raycastTarget = false;
    const std::vector<std::string> lines = keysListing(kind, language);
    constexpr int kColumns = 3;
    const std::size_t perColumn = (lines.size() + kColumns - 1) / kColumns;
    for (int c = 0; c < kColumns; ++c) {
        // Every column as tall as the first, so the three start on one line.
        std::string text;
        for (std::size_t i = c * perColumn; i < (c + 1) * perColumn; ++i)
            text += (i == c * perColumn ? "" : "\n") + (i < lines.size() ? lines[i] : std::string(" "));
        auto& label = makeLabel(
            scene, *panel, "KeysColumn" + std::to_string(c),
            {.anchor = {0.5f, 0.5f}, .position = {-600.f + 600.f * c, -375.f}, .size = {580.f, 290.f}}, text,
            22.f, {0.82f, 0.8f, 0.75f, 1.f});
        label.align = engine::TextAlign::Left;
    }
}

}  // namespace

std::span<const KeyBinding> keyBindingsFor(SceneKind kind) {
    switch (kind) {
        case SceneKind::Menu:
            return kMenu;
        case SceneKind::OfficeNight:
            return kOffice;
        case SceneKind::Ending:
            return kEnding;
        case SceneKind::VillageNight:
        case SceneKind::TestArena:
            break;
    }
    return {};
}

std::span<const KeyBinding> windowKeyBindings() {
    return kWindow;
}

int attachKeyBindings(engine::Scene& scene, SceneKind kind) {
    const std::span<const KeyBinding> table = keyBindingsFor(kind);
    if (table.empty() || scene.findByName("FocusNavigator")) return 0;
    int attached = 0;
    std::vector<std::string> preferred;
    for (const KeyBinding& b : table) {
        engine::Object* o = scene.findByName(b.object);
        if (!o) continue;
        for (K k : b.keys)
            if (k != K::Unknown) engine::addKeyShortcut(*o, k);
        preferred.emplace_back(b.object);
        ++attached;
    }
    scene.createObject("FocusNavigator").addComponent<engine::FocusNavigator>().preferred =
        std::move(preferred);
    addListingToPausePanel(scene, kind);
    return attached;
}

std::vector<std::string> keysListing(SceneKind kind, localization::Language language) {
    const bool russian = language == localization::Language::Russian;
    std::vector<std::string> out;
    for (const Line& l : linesOf(keyBindingsFor(kind))) {
        std::string line = l.keys + " — " + std::string(russian ? l.russian : l.english);
        if (l.held) line += russian ? " (удерживать)" : " (hold)";
        out.push_back(std::move(line));
    }
    return out;
}

std::string controlsMarkdown() {
    struct Group {
        const char* title;  // "Office nights" + " (scenes 1, 2, 3)" from the scene table
        const char* oneScene;
        SceneKind kind;
    };
    std::ostringstream md;
    for (const Group& g : {Group{"Main menu", "Main menu", SceneKind::Menu},
                           Group{"Office nights", "Office night", SceneKind::OfficeNight},
                           Group{"Ending", "Ending", SceneKind::Ending}}) {
        std::vector<int> indices;
        for (const scenes::SceneEntry& e : scenes::sceneTable())
            if (e.kind == g.kind) indices.push_back(e.index);
        md << "| Keys | " << (indices.size() > 1 ? g.title : g.oneScene)
           << (indices.size() > 1 ? " (scenes " : " (scene ");
        for (std::size_t i = 0; i < indices.size(); ++i) md << (i ? ", " : "") << indices[i];
        md << ") |\n|---|---|\n";
        for (const Line& l : linesOf(keyBindingsFor(g.kind)))
            md << "| " << l.keys << " | " << l.english << (l.held ? " (hold)" : "") << " |\n";
        md << "\n";
    }
    md << "| Keys | Every scene (the window's own) |\n|---|---|\n";
    for (const Line& l : linesOf(windowKeyBindings())) md << "| " << l.keys << " | " << l.english << " |\n";
    md << "\n";
    return md.str();
}

}  // namespace desktop
