/*
 * Holds the fixed tables that tie keys to controls and turns them into live shortcuts, a listing
 * on the pause panel and a markdown section. attachKeyBindings is the entry for a loaded scene: it
 * picks the table by scene kind, gives each control it finds its shortcuts, then adds the focus
 * navigator and the listing. Both written forms go through linesOf, which folds neighbouring
 * entries, so the order of a table shows in the output. Nothing changeable is kept here between
 * calls; objects in the scene itself mark that the work has been done.
 */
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
// The Unknown in the second slot means "no second key": keyNames and attachKeyBindings pass over
// it, and linesOf tests it to tell which entries may be folded into a range.
constexpr std::array<K, 2> one(K k) {
    return {k, K::Unknown};
}
constexpr std::array<K, 2> two(K a, K b) {
    return {a, b};
}
// Shared by the back and resume entries, so a change here reaches the menu's panels and the pause
// panels together. In the listings such entries with the same caption then fall into one line.
constexpr auto kBack = two(K::Escape, K::Backspace);

// A table entry worked in the given views.
constexpr KeyBinding in(Views views, KeyBinding b) {
    // The entry comes in by value, so this changes a copy and hands it back. That lets the helpers
    // nest at compile time, as unfocused(in(...)) does, each setting its own field and leaving the
    // others.
    b.views = views;
    return b;
}
// An entry the focus frame passes over (a night's play view, where the controller's A jumps).
constexpr KeyBinding unfocused(KeyBinding b) {
    // Reaches the shortcut through attachKeyBindings, which copies the flag onto each key of the
    // control. The keys themselves still get their shortcuts.
    b.focusable = false;
    return b;
}
// An entry without an object whose keys the texts name as those of `control`.
constexpr KeyBinding namedInTexts(std::string_view control, KeyBinding b) {
    // Stored as a view, so the name must outlive the table; a string literal does. It matters just
    // for entries with an empty object, as bindingOf ignores it on the others.
    b.namedInTexts = control;
    return b;
}

