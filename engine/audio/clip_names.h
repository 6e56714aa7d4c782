// The names of every clip the game plays, one constant per clip, with what it sounds
// like. Scene builders and components use these constants, never string literals, so
// a typo is a compile error. Every clip is synthesized in code (clip_library.h);
// lengths and whether a clip loops seamlessly are in clip_catalog.h.
#pragma once

namespace engine::clips {

// clang-format off
// Ambience (seamless loops)
inline constexpr const char* ambientDrone = "ambient_drone";  // low detuned drone with a slow beating swell
inline constexpr const char* rain = "rain";                    // steady rain with scattered heavier drops
inline constexpr const char* wind = "wind";                    // gusting wind, whistling in the gaps
inline constexpr const char* lightBuzz = "light_buzz";         // mains hum of a failing fluorescent tube
inline constexpr const char* tvStatic = "tv_static";           // hiss of a detuned television
inline constexpr const char* stoveCrackle = "stove_crackle";   // wood fire in a stove: low roar and pops
inline constexpr const char* breathing = "breathing";          // slow heavy breaths, in and out
inline constexpr const char* heartbeat = "heartbeat";          // a tense heartbeat, lub-dub once a second
inline constexpr const char* musicBox = "music_box";           // a slightly detuned music-box melody
inline constexpr const char* phoneRing = "phone_ring";         // old telephone bell: two seconds ringing, two silent
inline constexpr const char* crickets = "crickets";            // night insects: five crickets chirping at their own paces
inline constexpr const char* roomTone = "room_tone";           // a closed room's air: low rumble, faint hiss, 50 Hz wiring hum

// Doors, lights, machines
inline constexpr const char* doorSlam = "door_slam";          // heavy door slammed shut, with room echo
inline constexpr const char* doorCreak = "door_creak";        // slow hinge creak of a door opening
inline constexpr const char* lightSwitch = "light_switch";    // a wall switch clicking
inline constexpr const char* cameraSwitch = "camera_switch";  // camera feed change: relay click and static burst
inline constexpr const char* phoneMessage = "phone_message";  // muffled voice-like murmur from a receiver
inline constexpr const char* powerDown = "power_down";        // electrics dying: falling hum, clunk
inline constexpr const char* chime = "chime";                 // a clock bell striking, the end of the night
inline constexpr const char* knock = "knock";                 // three knuckle raps on a panelled door
inline constexpr const char* glassTap = "glass_tap";          // a fingernail tapping a window pane, then drawn across it
inline constexpr const char* musicBoxWarning = "music_box_warning";  // the lullaby's last notes slowing and going flat, a ratchet's catch
inline constexpr const char* woodCreak = "wood_creak";        // timbers of a house settling in the cold

// Footsteps
inline constexpr const char* stepWood = "step_wood";    // a footstep on hollow wooden boards
inline constexpr const char* stepGrass = "step_grass";  // a footstep in grass
inline constexpr const char* stepStone = "step_stone";  // a footstep on stone
inline constexpr const char* heavySteps = "heavy_steps";  // four slow heavy steps on old boards, two creaking

// Creatures and scares
inline constexpr const char* growl = "growl";          // a low, rough creature growl
inline constexpr const char* dogBark = "dog_bark";     // a dog barking far off across the fields, echoed by the houses
inline constexpr const char* scream = "scream";        // a shrill inhuman scream
inline constexpr const char* jumpscare = "jumpscare";  // jumpscare sting: dissonant stab with a noise blast

// Player actions
inline constexpr const char* eat = "eat";                 // chewing bites
inline constexpr const char* drink = "drink";             // gulps of liquid
inline constexpr const char* vomit = "vomit";             // retching and splatter
inline constexpr const char* chopWood = "chop_wood";      // an axe striking wood
inline constexpr const char* waterPour = "water_pour";    // water poured into a vessel, rising in pitch

// Interface
inline constexpr const char* refusal = "refusal";  // two low beeps: not allowed
inline constexpr const char* coin = "coin";        // bright two-note coin pickup
inline constexpr const char* uiClick = "ui_click"; // short soft button click

// Music
inline constexpr const char* menuMusic = "menu_music";           // the menu's 20 s loop: a dark pad and a slow pulse
inline constexpr const char* menuMusicLine = "menu_music_line";  // the music-box line over it, a loop of 28 s
inline constexpr const char* gameOverSting = "game_over_sting";  // a low cluster struck hard after a falling whoosh, a long tail

// Food hazards
inline constexpr const char* pieSplat = "pie_splat";             // a pie bursting on the hero: a soft thud and a wet squelch
inline constexpr const char* teaSplash = "tea_splash";           // a china cup clinking on the hero, its tea splashing and dripping
inline constexpr const char* cucumberThud = "cucumber_thud";     // a hard cucumber knocking on the hero, then a belly gurgle
inline constexpr const char* fartShort = "fart_short";           // a short buzzing fart
inline constexpr const char* fartLong = "fart_long";             // a longer, lower, sagging fart
inline constexpr const char* heroGrumble = "hero_grumble";       // the hero grumbling to himself, falling tone
inline constexpr const char* heroGroan = "hero_groan";           // the hero's long tired groan
inline constexpr const char* heroMutter = "hero_mutter";         // the hero muttering quickly, rising tone
inline constexpr const char* turretBeep = "turret_beep";         // a small speaker's warning beep
inline constexpr const char* turretThrow = "turret_throw";       // a pneumatic puff and servo whirr: food launched
// clang-format on

}  // namespace engine::clips
