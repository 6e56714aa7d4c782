// The two advertisement-gated buttons: each opens its scene once enough rewarded videos
// have been recorded for it ("fonk": 3 videos open the scene that starts level 1;
// "fonk1": 5 videos open the custom night), and until then asks for a video. The
// counts live in the store; the counter displays hide once their goal is reached.
// Recording a watched video is bound by the scene to the end of the video. A negative
// stored count reads as 0, with a log line.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace meta {

class rewardedFonk : public engine::Component {
  public:
    static thread_local engine::Ref<rewardedFonk> instance;
    static constexpr int kFirstGoal = 3;
    static constexpr int kSecondGoal = 5;

    int ads = 0;
    int ads1 = 0;
    engine::Ref<engine::Text> text_ads;
    engine::Ref<engine::Text> text_ads1;
    engine::Ref<engine::Object> schet;
    engine::Ref<engine::Object> schet1;

    void showAd();
    void showAd2();
    void onRewardedVideoFinished();
    void onRewardedVideoFinished1();
    void deletekey();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void checkGoals();
    void show();
};

}  // namespace meta
