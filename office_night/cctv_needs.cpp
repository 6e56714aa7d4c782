// CCTV, the needs half: hunger and thirst bars, the feed buttons and the poisoning.
#include "engine/core/scene.h"
#include "office_night/cctv.h"
#include "office_night/pirozhok.h"
#include "office_night/show.h"

namespace office {

namespace {
constexpr float kRewardBelow = 0.25f;  // a bar at or below this offers a rewarded video
constexpr float kNeedsTickSeconds = 1.f;
constexpr float kFeedButtonsSeconds = 0.1f;
constexpr int kPoisonCamera = 5;
constexpr int kAfterPoisonCamera = 4;
// Rounding left by a whole bar's worth of float subtractions (a full bar at 0.01 a tick
// is 1e-7 short of empty after a hundred ticks): a bar this low is empty, so it lasts
// exactly 1 / rate ticks.
constexpr float kEmptyBelow = 1e-5f;

void lower(const engine::Ref<engine::Image>& bar, float by) {
    const float left = fill(bar) - by;
    setFill(bar, left < kEmptyBelow ? 0.f : left);
}
}  // namespace

engine::Routine CCTV::golod() {
    for (;;) {
        co_await engine::WaitSeconds{kNeedsTickSeconds};
        if (needsTick()) {
            // The death stops every routine here, this one too; the loop re-arms itself
            // so the bars keep falling. The death sequence counts only its first report.
            startRoutine(golod());
            co_return;
        }
    }
}

bool CCTV::needsTick() {
    lower(golod_bar, speedGolod);
    lower(zhazh_bar, speedZhazh);
    const bool empty = (golod_bar && fill(golod_bar) <= 0.f) || (zhazh_bar && fill(zhazh_bar) <= 0.f);
    show(rewardButtonG, golod_bar && fill(golod_bar) <= kRewardBelow);
    show(rewardButtonW, zhazh_bar && fill(zhazh_bar) <= kRewardBelow);
    if (empty) deathGG();
    return empty;
}

engine::Routine CCTV::chekGrokha() {
    for (;;) {
        co_await engine::WaitSeconds{kFeedButtonsSeconds};
        feedButtonsTick();
    }
}

void CCTV::feedButtonsTick() {
    const int w = lastCamera;
    const bool inView = gromdalPosition == w && w != 0;
    const Pirozhok* kitchen = Pirozhok::instance;
    show(butonEat, inView && kitchen && kitchen->pirogi_count > 0);
    show(butonZhazh, inView && kitchen && kitchen->waterCount > 0);
    show(butonoOgurez, inView && OGREZ);
}

engine::Routine CCTV::GromdalOtrav() {
    co_await engine::WaitSeconds{otravaTime};
    gromdalFalse = false;
    show(ktOtrav, false);
    show(ktEndOtrav, true);
    GromdalPosition(kAfterPoisonCamera);
    otrav = false;
}

}  // namespace office
