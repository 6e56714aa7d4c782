// The pie kitchen and the feeding of the roaming enemy.
//
// Shaping makes a batch of up to kBatchSize pies (one per kShapeStep × 13 steps); the
// batch then bakes in the wood stove (about a hundred steps of 0.2 s while there is
// firewood); handing it in adds its pies to the feeding stock and 5 coins each, also
// to the stored balance. Chopping adds four logs per 2 s, loaded into the stove (at
// most kMaxLogs) when chopping stops; the stove burns one log every 31 ticks of 0.1 s.
// Water is drawn into a stock of up to kMaxWater portions. Feeding (korm, waterBurron,
// the cucumber) refills the monitor's bars or poisons the enemy.
// Every activity is a routine on this component; they run side by side.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace office {

class Pirozhok : public engine::Component {
  public:
    static thread_local Pirozhok* instance;

    std::vector<engine::Ref<engine::Object>> pirog;  // the batch's pies, kBatchSize entries
    engine::Ref<engine::Component> cameraGG;         // the office view's camera
    engine::Ref<engine::Object> ktLepka, ktBake, lepkaUI, bakeUI;
    engine::Ref<engine::Image> pirogBar, bakeBar;
    engine::Ref<engine::Object> dropButton, txt_baked, txt_baked_finish;
    int bakeCount = 0;  // pies in the current batch, 0..kBatchSize
    engine::Ref<engine::Text> txt_count, txt_total_count, money_txt;
    int money = 0;  // coins earned tonight
    engine::Ref<engine::Image> rubBar, drovaBar;
    engine::Ref<engine::Object> rubAnim, rubUI, ktRubka, ktZakidDrov, cameraRubka, fire;
    std::vector<engine::Ref<engine::Object>> drovaObj;  // the stove's logs, kMaxLogs entries
    engine::Ref<engine::Text> drov_countTXT, drov_TXT;
    int drovCount = 0;  // logs chopped since chopping started, 0..kMaxLogs
    int drova = 0;      // logs in the stove, 0..kMaxLogs
    engine::Ref<engine::Object> drovaPred;
    bool lepka = false, rubka = false, water = false, bake = false;
    int waterCount = 0;  // 0..kMaxWater
    engine::Ref<engine::Image> waterBar;
    engine::Ref<engine::Object> ktWater, ktstopWater;
    engine::Ref<engine::Text> waterText;
    engine::Ref<engine::AudioSource> aud_eat, aud_water, aud_ogurzy, aud_error;
    int time = 0;  // stove ticks since the last log burnt
    int pirogi_count = 0;

    static constexpr int kBatchSize = 12;
    static constexpr int kMaxLogs = 32;
    static constexpr int kMaxWater = 10;
    static constexpr int kCoinsPerPie = 5;
    static constexpr float kPieFeed = 0.2f;
    static constexpr float kWaterFeed = 0.33f;

    // Shaping and baking. startLepka is refused while a batch is being shaped.
    void startLepka();
    void stopped();
    void givePirogi();
    // Chopping, refused while chopping or loading the stove.
    void startRubka();
    void stoppedRubka();
    // Water.
    void startWater();
    void stopWater();
    // Feeding.
    void korm();
    void waterBurron();
    void addOgurez();
    void ogurBurron();

    bool baking() const { return bakeLoopRunning_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Routine lepkaStart();
    engine::Routine lepkaLoop();
    engine::Routine stopLepka();
    engine::Routine bakeLoop();
    engine::Routine rubkaStart();
    engine::Routine rubkaLoop();
    engine::Routine stopRubka();
    engine::Routine stoveLoop();
    engine::Routine waterLoop();
    void stoveTick();
    void clampCounts();

    bool bakeLoopRunning_ = false;
    bool loadingStove_ = false;
};

}  // namespace office