// The menu, panel by panel: the main panel, then what its buttons open (each covers
// the main panel, so the panels reuse the number keys and the back keys).
namespace mv = menu_views;
// Letters are reused between panels as well: V starts the village night on the main panel and asks
// for coins in the shop. The views bits state which entries may share a key, but attachKeyBindings
// does not pass them on to the shortcuts. When adding an entry, compare its keys with those whose
// views overlap. The two trailing flags on the links are held (false) and optional (true).
constexpr KeyBinding kMenu[] = {
    in(mv::main, {"NewGameButton", one(K::N), "new game", "новая игра"}),
    in(mv::main, {"ContinueButton", one(K::C), "continue", "продолжить"}),
    in(mv::main, {"CustomNightButton", one(K::K), "custom night", "своя ночь"}),
    in(mv::main, {"ShopButton", one(K::P), "skin shop", "магазин"}),
    in(mv::main, {"SettingsButton", one(K::S), "settings", "настройки"}),
    in(mv::main, {"LinksButton", one(K::L), "links", "ссылки"}),
    in(mv::main, {"VillageNightButton", one(K::V), "village night", "ночь в деревне"}),
    in(mv::main, {"RoomsNightButton", one(K::R), "rooms night", "ночь в комнатах"}),
    in(mv::main, {"BonusNightButton", one(K::B), "bonus night (videos)", "бонусная ночь (видео)"}),
    in(mv::main,
       {"BonusCustomNightButton", one(K::J), "bonus custom night (videos)", "бонусная своя ночь (видео)"}),
    in(mv::main, {"ExitButton", one(K::Q), "quit the game", "выйти из игры"}),
    in(mv::customNight, {"CustomNight1", one(K::Num1), "play that custom night", "играть эту ночь"}),
    in(mv::customNight, {"CustomNight2", one(K::Num2), "play that custom night", "играть эту ночь"}),
    in(mv::customNight, {"CustomNight3", one(K::Num3), "play that custom night", "играть эту ночь"}),
    in(mv::customNight, {"CustomNight4", one(K::Num4), "play that custom night", "играть эту ночь"}),
    in(mv::customNight, {"CustomNight5", one(K::Num5), "play that custom night", "играть эту ночь"}),
    in(mv::customNight, {"CustomNight6", one(K::Num6), "play that custom night", "играть эту ночь"}),
    in(mv::customNight, {"CustomNightBack", kBack, "back", "назад"}),
    in(mv::shop, {"SkinButton0", one(K::Num1), "buy or wear that skin", "купить или надеть скин"}),
    in(mv::shop, {"SkinButton1", one(K::Num2), "buy or wear that skin", "купить или надеть скин"}),
    in(mv::shop, {"SkinButton2", one(K::Num3), "buy or wear that skin", "купить или надеть скин"}),
    in(mv::shop, {"SkinButton3", one(K::Num4), "buy or wear that skin", "купить или надеть скин"}),
    in(mv::shop, {"CoinsVideoButton", one(K::V), "coins for a video", "монеты за видео"}),
    in(mv::shop, {"ShopBack", kBack, "back", "назад"}),
    in(mv::settings, {"Quality0", one(K::Num1), "quality, low to ultra", "качество, от низкого до ультра"}),
    in(mv::settings, {"Quality1", one(K::Num2), "quality, low to ultra", "качество, от низкого до ультра"}),
    in(mv::settings, {"Quality2", one(K::Num3), "quality, low to ultra", "качество, от низкого до ультра"}),
    in(mv::settings, {"Quality3", one(K::Num4), "quality, low to ultra", "качество, от низкого до ультра"}),
    in(mv::settings,
       {"SensitivityLower", one(K::Left), "look sensitivity down", "чувствительность обзора ниже"}),
    in(mv::settings,
       {"SensitivityHigher", one(K::Right), "look sensitivity up", "чувствительность обзора выше"}),
    in(mv::settings, {"EnglishButton", one(K::E), "English", "английский"}),
    in(mv::settings, {"RussianButton", one(K::R), "Russian", "русский"}),
    in(mv::settings, {"CaptionsButton", one(K::T), "captions on or off", "субтитры вкл. или выкл."}),
    in(mv::settings, {"SettingsBack", kBack, "back", "назад"}),
    in(mv::links, {"Link0", one(K::Num1), "open that link", "открыть ссылку", false, true}),
    in(mv::links, {"Link1", one(K::Num2), "open that link", "открыть ссылку", false, true}),
    in(mv::links, {"Link2", one(K::Num3), "open that link", "открыть ссылку", false, true}),
    in(mv::links, {"Link3", one(K::Num4), "open that link", "открыть ссылку", false, true}),
    in(mv::links, {"LinksBack", kBack, "back", "назад"}),
    in(mv::review, {"ReviewRateButton", one(K::Y), "rate the game", "оценить игру"}),
    in(mv::review, {"ReviewLaterButton", kBack, "later", "позже"}),
    in(mv::promotion,
       {"PromotionOpenButton", one(K::O), "open the new game's page", "открыть страницу новой игры"}),
    in(mv::promotion, {"PromotionCloseButton", kBack, "close the popup", "закрыть"}),
};

