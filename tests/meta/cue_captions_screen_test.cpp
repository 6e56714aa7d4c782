// The office's cue captions as a player meets them in a window, in both languages, at a
// desktop's 1280x720 and a phone's 915x412 held sideways: with the longest caption of each
// slot up at once, in the room, on the monitor and at the music box, every caption fits its
// box and none sits on a control or another label.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/canvas.h"
#include "localization/cue_captions.h"
#include "localization/localization.h"
#include "office_night/cctv.h"
#include "office_screen.h"

namespace {

using localization::Cue;
using localization::CuePlace;
using localization::CueSide;
using meta_test::ShippedGame;
using meta_test::ShippedGameTest;

// Every slot shows the longest text any cue may put there (a ByPlace cue in each place).
void longestCaptionsUp(ShippedGame& g) {
    auto& captions = *g.find("CueCaptions").getComponent<localization::CueCaptions>();
    captions.setCaptionsOn(true);
    struct Longest {
        Cue cue = Cue::StepsNearer;
        CuePlace place = CuePlace::Ahead;
        std::size_t length = 0;
    };
    Longest left, right, centre;
    for (const auto& c : localization::cueCaptions())
        for (CuePlace place : {CuePlace::Left, CuePlace::Right, CuePlace::Ahead, CuePlace::Behind}) {
            const CueSide side = c.side != CueSide::ByPlace ? c.side
                                 : place == CuePlace::Left  ? CueSide::Left
                                 : place == CuePlace::Right ? CueSide::Right
                                                            : CueSide::Centre;
            Longest& l = side == CueSide::Left ? left : side == CueSide::Right ? right : centre;
            const std::size_t length = localization::cueText(c.cue, place).size();
            if (length > l.length) l = {c.cue, place, length};
        }
    for (const Longest& l : {left, right, centre}) captions.show(l.cue, l.place);
    g.runtime.frame(ShippedGame::kDt);
    for (CueSide side : {CueSide::Left, CueSide::Right, CueSide::Centre})
        ASSERT_FALSE(captions.shownText(side).empty());
}

struct View {
    const char* name;
    void (*reach)(ShippedGame&);
};
struct Display {
    const char* name;
    localization::Language language;
    glm::vec2 screen;
};

class CueCaptionScreen : public ShippedGameTest,
                         public ::testing::WithParamInterface<std::tuple<View, Display>> {
  protected:
    void TearDown() override {
        engine::setScreenSize({1920.f, 1080.f});
        ShippedGameTest::TearDown();
    }
};

TEST_P(CueCaptionScreen, EveryCaptionFitsItsBoxAndCoversNoControl) {
    const auto& [view, display] = GetParam();
    localization::Localization::setLanguageOverride(display.language);
    engine::setScreenSize(display.screen);
    auto game = meta_test::playOfficeNight(saveFile(), 2);
    game->runSeconds(0.2);
    view.reach(*game);
    ASSERT_FALSE(HasFatalFailure());
    longestCaptionsUp(*game);
    ASSERT_FALSE(HasFatalFailure());
    std::string faults;
    for (const std::string& f : meta_test::screenFaults(game->runtime)) faults += "\n  " + f;
    EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(
    Views, CueCaptionScreen,
    ::testing::Combine(
        ::testing::Values(View{"Room", [](ShippedGame&) {}}, View{"Monitor", meta_test::openMonitor},
                          View{"Kitchen", [](ShippedGame& g) { meta_test::turnView(g, 2); }},
                          View{"ChoppingBlock", [](ShippedGame& g) { meta_test::turnView(g, -1); }},
                          View{"MusicBox",
                               [](ShippedGame& g) {
                                   meta_test::openMonitor(g);
                                   office::CCTV::instance->ToggleCamera(office::CCTV::kMusicBoxCamera);
                                   g.runSeconds(0.5);
                               }}),
        ::testing::Values(Display{"en", localization::Language::English, {1280.f, 720.f}},
                          Display{"ru", localization::Language::Russian, {1280.f, 720.f}},
                          Display{"enPhone", localization::Language::English, {915.f, 412.f}},
                          Display{"ruPhone", localization::Language::Russian, {915.f, 412.f}})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
