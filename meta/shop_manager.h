// The skin shop: one button per skin with its price until it is owned. A tap buys a
// skin that is not owned (when the balance covers the price) and selects one that is;
// a purchase does not select. A tick marks the selected skin, the balance is shown,
// and every purchase, selection or coin reward stores "skin", every "skinBuy<i>" and
// "money", in that order. The balance and owned flags are read once, when the shop starts.
//
// Stored values the shop did not write are corrected with a log line: a negative
// balance reads as 0 and a selected index outside the skins reads as skin 0. An index
// passed to buySkin or skinSelect outside the skins is refused with a log line. The
// arrays shorter than the buttons are skipped for the missing entries, with a log line.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace meta {

class ShopManager : public engine::Component {
  public:
    static thread_local engine::Ref<ShopManager> instance;

    std::vector<engine::Ref<engine::Button>> buttons;  // one per skin, in index order
    std::vector<int> cost;
    std::vector<engine::Ref<engine::Text>> costText;
    engine::Ref<engine::Text> momeyText;
    std::vector<bool> buyCheker;
    std::vector<engine::Ref<engine::Object>> selectGalka;
    engine::Ref<engine::AudioSource> audBuy;
    engine::Ref<engine::AudioSource> audNoMoney;
    int currSkin = 0;
    int money = 0;
    std::string save_key;

    int skinCount() const { return static_cast<int>(buttons.size()); }

    void buySkin(int index);
    void skinSelect(int index);
    void skinConnect();
    // Coins from a reward: added (saturating at the int limit), saved at once with the rest of
    // the shop's state, and shown. Saving here keeps a watched video's coins even when the
    // player leaves the shop without buying or selecting anything.
    void addCoins(int coins);
    void clearSave();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void load();
    void save();
    bool validIndex(int index, const char* operation) const;
    int price(int index) const;
};

}  // namespace meta
