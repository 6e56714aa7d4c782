// The cue captions' one table: every cue's caption text and side in both languages, the
// direction of a cue placed by where it is heard, and the slots a caption goes to and
// leaves after its few seconds.
#include "localization/cue_captions.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "localization/localization.h"
#include "tests/localization/localization_fixture.h"

using localization::Cue;
using localization::CuePlace;
using localization::CueSide;
using localization::Localization;
using localization_test::LocalizationFixture;

namespace {

// Checks the captions that stand in for sound cues, from wording to screen slot. Each Row holds a
// cue's expected side and its text in both languages, and the table test compares these with what
// the localization code returns as the language is switched. The direction test gives placeOf
// points around a turned listener, and the last test drives a CueCaptions component frame by
// frame. Tests that read wording first load a scene with a Localization in it.
struct Row {
    Cue cue;
    CueSide side;
    const char* english;
    const char* russian;
};
// ByPlace cues are written here placed on the right.
constexpr Row kTable[] = {
    {Cue::StepsNearer, CueSide::Centre, "[heavy steps — nearer the doors]", "[тяжёлые шаги — ближе]"},
    {Cue::StepsFarther, CueSide::Centre, "[heavy steps — farther off]", "[тяжёлые шаги — дальше]"},
    {Cue::KnockLeft, CueSide::Left, "[knock — left door]", "[стук — левая дверь]"},
    {Cue::KnockRight, CueSide::Right, "[knock — right door]", "[стук — правая дверь]"},
    {Cue::BreathLeft, CueSide::Left, "[breathing — left door]", "[дыхание — левая дверь]"},
    {Cue::BreathRight, CueSide::Right, "[breathing — right door]", "[дыхание — правая дверь]"},
    {Cue::MusicBoxSlowing, CueSide::Centre, "[the music box is slowing]", "[шкатулка замедляется]"},
    {Cue::MusicBoxRunningOut, CueSide::Centre, "[the music box is about to stop]",
     "[шкатулка вот-вот остановится]"},
    {Cue::GenaAtWindow, CueSide::Centre, "[tapping — the window]", "[стук — в окно]"},
    {Cue::GenaAtHouseWindow, CueSide::ByPlace, "[growling at a window — right]", "[рычание у окна — справа]"},
    {Cue::GuardRunsToLamp, CueSide::ByPlace, "[running steps — right]", "[бегущие шаги — справа]"},
    {Cue::TurretWarning, CueSide::ByPlace, "[a turret beeps — right]", "[турель пищит — справа]"},
    {Cue::BreathBehindDoor, CueSide::Centre, "[breathing — behind the door]", "[дыхание — за дверью]"},
};

// The scene takes its texts from what Localization::ensure sets up, not from the small tables that
// the fixture's registerLabelScene would put in.
void loadShippedTexts(LocalizationFixture& f) {
    f.runtime.registerScene(0, "Shipped", [](engine::Scene& s) { Localization::ensure(s); });
    f.runtime.loadSceneNow(0);
}

TEST(CueCaptions, EveryCueHasItsTextAndSideInBothLanguages) {
    LocalizationFixture f;
    loadShippedTexts(f);
    ASSERT_EQ(localization::cueCaptions().size(), std::size(kTable)) << "a cue without a row here";
    for (const Row& row : kTable) {
        SCOPED_TRACE(localization::cueCaption(row.cue).key);
        EXPECT_EQ(localization::cueCaption(row.cue).cue, row.cue) << "the table is in the enum's order";
        EXPECT_EQ(localization::cueCaption(row.cue).side, row.side);
        Localization::OnEnglishButtonClick();
        // Right goes to every cue but matters only for the ByPlace rows: they come out ending in
        // "right" or "справа", while a cue with a fixed side keeps its wording.
        EXPECT_EQ(localization::cueText(row.cue, CuePlace::Right), row.english);
        Localization::OnRussianButtonClick();
        EXPECT_EQ(localization::cueText(row.cue, CuePlace::Right), row.russian);
    }
    // The click handlers are static and take effect at once, so no frame has to run between a
    // switch and the next read.
    Localization::OnRussianButtonClick();
    EXPECT_EQ(localization::cueText(Cue::TurretWarning, CuePlace::Left), "[турель пищит — слева]");
    EXPECT_EQ(localization::cueText(Cue::TurretWarning, CuePlace::Behind), "[турель пищит — сзади]");
    Localization::OnEnglishButtonClick();
    EXPECT_EQ(localization::cueText(Cue::TurretWarning, CuePlace::Ahead), "[a turret beeps — ahead]");
}

TEST(CueCaptions, ASoundIsLeftOrRightBeyondTwentyDegreesElseAheadOrBehind) {
    engine::Runtime runtime;
    engine::Object& ears = runtime.scene().createObject("Ears");
    ears.transform().setPosition({10.f, 1.f, 0.f});
    ears.transform().setEulerAngles({0.f, 90.f, 0.f});  // facing +X: +Z is on the left
    auto& listener = ears.addComponent<engine::AudioListener>();
    struct Case {
        glm::vec3 at;
        CuePlace place;
    };
    // From ears at x = 10 facing +X, the point (20, 0, 3) is 10 ahead and 3 to the left, about
    // 16.7 degrees, so still Ahead; (20, 0, 4) is about 21.8 degrees, so Left. The first point is
    // 4 above the ears and still counts as Ahead.
    for (const Case& c : {Case{{20.f, 5.f, 0.f}, CuePlace::Ahead}, Case{{0.f, 0.f, 0.f}, CuePlace::Behind},
                          Case{{10.f, 0.f, 5.f}, CuePlace::Left}, Case{{10.f, 0.f, -5.f}, CuePlace::Right},
                          Case{{20.f, 0.f, 3.f}, CuePlace::Ahead}, Case{{20.f, 0.f, 4.f}, CuePlace::Left}})
        EXPECT_EQ(localization::placeOf(c.at, &listener), c.place) << c.at.x << " " << c.at.z;
    // With no listener there is no direction to measure, and the answer falls back to Ahead.
    EXPECT_EQ(localization::placeOf({0.f, 0.f, 5.f}, nullptr), CuePlace::Ahead);
}

TEST(CueCaptions, ACaptionShowsInItsSlotOnlyWhileOnAndGoesAfterItsSeconds) {
    LocalizationFixture f;
    loadShippedTexts(f);
    engine::Scene& s = f.runtime.scene();
    auto& captions = s.createObject("Captions").addComponent<localization::CueCaptions>();
    for (auto [slot, name] :
         {std::pair{&captions.left, "L"}, {&captions.right, "R"}, {&captions.centre, "C"}}) {
        engine::Object& box = s.createObject(name);
        slot->box = box;
        slot->label = box.addComponent<engine::Text>();
    }
    f.runtime.frame(0.1f);
    captions.show(Cue::KnockLeft);
    EXPECT_EQ(captions.shownText(CueSide::Left), "") << "off by default";
    captions.setCaptionsOn(true);
    captions.show(Cue::KnockLeft);
    // A cue heard from behind is neither left nor right, so it goes to the centre slot and leaves
    // the right one empty.
    captions.show(Cue::GuardRunsToLamp, CuePlace::Behind);
    EXPECT_EQ(captions.shownText(CueSide::Left), "[knock — left door]");
    EXPECT_EQ(captions.shownText(CueSide::Centre), "[running steps — behind]");
    EXPECT_EQ(captions.shownText(CueSide::Right), "");
    // Stops about two frames short of the hold, and the three frames below go about one past it. A
    // hold of 4 seconds would give 38 frames, 3.8 seconds, then 41 frames, 4.1 seconds. The margin
    // absorbs rounding in the division and in the summed frame times.
    f.runtime.run(static_cast<int>(captions.holdSeconds / 0.1f) - 2, 0.1f);
    EXPECT_NE(captions.shownText(CueSide::Left), "");
    f.runtime.run(3, 0.1f);
    EXPECT_EQ(captions.shownText(CueSide::Left), "");
    EXPECT_FALSE(s.findByName("L")->activeSelf());
}

}  // namespace