// The office nights: the room (every direction of the view, the kitchen's included),
// the monitor, the pause panel and the guide. The needs' and power's video buttons
// show over both the room and the monitor. A number key works its camera in the room
// too: it raises the monitor on that camera (office_camera_keys.h).
namespace ov = office_views;
// The bits 1 and 2 joined give 3, so a key used with this mask must be free in both the room and
// the monitor. F, given to the monitor alone, could still be used in the room.
constexpr Views kRoomAndMonitor = ov::room | ov::monitor;
// The camera entries must stay next to each other and in number order. linesOf folds them by their
// shared caption and names just the first and last key, so an entry put between them would split
// the line, and a shuffled order would give a wrong range.
constexpr KeyBinding kOffice[] = {
    in(ov::room, {"LeftDoorControl", one(K::Q), "left door", "левая дверь"}),
    in(ov::room, {"RightDoorControl", one(K::E), "right door", "правая дверь"}),
    in(ov::room, {"LeftLightControl", one(K::A), "left light", "левый свет"}),
    in(ov::room,
       {"RightLightControl", one(K::D), "right light (drives Gena off)", "правый свет (прогоняет Гену)"}),
    in(ov::room, {"HideButton", two(K::LeftShift, K::H), "hide", "спрятаться", true}),
    in(ov::room, {"LookLeftButton", one(K::Left), "turn left", "повернуться влево"}),
    in(ov::room, {"LookRightButton", one(K::Right), "turn right", "повернуться вправо"}),
    in(ov::room, {"CamButton", two(K::Up, K::W), "raise the monitor", "поднять монитор"}),
    in(ov::monitor, {"CloseTVButton", two(K::Down, K::S), "put the monitor down", "опустить монитор"}),
    in(kRoomAndMonitor,
       {"CamButton0", one(K::Num0), "camera (raises the monitor)", "камера (поднимает монитор)"}),
    in(kRoomAndMonitor,
       {"CamButton1", one(K::Num1), "camera (raises the monitor)", "камера (поднимает монитор)"}),
    in(kRoomAndMonitor,
       {"CamButton2", one(K::Num2), "camera (raises the monitor)", "камера (поднимает монитор)"}),
    in(kRoomAndMonitor,
       {"CamButton3", one(K::Num3), "camera (raises the monitor)", "камера (поднимает монитор)"}),
    in(kRoomAndMonitor,
       {"CamButton4", one(K::Num4), "camera (raises the monitor)", "камера (поднимает монитор)"}),
    in(kRoomAndMonitor,
       {"CamButton5", one(K::Num5), "camera (raises the monitor)", "камера (поднимает монитор)"}),
    in(kRoomAndMonitor,
       {"CamButton6", one(K::Num6), "camera (raises the monitor)", "камера (поднимает монитор)"}),
    in(kRoomAndMonitor,
       {"CamButton7", one(K::Num7), "camera (raises the monitor)", "камера (поднимает монитор)"}),
    in(kRoomAndMonitor,
       {"CamButton8", one(K::Num8), "camera (raises the monitor)", "камера (поднимает монитор)"}),
    in(ov::monitor,
       {"MusicBoxButton", one(K::R), "wind the music box (camera 8)", "завести шкатулку (камера 8)", true}),
    in(ov::monitor, {"FeedPieButton", one(K::P), "feed him a pie", "дать пирожок"}),
    in(ov::monitor, {"GiveWaterButton", one(K::F), "give him water", "дать воды"}),
    in(ov::monitor, {"FeedCucumberButton", one(K::U), "feed him the cucumber", "дать огурец"}),
    in(kRoomAndMonitor, {"MuteCallButton", one(K::N), "mute the telephone call", "сбросить звонок"}),
    in(kRoomAndMonitor, {"HungerRewardButton", one(K::F5), "food for a video", "еда за видео"}),
    in(kRoomAndMonitor, {"ThirstRewardButton", one(K::F6), "water for a video", "вода за видео"}),
    in(ov::room, {"PirogButton", one(K::K), "shape pies (kitchen)", "лепить пирожки (кухня)"}),
    in(ov::room, {"StopShapingButton", one(K::B), "bake the batch", "печь"}),
    in(ov::room, {"HandInButton", one(K::G), "hand the pies in", "сдать пирожки"}),
    in(ov::room, {"RubkaButton", one(K::C), "chop wood", "колоть дрова"}),
    in(ov::room, {"StopChoppingButton", one(K::O), "logs into the stove", "дрова в печь"}),
    in(ov::room, {"WaterButton", one(K::T), "draw water", "набрать воды"}),
    in(ov::room, {"StopWaterButton", one(K::X), "stop drawing water", "хватит воды"}),
    in(ov::room, {"CucumberButton", one(K::Y), "take a cucumber", "взять огурец"}),
    in(kRoomAndMonitor, {"RewardPowerButton", one(K::F3), "power for a video", "энергия за видео"}),
    in(ov::room, {"TutorButton", one(K::I), "how to play", "как играть"}),
    in(kRoomAndMonitor, {"PauseButton", one(K::Escape), "pause", "пауза"}),
    in(ov::pause, {"PauseResumeButton", kBack, "resume", "продолжить"}),
    in(ov::pause, {"PauseGuideButton", one(K::I), "how to play", "как играть"}),
    in(ov::pause, {"PauseExitButton", one(K::M), "leave for the menu", "выйти в меню"}),
    in(ov::pause, {"SaveReplayButton", one(K::F9), "save a replay", "сохранить запись"}),
    in(ov::guide, {"GuideCloseButton", two(K::Escape, K::I), "close the guide", "закрыть справку"}),
};

