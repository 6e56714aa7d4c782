/*
 * Holds the selected skin, the owned flags and the balance as copies in memory, filled from the
 * store once at start and written back whole by each save. A purchase, a selection or a reward
 * changes the copies first, then saves, then refreshes the view with skinConnect. That order
 * matters, because the refresh makes the skin display read the selected skin from the store, not
 * from here. The number of buttons sets the number of skins; the other lists may be shorter.
 */
#include "meta/shop_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "meta/skins_chek.h"

namespace meta {

thread_local engine::Ref<ShopManager> ShopManager::instance;

namespace {
const glm::vec4 kOwnedColor{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kNotOwnedColor{0.5f, 0.5f, 0.5f, 1.f};

// Gives nullptr for an index outside the list, so the per-skin loops can run over the button count
// even when a list is shorter.
template <class T>
T* at(std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get()
                                                               : nullptr;
}
}  // namespace

void ShopManager::awake() {
    instance = this;
}

void ShopManager::onDestroy() {
    // Only the registered shop clears the pointer; destroying another one leaves the current
    // registration alone.
    if (instance == this) instance.reset();
}

void ShopManager::start() {
    if (cost.size() < buttons.size() || costText.size() < buttons.size() ||
        selectGalka.size() < buttons.size())
        engine::log::warn("skin shop: ", buttons.size(), " buttons but fewer prices, price labels or ticks; ",
                          "the missing ones are skipped and a skin without a price is not for sale");
    load();
    skinConnect();
}

void ShopManager::load() {
    const engine::Store& store = engine::Store::get();
    currSkin = saved::selectedSkin(store);
    if (currSkin < 0 || currSkin >= skinCount()) {
        engine::log::warn("skin shop: stored skin ", currSkin, " is not one of the ", skinCount(),
                          " skins; selecting skin 0");
        // Corrects the copy only: the store keeps the old number until the next save, and the skin
        // display does its own fallback to skin 0 meanwhile.
        currSkin = 0;
    }
    money = saved::money(store);
    if (money < 0) {
        engine::log::warn("skin shop: stored balance ", money, " is negative; using 0");
        money = 0;
    }
    // Sized to the buttons first, since the loop below writes by index.
    buyCheker.assign(buttons.size(), false);
    for (int i = 0; i < skinCount(); ++i) buyCheker[static_cast<std::size_t>(i)] = saved::skinOwned(store, i);
}

void ShopManager::save() {
    engine::Store& store = engine::Store::get();
    engine::Store::Batch together(store);  // a purchase reaches the save whole, in one sync
    saved::setSelectedSkin(store, currSkin);
    for (int i = 0; i < skinCount(); ++i) {
        save_key = saved::skinBuyKey(i);
        saved::setSkinOwned(store, i, buyCheker[static_cast<std::size_t>(i)]);
    }
    saved::setMoney(store, money);
}

bool ShopManager::validIndex(int index, const char* operation) const {
    if (index >= 0 && index < skinCount()) return true;
    engine::log::warn("skin shop: ", operation, "(", index, ") refused; there are ", skinCount(), " skins");
    return false;
}

// Returns -1 when the list has no price for the skin, and callers treat any negative price as not
// for sale. The index must not be negative, which is not checked here.
int ShopManager::price(int index) const {
    return index < static_cast<int>(cost.size()) ? cost[static_cast<std::size_t>(index)] : -1;
}

void ShopManager::skinConnect() {
    // Keeps the indexing below in range if this runs before load has filled the flags; the added
    // entries count as not owned.
    if (buyCheker.size() < buttons.size()) buyCheker.resize(buttons.size(), false);
    for (int i = 0; i < skinCount(); ++i) {
        const bool owned = buyCheker[static_cast<std::size_t>(i)];
        if (engine::Text* label = at(costText, i)) {
            label->object().setActive(!owned);
            if (!owned) label->text = price(i) >= 0 ? std::to_string(price(i)) : "";
        }
        if (engine::Button* button = at(buttons, i))
            button->normalColor = owned ? kOwnedColor : kNotOwnedColor;
    }
    for (auto& tick : selectGalka)
        if (tick) tick->setActive(false);
    if (engine::Object* tick = at(selectGalka, currSkin)) tick->setActive(true);
    if (SkinsChek* display = SkinsChek::instance.get())
        display->SkinUpdate();
    else
        engine::log::warn("skin shop: no skin display (SkinsChek) in this scene");
    if (momeyText) momeyText->text = std::to_string(money);
}

void ShopManager::buySkin(int index) {
    if (!validIndex(index, "buySkin")) return;
    if (buyCheker.size() < buttons.size()) buyCheker.resize(buttons.size(), false);
    // For an owned skin the tap is a selection: no coins move and the price is not looked at, so
    // an owned skin without a price can still be chosen.
    if (buyCheker[static_cast<std::size_t>(index)]) {
        currSkin = index;
        save();
        skinConnect();
        return;
    }
    const int p = price(index);
    if (p < 0) {
        engine::log::warn("skin shop: skin ", index, " has no price and is not for sale");
        return;
    }
    // A balance equal to the price is enough: 100 coins buy a skin costing 100 and leave 0.
    // Refusing anything less keeps the balance from going negative.
    if (money < p) {
        if (audNoMoney) audNoMoney->play();
        return;
    }
    money -= p;
    if (momeyText) momeyText->text = std::to_string(money);
    buyCheker[static_cast<std::size_t>(index)] = true;
    save();
    skinConnect();
    if (audBuy) audBuy->play();
}

void ShopManager::skinSelect(int index) {
    if (!validIndex(index, "skinSelect")) return;
    currSkin = index;
    save();
    skinConnect();
}

void ShopManager::addCoins(int coins) {
    // A zero or negative reward is ignored, so this path cannot lower the balance.
    if (coins <= 0) return;
    money = saved::raisedCounter(keys::money, money, coins);
    save();
    skinConnect();
}

void ShopManager::clearSave() {
    saved::clearAll(engine::Store::get());
}

}  // namespace meta
