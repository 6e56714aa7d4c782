/*
 * Runs the kitchen as timed loops that share counters and flags. Shaping fills bakeCount, baking
 * turns that batch into pirogi_count and coins, and the feed methods spend pies and water to raise
 * the bars held by CCTV. Chopping supplies drova, which the stove burns all the time and without
 * which baking pauses. The stove and water loops start with the scene, shaping and chopping loops
 * live for one session, and the baking loop starts with the first batch and then stays. Progress
 * is kept in the bars' fill values, so a missing bar means its step never completes.
 */
#include "office_night/pirozhok.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "office_night/podnos_instance.h"
#include "office_night/show.h"

namespace office {

thread_local Pirozhok* Pirozhok::instance = nullptr;

namespace {
constexpr float kShapeStepSeconds = 0.2f;
// A pie needs 13 steps, since 12 * 0.08 = 0.96 is still short of full; at 0.2 s a step that is
// about 2.6 s.
constexpr float kShapeStep = 0.08f;
constexpr float kBakeStep = 0.01f;
constexpr float kChopStep = 0.1f;
constexpr int kLogsPerChop = 4;
constexpr int kTicksPerLog = 30;  // a log burns at the tick that passes this count
constexpr float kWaterStepSeconds = 0.8f;

void clampCount(int& value, int hi, const char* name) {
    if (value >= 0 && value <= hi) return;
    const int fixed = std::clamp(value, 0, hi);
    engine::log::warn("Pirozhok: ", name, " ", value, " is outside 0..", hi, "; using ", fixed);
    value = fixed;
}
}  // namespace

void Pirozhok::awake() {
    instance = this;
}
void Pirozhok::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Runs before the loops start, because they use these counts for bar fractions and as limits. For
// pirogi_count only the lower bound can matter.
void Pirozhok::clampCounts() {
    clampCount(bakeCount, kBatchSize, "bakeCount");
    clampCount(drovCount, kMaxLogs, "drovCount");
    clampCount(drova, kMaxLogs, "drova");
    clampCount(waterCount, kMaxWater, "waterCount");
    clampCount(pirogi_count, std::numeric_limits<int>::max(), "pirogi_count");
}

void Pirozhok::start() {
    clampCounts();
    startRoutine(stoveLoop());
    startRoutine(waterLoop());
}

// --- Shaping and baking ---

void Pirozhok::startLepka() {
    // A second shaping loop would double the pace and run the batch past its twelve pies.
    if (lepka) return;
    setFill(pirogBar, 0.f);
    setFill(bakeBar, 0.f);
    setText(txt_count, bakeCount);
    show(ktLepka, true);
    enable(cameraGG, false);
    lepka = true;
    bakeCount = 0;
    startRoutine(lepkaStart());
}

engine::Routine Pirozhok::lepkaStart() {
    co_await engine::WaitSeconds{1.f};
    startRoutine(lepkaLoop());
}

engine::Routine Pirozhok::lepkaLoop() {
    while (lepka) {
        co_await engine::WaitSeconds{kShapeStepSeconds};
        // stopped() may have ended the session during the wait; without this second check one more
        // step would be added.
        if (!lepka) co_return;
        setFill(pirogBar, fill(pirogBar) + kShapeStep);
        if (pirogBar && fill(pirogBar) >= 1.f) {
            // bakeCount is still the index of the pie just finished, so it is raised only
            // afterwards. Pies beyond the pirog array are counted without a picture.
            if (bakeCount >= 0 && static_cast<std::size_t>(bakeCount) < pirog.size())
                show(pirog[static_cast<std::size_t>(bakeCount)], true);
            ++bakeCount;
            setText(txt_count, bakeCount);
            setFill(pirogBar, 0.f);
            if (bakeCount == kBatchSize) startRoutine(stopLepka());
        }
    }
}

// Ends shaping early; a partial batch goes to the oven the same way as a full one.
void Pirozhok::stopped() {
    if (lepka) startRoutine(stopLepka());
}

engine::Routine Pirozhok::stopLepka() {
    show(txt_baked, true);
    show(txt_baked_finish, false);
    lepka = false;
    bake = true;
    show(lepkaUI, false);
    show(ktBake, true);
    co_await engine::WaitSeconds{1.f};

    if (podnosInstance::instance) podnosInstance::instance->PirogUpdate();
    co_await engine::WaitSeconds{2.f};

    enable(cameraGG, true);
    show(bakeUI, true);
    bake = true;
    // bakeLoop() has no exit, so later batches only set bake again. A second loop would double the
    // baking pace.
    if (!bakeLoopRunning_) startRoutine(bakeLoop());
}

// A batch takes about 100 steps of 0.01 + 0.2 s, roughly 21 s, and burns about seven logs at 3.1 s
// each. Running out of wood pauses it with the bar kept where it is.
engine::Routine Pirozhok::bakeLoop() {
    bakeLoopRunning_ = true;
    for (;;) {
        co_await engine::WaitSeconds{0.01f};
        if (drova <= 0) {
            show(drovaPred, true);
            continue;
        }
        if (!bake) continue;
        co_await engine::WaitSeconds{0.2f};
        show(drovaPred, false);
        setFill(bakeBar, fill(bakeBar) + kBakeStep);
        if (bakeBar && fill(bakeBar) >= 1.f) {
            bake = false;
            show(txt_baked, false);
            show(txt_baked_finish, true);
            show(dropButton, true);
        }
    }
}

// Moves the batch into the stock and pays for it. The money field and the stored total are raised
// separately, each from its own value, by the same coins.
void Pirozhok::givePirogi() {
    const int coins = kCoinsPerPie * bakeCount;
    pirogi_count = meta::saved::raisedCount(pirogi_count, bakeCount);
    money = meta::saved::raisedCount(money, coins);
    setText(money_txt, money);
    engine::Store& store = engine::Store::get();
    meta::saved::setMoney(store,
                          meta::saved::raisedCounter(meta::keys::money, meta::saved::money(store), coins));
    setText(txt_total_count, pirogi_count);
    // Cleared only after pies and coins are worked out from it; a repeated call then has an empty
    // batch to hand over.
    bakeCount = 0;
    for (auto& p : pirog) show(p, false);
}

// --- Chopping and the stove ---

void Pirozhok::startRubka() {
    if (rubka || loadingStove_) return;  // one chopping loop, and never over a stove being loaded
    setFill(rubBar, 0.f);
    setText(drov_countTXT, drovCount);
    show(ktRubka, true);
    enable(cameraGG, false);
    rubka = true;
    drovCount = 0;
    startRoutine(rubkaStart());
}

engine::Routine Pirozhok::rubkaStart() {
    co_await engine::WaitSeconds{1.f};
    show(rubUI, true);
    show(rubAnim, true);
    startRoutine(rubkaLoop());
}

engine::Routine Pirozhok::rubkaLoop() {
    while (rubka) {
        co_await engine::WaitSeconds{0.2f};
        if (!rubka) co_return;
        setFill(rubBar, fill(rubBar) + kChopStep);
        if (rubBar && fill(rubBar) >= 1.f) {
            drovCount += kLogsPerChop;
            setText(drov_countTXT, drovCount);
            setFill(rubBar, 0.f);
            // The count grows by kLogsPerChop from zero, so this equality is met only while
            // kMaxLogs is a multiple of it.
            if (drovCount == kMaxLogs) startRoutine(stopRubka());
        }
    }
}

void Pirozhok::stoppedRubka() {
    if (rubka) startRoutine(stopRubka());
}

engine::Routine Pirozhok::stopRubka() {
    rubka = false;
    // Blocks startRubka() until loading ends, since a new session would zero drovCount before it
    // is added to the stove.
    loadingStove_ = true;
    show(rubUI, false);
    show(ktRubka, false);
    show(ktZakidDrov, true);
    co_await engine::WaitSeconds{2.f};

    // Logs above the limit are lost: with two free places and eight chopped, six disappear.
    drova = std::min(drova + drovCount, kMaxLogs);
    drovCount = 0;
    co_await engine::WaitSeconds{1.f};

    show(ktZakidDrov, false);
    enable(cameraGG, true);
    show(cameraRubka, false);
    loadingStove_ = false;
}

engine::Routine Pirozhok::stoveLoop() {
    for (;;) {
        co_await engine::WaitSeconds{0.1f};
        stoveTick();
    }
}

// Redraws the stove from drova, then burns. The early return for an empty stove keeps drova from
// going below zero.
void Pirozhok::stoveTick() {
    setFill(drovaBar, static_cast<float>(drova) * (1.f / kMaxLogs));
    setText(drov_TXT, drova);
    if (drova <= 0) {
        show(fire, false);
        for (auto& log : drovaObj) show(log, false);
        return;
    }
    show(fire, true);
    for (std::size_t i = 0; i < drovaObj.size(); ++i) show(drovaObj[i], static_cast<int>(i) < drova);
    // With time starting at 0, the 31st tick burns the log, so one lasts about 3.1 s.
    if (++time > kTicksPerLog) {
        time = 0;
        --drova;
    }
}

// --- Water ---

void Pirozhok::startWater() {
    if (waterCount == kMaxWater) {
        play(aud_error);
        return;
    }
    // waterLoop() works out waterCount from the bar, while drinking lowers only the count, so the
    // bar must be brought back in line before filling resumes.
    setFill(waterBar, static_cast<float>(waterCount) / kMaxWater);
    setText(waterText, waterCount);
    show(ktWater, true);
    water = true;
}

engine::Routine Pirozhok::waterLoop() {
    for (;;) {
        co_await engine::WaitSeconds{0.01f};
        if (!water) continue;
        co_await engine::WaitSeconds{kWaterStepSeconds};
        if (waterCount <= kMaxWater - 1) {
            // The bar leads and the count follows. Rounding, not truncating, keeps a float sum
            // just under a whole number from costing a unit.
            setFill(waterBar, fill(waterBar) + 0.1f);
            // Nearest integer, halves to the even neighbour (the default rounding mode).
            waterCount = static_cast<int>(std::nearbyint(fill(waterBar) * kMaxWater));
            setText(waterText, waterCount);
            if (waterCount == kMaxWater) stopWater();
        }
    }
}

void Pirozhok::stopWater() {
    water = false;
    show(ktWater, false);
    show(ktstopWater, true);
}

// --- Feeding ---

void Pirozhok::korm() {
    // CCTV refreshes its feed buttons only every 0.1 s, so the stock is checked again here to keep
    // it from going negative.
    if (pirogi_count <= 0) return;
    play(aud_eat);
    --pirogi_count;
    setText(txt_total_count, pirogi_count);
    if (CCTV::instance) setFill(CCTV::instance->golod_bar, fill(CCTV::instance->golod_bar) + kPieFeed);
}

void Pirozhok::waterBurron() {
    if (waterCount <= 0) return;
    play(aud_water);
    --waterCount;
    setText(waterText, waterCount);
    if (CCTV::instance) setFill(CCTV::instance->zhazh_bar, fill(CCTV::instance->zhazh_bar) + kWaterFeed);
}

// The flag lives in CCTV, whose button check reads it, and allows one at a time; a second request
// only plays the error sound.
void Pirozhok::addOgurez() {
    CCTV* monitor = CCTV::instance;
    if (!monitor) return;
    if (monitor->OGREZ) {
        play(aud_error);
        return;
    }
    play(aud_ogurzy);
    monitor->OGREZ = true;
    show(monitor->ogurIcon, true);
}

void Pirozhok::ogurBurron() {
    CCTV* monitor = CCTV::instance;
    if (!monitor || !monitor->OGREZ) return;
    play(aud_ogurzy);
    monitor->OGREZ = false;
    show(monitor->ogurIcon, false);
    // Only raises the flag; CCTV::GromdalOtrav() clears it once its otravaTime wait is over.
    monitor->otrav = true;
}

}  // namespace office