// The village night: play, the raid's mini-game, the toilet, the pause and the end screens
// never show together, so F attacks and taps in both mini-games (the controller's X sends
// F; its A presses the focused control, which on the toilet is the tap button).
namespace vv = village_views;
// F stands in play (1), raid (2) and toilet (32), whose bits do not overlap, so the rule of one
// meaning per view holds. The two pause entries share both key and caption, and so do the two
// end-screen entries; each pair comes out as one line in the listings.
constexpr KeyBinding kVillage[] = {
    unfocused(in(vv::play,
                 {"AttackButton", one(K::F), "attack the guard at the lamp", "ударить охранника у фонаря"})),
    in(vv::raid, {"TapButton", one(K::F), "tap in a house (or click)", "жать в доме (или клик)"}),
    in(vv::toilet,
       {"ToiletTapButton", one(K::F), "tap on the toilet (or click)", "жать на унитазе (или клик)"}),
    unfocused(in(vv::play, {"PauseButton", one(K::Escape), "pause", "пауза"})),
    unfocused(in(vv::raid, {"RaidPauseButton", one(K::Escape), "pause", "пауза"})),
    in(vv::pause, {"PauseResumeButton", kBack, "resume", "продолжить"}),
    in(vv::pause, {"PauseExitButton", one(K::M), "leave for the menu", "выйти в меню"}),
    in(vv::won, {"WinMenuButton", two(K::M, K::Escape), "to the menu", "в меню"}),
    in(vv::lost, {"LoseMenuButton", two(K::M, K::Escape), "to the menu", "в меню"}),
};

// The village hero reads these himself (his input and the desktop turn), so no object
// carries them; the controller's left stick runs, its right stick and bumpers turn.
constexpr KeyBinding kVillageHero[] = {
    {"", two(K::W, K::Up), "run (W A S D, arrows, left stick)", "бежать (W A S D, стрелки, левый стик)"},
    {"", two(K::Q, K::E), "turn (mouse drag, right stick)", "поворот (перетаскивание мышью, правый стик)"},
    {"", one(K::Space), "jump (controller A)", "прыжок (A на геймпаде)"},
};

// Handled by the window loop itself, so no object carries them.
constexpr KeyBinding kWindow[] = {
    {"", one(engine::kFullScreenKey), "full screen", "полный экран"},
    {"", one(engine::kFrameTimeCounterKey), "frame-time counter", "счётчик времени кадра"},
};

