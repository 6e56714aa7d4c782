#include "engine/audio/clip_catalog.h"

#include <unordered_map>

#include "engine/audio/clip_files.h"
#include "engine/audio/clip_names.h"

namespace engine {
namespace {
using namespace clips;
constexpr ClipInfo kCatalog[] = {
    {ambientDrone, 8.f, true},
    {rain, 9.f, true},
    {wind, 11.f, true},
    {lightBuzz, 2.f, true},
    {tvStatic, 3.f, true},
    {stoveCrackle, 4.f, true},
    {breathing, 4.f, true},
    {heartbeat, 1.f, true},
    {musicBox, 7.2f, true},
    {phoneRing, 4.f, true},
    {doorSlam, 1.5f, false},
    {doorCreak, 1.6f, false},
    {lightSwitch, 0.15f, false},
    {cameraSwitch, 0.3f, false},
    {phoneMessage, 3.f, false},
    {powerDown, 2.f, false},
    {chime, 3.f, false},
    {stepWood, 0.35f, false},
    {stepGrass, 0.35f, false},
    {stepStone, 0.3f, false},
    {growl, 1.8f, false},
    {scream, 1.5f, false},
    {jumpscare, 1.6f, false},
    {eat, 0.8f, false},
    {drink, 1.f, false},
    {vomit, 1.6f, false},
    {chopWood, 0.7f, false},
    {waterPour, 2.f, false},
    {refusal, 0.4f, false},
    {coin, 0.5f, false},
    {uiClick, 0.06f, false},
    {pieSplat, 0.5f, false},
    {teaSplash, 0.7f, false},
    {cucumberThud, 0.9f, false},
    {fartShort, 0.45f, false},
    {fartLong, 0.8f, false},
    {heroGrumble, 1.6f, false},
    {heroGroan, 1.3f, false},
    {heroMutter, 1.4f, false},
    {turretBeep, 0.18f, false},
    {turretThrow, 0.35f, false},
    {menuMusic, 20.f, true},
    {gameOverSting, 3.5f, false},
    // The menu's line and the beds: loops of lengths that share no short period with the
    // loops they play over (menu 20 and 28 s; drone 8, rain 9, wind 11, insects 7, room 13 s).
    {menuMusicLine, 28.f, true},
    {crickets, 7.f, true},
    {roomTone, 13.f, true},
    {knock, 0.9f, false},
    {heavySteps, 2.5f, false},
    {glassTap, 1.5f, false},
    {musicBoxWarning, 2.3f, false},
    {dogBark, 2.6f, false},
    {woodCreak, 1.4f, false},
};
}  // namespace

std::span<const ClipInfo> clipCatalog() {
    return kCatalog;
}

const ClipInfo* findClipInfo(std::string_view name) {
    // The headless backend asks for every playing source every frame: look up by hash.
    static const std::unordered_map<std::string_view, const ClipInfo*> byName = [] {
        std::unordered_map<std::string_view, const ClipInfo*> m;
        for (const ClipInfo& info : kCatalog) m.emplace(info.name, &info);
        return m;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? findFileClipInfo(name) : it->second;
}

}  // namespace engine
