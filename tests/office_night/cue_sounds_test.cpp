// The office's sounds that tell where a danger is: each plays from its side of the stereo
// field, and while captions are on its caption shows in that side's slot on the very frame
// its sound starts, in the game's language; a night played with captions on does so for
// every cue it reaches. With captions off the sounds play and nothing shows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "localization/cue_captions.h"
#include "localization/localization.h"
#include "office_night/door_manager.h"
#include "office_night/hide_control.h"
#include "tests/office_night/office_fixture.h"

using localization::Cue;
using localization::CueSide;
using office_test::OfficeNight;

namespace {

localization::CueCaptions& captionsOf(OfficeNight& night) {
    return night.get<localization::CueCaptions>("CueCaptions");
}

void captionsOnIn(OfficeNight& night, localization::Language language) {
    meta::saved::setCaptionsOn(night.store(), true);
    night.runtime.frame(0.f);  // everything started, the stored setting read
    localization::Localization::Instance()->setLanguage(language);
}

// The frame a clip starts on an object (a one-shot or a play), from `since`; -1 when it never does.
std::int64_t startFrame(OfficeNight& night, const char* clip, const std::string& object, std::int64_t since) {
    for (const auto& e : engine::AudioBackend::of(night.runtime).events())
        if ((e.kind == engine::AudioEvent::Kind::OneShot || e.kind == engine::AudioEvent::Kind::Play) &&
            e.clip == clip && e.object == object && e.frame >= since)
            return e.frame;
    return -1;
}

struct Case {
    const char* name;
    std::function<void(OfficeNight&)> cause;
    const char* clip;
    Cue cue;
    const char* source;  // the cue's sound source, by object
    float pan;           // its side in the stereo field: below 0 left, above 0 right
    CueSide slot;
    const char* english;
    const char* russian;
};

office::CCTV& monitor() {
    return *office::CCTV::instance;
}

// The roaming enemy arrives at the doors; which door is the night's draw, so the case that
// wants a door runs the seeds until one gives it.
std::function<void(OfficeNight&)> arriveAt(int door) {
    return [door](OfficeNight& night) {
        for (int tries = 0; tries < 64; ++tries) {
            monitor().GromdalPosition(office_test::kCameras);
            if (monitor().gromdalDoorIndex == door) break;
            monitor().GromdalPosition(2);
            night.runtime.frame(OfficeNight::kDt);
        }
    };
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"steps_nearer", [](OfficeNight&) { monitor().GromdalPosition(4); }, engine::clips::heavySteps,
         Cue::StepsNearer, "CueSteps", 0.f, CueSide::Centre, "[heavy steps — nearer the doors]",
         "[тяжёлые шаги — ближе]"},
        {"steps_farther",
         [](OfficeNight& night) {
             monitor().GromdalPosition(5);
             night.runtime.frame(OfficeNight::kDt);
             engine::AudioBackend::of(night.runtime).clearEvents();
             monitor().GromdalPosition(3);
         },
         engine::clips::heavySteps, Cue::StepsFarther, "CueSteps", 0.f, CueSide::Centre,
         "[heavy steps — farther off]", "[тяжёлые шаги — дальше]"},
        {"knock_left", arriveAt(0), engine::clips::knock, Cue::KnockLeft, "CueLeftDoor", -1.f, CueSide::Left,
         "[knock — left door]", "[стук — левая дверь]"},
        {"knock_right", arriveAt(1), engine::clips::knock, Cue::KnockRight, "CueRightDoor", 1.f,
         CueSide::Right, "[knock — right door]", "[стук — правая дверь]"},
        {"breath_left",
         [](OfficeNight& night) {
             arriveAt(0)(night);
             monitor().gromdalWaiting = true;
             night.runtime.frame(OfficeNight::kDt);
             engine::AudioBackend::of(night.runtime).clearEvents();
         },
         engine::clips::breathing, Cue::BreathLeft, "CueLeftDoor", -1.f, CueSide::Left,
         "[breathing — left door]", "[дыхание — левая дверь]"},
        {"music_box_slowing",
         [](OfficeNight&) { office::TimerShkatulka::instance->timerImage->setFillAmount(0.15f); },
         engine::clips::musicBoxWarning, Cue::MusicBoxSlowing, "CueMusicBox", 0.f, CueSide::Centre,
         "[the music box is slowing]", "[шкатулка замедляется]"},
        {"music_box_running_out",
         [](OfficeNight&) { office::TimerShkatulka::instance->timerImage->setFillAmount(0.05f); },
         engine::clips::musicBoxWarning, Cue::MusicBoxRunningOut, "CueMusicBox", 0.f, CueSide::Centre,
         "[the music box is about to stop]", "[шкатулка вот-вот остановится]"},
        {"gena_at_window",
         [](OfficeNight& night) {
             night.object("Window")->setActive(true);
             night.object("Gena")->setActive(true);
         },
         engine::clips::glassTap, Cue::GenaAtWindow, "CueWindow", 0.f, CueSide::Centre,
         "[tapping — the window]", "[стук — в окно]"},
    };
    return all;
}