// The rooms night: walking the rooms, the door's mini-game (the controls hidden, the
// pause button still up), the pause panel and the end screens. Walking, looking and
// jumping go through the on-screen joystick, the look field and the jump button, Space
// at the door through the tap button (first_person_keys.h), and the key buttons press
// the tap, attack and menu buttons: those lines name no object, so no shortcut doubles them.
namespace rv = rooms_views;
// Space jumps in play (1) and taps at the door (2), which are separate views. The door's row has
// no object, so a lookup for "TapButton" finds it through namedInTexts. The pause entry covers
// both views, which keeps Escape from being given to anything else in either of them.
constexpr KeyBinding kRooms[] = {
    in(rv::play, {"", two(K::W, K::Up), "walk forward (or the left stick)", "идти вперёд (или левый стик)"}),
    in(rv::play, {"", two(K::S, K::Down), "walk back", "идти назад"}),
    in(rv::play, {"", two(K::A, K::Left), "step left", "шаг влево"}),
    in(rv::play, {"", two(K::D, K::Right), "step right", "шаг вправо"}),
    in(rv::play, {"", one(K::Space), "jump", "прыжок"}),
    namedInTexts("TapButton",
                 in(rv::door, {"", two(K::F, K::Space), "tap to ready the pie (at the door; or click)",
                               "жать, готовя пирог (у двери; или клик)"})),
    in(rv::door | rv::ended, {"", one(K::E), "attack through the door; leave an end screen",
                              "атаковать через дверь; выйти с итогов"}),
    unfocused(
        in(rv::play | rv::door, {"PauseButton", one(K::Escape), "pause (the mouse or the right stick looks)",
                                 "пауза (мышь или правый стик — обзор)"})),
    in(rv::pause, {"PauseResumeButton", kBack, "resume", "продолжить"}),
    in(rv::pause, {"PauseExitButton", one(K::M), "leave for the menu", "выйти в меню"}),
};

// Not wrapped in a view, so the entry keeps kEveryView and overlaps whatever is added beside it: a
// new entry here may not use M or Escape.
constexpr KeyBinding kEnding[] = {
    {"EndingMenuButton", two(K::M, K::Escape), "to the menu", "в меню"},
};

// Neighbouring entries with one caption and single keys: "0-8". One key on two buttons
// of different views (the play view's pause and the raid's) is one line.
struct Line {
    // Built by joining names, so the line owns this text. The captions below are views onto the
    // literals in the tables, which live as long as the program.
    std::string keys;
    std::string_view english, russian;
    bool held;
};
std::vector<Line> linesOf(std::span<const KeyBinding> table) {
    std::vector<Line> lines;
    for (std::size_t i = 0; i < table.size();) {
        std::size_t j = i + 1;
        // Grows the group while the caption stays the same, both entries have a single key and the
        // key differs from the one before. The last test stops the village's two pause entries
        // from being joined as a range from Escape to Escape; the second starts its own group and
        // is then dropped as a repeat. Only the English captions are compared, so entries sharing
        // one should share the Russian one too.
        while (j < table.size() && table[j].english == table[i].english && table[j].keys[1] == K::Unknown &&
               table[i].keys[1] == K::Unknown && table[j].keys[0] != table[j - 1].keys[0])
            ++j;
        std::string keys = keyNames(table[i]);
        if (j - i > 1) keys += std::string(j - i > 2 ? "-" : " / ") + keyNames(table[j - 1]);
        // Captions and the held flag come from the first entry of the group, so neighbours with
        // one caption must also agree on whether the key is held.
        Line line{keys, table[i].english, table[i].russian, table[i].held};
        // A caption and keys already listed (the back buttons of every panel) appear once.
        if (std::none_of(lines.begin(), lines.end(),
                         [&](const Line& l) { return l.keys == line.keys && l.english == line.english; }))
            lines.push_back(line);
        // Skips the whole group. As j starts at i + 1, the loop moves on by at least one entry
        // each time.
        i = j;
    }
    return lines;
}

// Writes the listing under the pause panel: a title, a dark backing and three columns of text. The
// lines are composed once, in the language set at the time of the call.
void addListingToPausePanel(engine::Scene& scene, SceneKind kind) {
    engine::Object* panel = scene.findByName("PausePanel");
    // The title doubles as the mark that the listing is already there, so a second call adds no
    // second set of labels. Scenes without a pause panel leave here as well.
    if (!panel || scene.findByName("KeysTitle")) return;
    const localization::Localization* l = localization::Localization::Instance();
    // Without a Localization instance the listing falls back to English.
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
    // Division rounded up, so the last lines are not lost. The village night has ten lines: (10 +
    // 2) / 3 gives 4 to a column, and the third column holds two lines and two blanks.
    const std::size_t perColumn = (lines.size() + kColumns - 1) / kColumns;
    for (int c = 0; c < kColumns; ++c) {
        // Every column as tall as the first, so the three start on one line.
        std::string text;
        // Runs the full column height even past the last line, where a single space stands in for
        // the text. The index is checked against the size before lines is read.
        for (std::size_t i = c * perColumn; i < (c + 1) * perColumn; ++i)
            text += (i == c * perColumn ? "" : "\n") + (i < lines.size() ? lines[i] : std::string(" "));
        // Columns stand 600 units apart and are 580 wide, which leaves 20 between neighbours.
        // Together they span 1780 units, less than the 1840 of the backing; a wider column or a
        // fourth one needs these numbers changed together.
        auto& label = makeLabel(
            scene, *panel, "KeysColumn" + std::to_string(c),
            {.anchor = {0.5f, 0.5f}, .position = {-600.f + 600.f * c, -375.f}, .size = {580.f, 290.f}}, text,
            22.f, {0.82f, 0.8f, 0.75f, 1.f});
        label.align = engine::TextAlign::Left;
    }
}

}  // namespace

// Puts " / " before each name but the first, so an entry with one key gets no separator and one
// with two Unknown keys gives an empty string.
std::string keyNames(const KeyBinding& b) {
    std::string out;
    for (K k : b.keys) {
        if (k == K::Unknown) continue;
        if (!out.empty()) out += " / ";
        out += engine::keyName(k);
    }
    return out;
}

// The spans point at constant tables with static storage, so callers may keep them. There is no
// default label, which lets a compiler that checks switches over enums point out a newly added
// kind. An empty span makes attachKeyBindings return without touching the scene.
std::span<const KeyBinding> keyBindingsFor(SceneKind kind) {
    switch (kind) {
        case SceneKind::Menu:
            return kMenu;
        case SceneKind::OfficeNight:
            return kOffice;
        case SceneKind::Ending:
            return kEnding;
        case SceneKind::RoomsNight:
            return kRooms;
        case SceneKind::VillageNight:
            return kVillage;
        case SceneKind::TestArena:
            break;
    }
    return {};
}

// Kept apart from keyBindingsFor because that table is what attachKeyBindings and bindingOf walk:
// the hero's keys get neither shortcuts nor a lookup by name, but still appear in the listings.
std::span<const KeyBinding> characterKeyBindings(SceneKind kind) {
    if (kind == SceneKind::VillageNight) return kVillageHero;
    return {};
}

// Goes into the markdown; keysListing does not add these keys, so the pause panel does not show
// them.
std::span<const KeyBinding> windowKeyBindings() {
    return kWindow;
}

// Returns the first match, as a pointer into the constant table that the caller must not free. The
// second test serves entries without an object: in the rooms night "TapButton" gives the row with
// F and Space, while in the village the same name matches an object directly. The loop takes
// entries by reference, since the address of a copy would dangle.
const KeyBinding* bindingOf(SceneKind kind, std::string_view object) {
    for (const KeyBinding& b : keyBindingsFor(kind))
        if (b.object == object || (b.object.empty() && !object.empty() && b.namedInTexts == object))
            return &b;
    return nullptr;
}

int attachKeyBindings(engine::Scene& scene, SceneKind kind) {
    const std::span<const KeyBinding> table = keyBindingsFor(kind);
    // The navigator object marks a scene already set up: calling again returns 0 and adds no
    // second shortcut to a control. For that reason the check must come before the loop.
    if (table.empty() || scene.findByName("FocusNavigator")) return 0;
    int attached = 0;
    std::vector<std::string> preferred;
    for (const KeyBinding& b : table) {
        engine::Object* o = scene.findByName(b.object);
        if (!o) continue;
        // Each key becomes a shortcut of its own with the same focus flag. The hide button gets
        // two, for LeftShift and H, yet counts once in the result.
        for (K k : b.keys)
            if (k != K::Unknown) engine::addKeyShortcut(*o, k).focusable = b.focusable;
        // Collected in table order from the controls found, those marked unfocused included. The
        // names are copied into strings because the navigator takes over the list.
        preferred.emplace_back(b.object);
        ++attached;
    }
    // Created even if no control was found, so the check at the top holds for the next call too.
    scene.createObject("FocusNavigator").addComponent<engine::FocusNavigator>().preferred =
        std::move(preferred);
    addListingToPausePanel(scene, kind);
    return attached;
}