TEST(OfficeCues, EachSoundsFromItsSideWithItsCaptionOnItsFrameInBothLanguages) {
    for (const auto& [language, russian] :
         {std::pair{localization::Language::English, false}, {localization::Language::Russian, true}})
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(c.name) + (russian ? " ru" : " en"));
            OfficeNight night(2);
            captionsOnIn(night, language);
            night.holdOffThreats();
            const std::string expected = russian ? c.russian : c.english;
            EXPECT_EQ(localization::cueText(c.cue), expected);
            EXPECT_EQ(localization::cueCaption(c.cue).side, c.slot);
            const auto& source = night.get<engine::AudioSource>(c.source);
            EXPECT_EQ(source.spatialBlend, 0.f) << "panned, not positioned: the same through a camera's ears";
            EXPECT_EQ(source.stereoPan < 0.f, c.pan < 0.f);
            EXPECT_EQ(source.stereoPan > 0.f, c.pan > 0.f);

            const std::int64_t from = night.runtime.time().frameCount();
            c.cause(night);
            std::int64_t at = -1;
            for (int f = 0; f < 240 && at < 0; ++f) {
                night.runtime.frame(OfficeNight::kDt);
                at = startFrame(night, c.clip, c.source, from);
                if (at >= 0)
                    EXPECT_EQ(captionsOf(night).shownText(c.slot), expected) << "on the frame it starts";
            }
            EXPECT_GE(at, 0) << "the cue never sounded";
            // The caption goes after its few seconds.
            night.runSeconds(captionsOf(night).holdSeconds + 0.1);
            EXPECT_EQ(captionsOf(night).shownText(c.slot), "");
        }
}

TEST(OfficeCues, WithCaptionsOffTheSoundsPlayAndNothingShows) {
    OfficeNight night(2);
    night.holdOffThreats();
    night.runtime.frame(0.f);
    monitor().GromdalPosition(office_test::kCameras);
    night.runSeconds(0.1);
    EXPECT_EQ(night.plays(engine::clips::knock), 1);
    for (CueSide side : {CueSide::Left, CueSide::Right, CueSide::Centre})
        EXPECT_EQ(captionsOf(night).shownText(side), "");
}

TEST(OfficeCues, TheMusicBoxTuneSlowsAsItRunsDown) {
    OfficeNight night(1);
    night.holdOffThreats();
    auto& tune = night.get<engine::AudioSource>("MusicBox");
    auto& timer = *office::TimerShkatulka::instance->timerImage;
    float last = 2.f;
    for (float fill : {1.f, 0.5f, 0.3f, 0.1f, 0.01f}) {
        timer.setFillAmount(fill);
        night.runtime.frame(OfficeNight::kDt);
        EXPECT_LE(tune.pitch, last) << fill;
        last = tune.pitch;
    }
    EXPECT_FLOAT_EQ(night.get<engine::AudioSource>("MusicBox").pitch, last);
    EXPECT_LT(last, 0.75f);
    timer.setFillAmount(0.9f);
    night.runtime.frame(OfficeNight::kDt);
    EXPECT_FLOAT_EQ(tune.pitch, 1.f) << "wound again, it plays at its own speed";
}