// One text line per folded line, the character's own keys first and the scene's table after them.
// In the village the three lines for running, turning and jumping therefore lead the list.
std::vector<std::string> keysListing(SceneKind kind, localization::Language language) {
    const bool russian = language == localization::Language::Russian;
    std::vector<std::string> out;
    std::vector<Line> lines = linesOf(characterKeyBindings(kind));
    // The lines may be moved from because the vector is a temporary that lives until the loop
    // ends. Each table is folded separately, so a repeat is dropped within a table but not between
    // the two.
    for (Line& l : linesOf(keyBindingsFor(kind))) lines.push_back(std::move(l));
    for (const Line& l : lines) {
        // The chosen caption is a string_view, which is turned into a string before it can be
        // appended with +. For the hide button the result ends in "hide (hold)".
        std::string line = l.keys + " — " + std::string(russian ? l.russian : l.english);
        if (l.held) line += russian ? " (удерживать)" : " (hold)";
        out.push_back(std::move(line));
    }
    return out;
}

// Builds the section in English, with one table for each group below and a last one for the
// window's keys. The groups are written in the order they stand in the list; a scene kind without
// a group gets no table.
std::string controlsMarkdown() {
    struct Group {
        const char* title;  // "Office nights" + " (scenes 1, 2, 3)" from the scene table
        const char* oneScene;
        SceneKind kind;
    };
    std::ostringstream md;
    for (const Group& g : {Group{"Main menu", "Main menu", SceneKind::Menu},
                           Group{"Office nights", "Office night", SceneKind::OfficeNight},
                           Group{"Rooms night", "Rooms night", SceneKind::RoomsNight},
                           Group{"Ending", "Ending", SceneKind::Ending},
                           Group{"Village night", "Village night", SceneKind::VillageNight}}) {
        // The scene numbers are read from the scene table, so adding an office night there changes
        // the heading by itself. Several scenes choose the plural title and "(scenes 1, 2, 3)", a
        // single one the other title and "(scene ".
        std::vector<int> indices;
        for (const scenes::SceneEntry& e : scenes::sceneTable())
            if (e.kind == g.kind) indices.push_back(e.index);
        md << "| Keys | " << (indices.size() > 1 ? g.title : g.oneScene)
           << (indices.size() > 1 ? " (scenes " : " (scene ");
        for (std::size_t i = 0; i < indices.size(); ++i) md << (i ? ", " : "") << indices[i];
        md << ") |\n|---|---|\n";
        // No entry of the hero's table sets held, so the hold mark is left out here; an entry that
        // did would need it added, as in the loop below.
        for (const Line& l : linesOf(characterKeyBindings(g.kind)))
            md << "| " << l.keys << " | " << l.english << " |\n";
        // Keys and captions go into the cells unescaped, so a caption must not contain a vertical
        // bar, which would start another cell.
        for (const Line& l : linesOf(keyBindingsFor(g.kind)))
            md << "| " << l.keys << " | " << l.english << (l.held ? " (hold)" : "") << " |\n";
        // The blank line ends the markdown table; without it the next group's heading would be
        // read as one more row.
        md << "\n";
    }
    md << "| Keys | Every scene (the window's own) |\n|---|---|\n";
    for (const Line& l : linesOf(windowKeyBindings())) md << "| " << l.keys << " | " << l.english << " |\n";
    md << "\n";
    return md.str();
}

}  // namespace desktop