// A night left to itself with captions on, in both languages: the enemy walks, knocks and
// waits, Gena comes, the music box runs low, until a death ends it. Every cue sound it
// plays has its caption in its slot on the frame it starts.
TEST(OfficeCues, ANightPlayedWithCaptionsOnShowsEachCaptionAtItsCuesFrame) {
    struct Expect {
        std::set<Cue> cues;
        CueSide slot;
    };
    const std::map<std::pair<std::string, std::string>, Expect> bySound = {
        {{"CueSteps", engine::clips::heavySteps}, {{Cue::StepsNearer, Cue::StepsFarther}, CueSide::Centre}},
        {{"CueLeftDoor", engine::clips::knock}, {{Cue::KnockLeft}, CueSide::Left}},
        {{"CueRightDoor", engine::clips::knock}, {{Cue::KnockRight}, CueSide::Right}},
        {{"CueLeftDoor", engine::clips::breathing}, {{Cue::BreathLeft}, CueSide::Left}},
        {{"CueRightDoor", engine::clips::breathing}, {{Cue::BreathRight}, CueSide::Right}},
        {{"CueWindow", engine::clips::glassTap}, {{Cue::GenaAtWindow}, CueSide::Centre}},
        {{"CueMusicBox", engine::clips::musicBoxWarning},
         {{Cue::MusicBoxSlowing, Cue::MusicBoxRunningOut}, CueSide::Centre}},
    };
    for (auto language : {localization::Language::English, localization::Language::Russian}) {
        OfficeNight night(2, {}, 1, 11);
        captionsOnIn(night, language);
        std::set<std::string> heard;
        auto& hide = night.get<office::HideControl>("HideButton");
        bool hiding = false;
        auto& rightLight = night.get<office::DoorManager>("RightLightButton");
        ASSERT_TRUE(captionsOf(night).captionsOn());
        std::size_t seen = engine::AudioBackend::of(night.runtime).events().size();
        for (int f = 0; f < 200 * 60 && night.inOffice(); ++f) {
            night.runtime.frame(OfficeNight::kDt);
            // The right light on Gena while she is at the window, as often as its lock allows.
            if (f % 45 == 0 && night.visible("Gena")) rightLight.pointerDown();
            // Hiding whenever he waits at the doors, so the night goes on past his visits.
            if (const auto* m = office::CCTV::instance; m && m->gromdalWaiting != hiding) {
                hiding = m->gromdalWaiting;
                if (hiding)
                    hide.press();
                else
                    hide.release();
            }
            const auto& events = engine::AudioBackend::of(night.runtime).events();
            for (; seen < events.size(); ++seen) {
                const auto& e = events[seen];
                if (e.kind != engine::AudioEvent::Kind::OneShot && e.kind != engine::AudioEvent::Kind::Play)
                    continue;
                const auto it = bySound.find({e.object, e.clip});
                if (it == bySound.end()) continue;
                heard.insert(e.object + "/" + e.clip);
                const std::string shown = captionsOf(night).shownText(it->second.slot);
                bool matches = false;
                for (Cue cue : it->second.cues) matches = matches || shown == localization::cueText(cue);
                EXPECT_TRUE(matches) << e.object << " played " << e.clip << " at frame " << e.frame
                                     << " under \"" << shown << "\"";
            }
        }
        EXPECT_TRUE(heard.count("CueSteps/heavy_steps")) << "the enemy walked";
        EXPECT_TRUE(heard.count("CueLeftDoor/knock") || heard.count("CueRightDoor/knock"))
            << "and came to a door";
        EXPECT_TRUE(heard.count("CueWindow/glass_tap")) << "Gena came";
        EXPECT_TRUE(heard.count("CueMusicBox/music_box_warning")) << "the music box ran low";
    }
}

}  // namespace
