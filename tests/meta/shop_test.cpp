/*
 * Runs the shop on a small hand-built scene and checks what it shows, plays and saves. Shop::build
 * wires a ShopManager and a SkinsChek display together, and the tests then call buySkin and
 * skinSelect directly instead of tapping buttons. Results are read from the components, from the
 * audio record and from the store that both components share. The last test uses the display
 * without a shop.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_names.h"
#include "engine/core/log.h"
#include "meta/shop_manager.h"
#include "meta/skins_chek.h"
#include "meta_fixture.h"

namespace {

using meta_test::MetaFixture;

// Expected button colour for a skin that is not owned; an owned one is white.
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.f};
const glm::vec4 kWhite{1.f};

// Three skins priced 100, 250 and 500 with a display of three models.
struct Shop : MetaFixture {
    // Kept apart from construction so that a test can put money or a selected skin in the store
    // first; the frame at the end runs the start steps that read them.
    void build() {
        load([this](engine::Scene& s) {
            display = &s.createObject("Display").addComponent<meta::SkinsChek>();
            shop = &s.createObject("Shop").addComponent<meta::ShopManager>();
            shop->cost = {100, 250, 500};
            // The lists are parallel: index i in cost, buttons, costText, selectGalka and the
            // display's skins means the same skin, so each gets one entry per pass.
            for (int i = 0; i < 3; ++i) {
                engine::Object& model = s.createObject("model" + std::to_string(i));
                // Hidden at first, so a model seen later was switched on by the code under test.
                model.setActive(false);
                display->skins.push_back(model);
                engine::Object& b = s.createObject("button" + std::to_string(i));
                shop->buttons.push_back(&b.addComponent<engine::Button>());
                // The price has its own child object, which lets it be hidden after a purchase
                // while the button stays.
                shop->costText.push_back(&s.createObject("price", &b).addComponent<engine::Text>());
                shop->selectGalka.push_back(&s.createObject("tick", &b));
            }
            shop->momeyText = &s.createObject("money").addComponent<engine::Text>();
            shop->audBuy = &s.createObject("buy").addComponent<engine::AudioSource>();
            shop->audBuy->clip = engine::clips::coin;
            shop->audNoMoney = &s.createObject("nomoney").addComponent<engine::AudioSource>();
            shop->audNoMoney->clip = engine::clips::refusal;
        });
        runtime.run(1, meta_test::kDt);
    }
    // Gives the index of the ticked skin, or -1 for none, and fails the test when a second tick is
    // showing.
    int shownTick() const {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (shop->selectGalka[static_cast<std::size_t>(i)]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two ticks shown";
                shown = i;
            }
        return shown;
    }
    // Unlike shownTick, accepts several visible models and returns the highest index.
    int shownModel() const {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (display->skins[static_cast<std::size_t>(i)]->activeSelf()) shown = i;
        return shown;
    }
    int played(const char* clip) { return engine::AudioBackend::of(runtime).timesPlayed(clip); }
    meta::ShopManager* shop = nullptr;
    meta::SkinsChek* display = nullptr;
};

TEST(ShopManager, FreshInstallShowsEveryPriceGreyButtonsAndTheFirstSkinTicked) {
    Shop f;
    f.build();
    EXPECT_EQ(f.shop->momeyText->text, "0");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(f.shop->costText[static_cast<std::size_t>(i)]->object().activeSelf());
        EXPECT_EQ(f.shop->buttons[static_cast<std::size_t>(i)]->normalColor, kGrey);
    }
    EXPECT_EQ(f.shop->costText[1]->text, "250");
    // With no stored selection the index reads as 0, so the first skin is ticked although it is
    // not owned.
    EXPECT_EQ(f.shownTick(), 0);
    EXPECT_EQ(f.shownModel(), 0);
}

TEST(ShopManager, BuyingWithTheExactPriceOwnsButDoesNotSelectAndASecondTapSelects) {
    Shop f;
    // Exactly the price of skin 1: 250 - 250 leaves 0, so the price check must accept equality.
    meta::saved::setMoney(f.store(), 250);
    f.build();
    f.shop->buySkin(1);
    EXPECT_EQ(f.shop->money, 0);
    EXPECT_EQ(f.shop->momeyText->text, "0");
    EXPECT_FALSE(f.shop->costText[1]->object().activeSelf());
    EXPECT_EQ(f.shop->buttons[1]->normalColor, kWhite);
    EXPECT_EQ(f.shownTick(), 0);
    EXPECT_EQ(f.played(engine::clips::coin), 1);
    EXPECT_TRUE(meta::saved::skinOwned(f.store(), 1));
    EXPECT_EQ(meta::saved::money(f.store()), 0);

    f.shop->buySkin(1);  // owned: selects silently, the display follows at once
    EXPECT_EQ(f.shownTick(), 1);
    EXPECT_EQ(f.shownModel(), 1);
    EXPECT_EQ(meta::saved::selectedSkin(f.store()), 1);
    // Still one coin sound after the second tap, so selecting an owned skin charges and plays
    // nothing.
    EXPECT_EQ(f.played(engine::clips::coin), 1);
}

TEST(ShopManager, TooFewCoinsPlaysTheRefusalAndChangesNothing) {
    Shop f;
    // One coin below the cheapest price, 100.
    meta::saved::setMoney(f.store(), 99);
    f.build();
    // Counted after build so that keys written at start do not matter; a refused purchase must add
    // none.
    const std::size_t keys = f.store().size();
    f.shop->buySkin(0);
    EXPECT_EQ(f.shop->money, 99);
    EXPECT_FALSE(f.shop->buyCheker[0]);
    EXPECT_EQ(f.played(engine::clips::refusal), 1);
    EXPECT_EQ(f.store().size(), keys);
}

TEST(ShopManager, SavesTheSelectionEveryOwnedFlagAndTheBalanceInOrder) {
    Shop f;
    meta::saved::setMoney(f.store(), 1000);
    f.build();
    f.shop->buySkin(2);
    f.shop->skinSelect(1);  // not owned: selected anyway
    EXPECT_EQ(f.shownTick(), 1);
    EXPECT_EQ(meta::saved::selectedSkin(f.store()), 1);
    // The -1 fallback shows that skins not owned are saved as 0 and not skipped.
    EXPECT_EQ(f.store().getInt("skinBuy0", -1), 0);
    EXPECT_EQ(f.store().getInt("skinBuy1", -1), 0);
    EXPECT_EQ(f.store().getInt("skinBuy2", -1), 1);
    EXPECT_FALSE(f.store().has("skinBuy3"));
    // save_key holds the last key used by the save, which is the highest index when the flags go
    // out in rising order.
    EXPECT_EQ(f.shop->save_key, "skinBuy2");
    // 1000 - 500 for skin 2; selecting skin 1 without owning it cost nothing.
    EXPECT_EQ(meta::saved::money(f.store()), 500);
}

TEST(ShopManager, ForeignStoredValuesAndBadIndicesAreCorrectedWithALogLine) {
    Shop f;
    meta::saved::setMoney(f.store(), -40);
    meta::saved::setSelectedSkin(f.store(), 7);
    f.store().setInt("skinBuy5", 1);
    // Must exist before build, because the stored values are corrected and logged during start.
    engine::log::Capture log;
    f.build();
    EXPECT_EQ(f.shop->money, 0);
    EXPECT_EQ(f.shop->currSkin, 0);
    EXPECT_EQ(f.shownTick(), 0);
    EXPECT_EQ(f.shownModel(), 0);
    EXPECT_TRUE(log.contains("negative"));
    EXPECT_TRUE(log.contains("stored skin 7"));
    // Below the range, the first index past three skins, and one far outside.
    for (int bad : {-1, 3, 99}) {
        f.shop->buySkin(bad);
        f.shop->skinSelect(bad);
    }
    EXPECT_EQ(f.shop->currSkin, 0);
    EXPECT_TRUE(log.contains("buySkin(99) refused"));
    EXPECT_EQ(f.store().getInt("skinBuy5", 0), 1);  // never read or written

    f.shop->clearSave();
    // Even "skinBuy5", which lies outside this shop's range, is gone: clearSave empties the whole
    // store.
    EXPECT_EQ(f.store().size(), 0u);
}

TEST(SkinsChek, OutsideTheShopShowsTheStoredSkinAtStart) {
    MetaFixture f;
    meta::saved::setSelectedSkin(f.store(), 2);
    meta::SkinsChek* d = nullptr;
    f.load([&](engine::Scene& s) {
        d = &s.createObject("Display").addComponent<meta::SkinsChek>();
        for (int i = 0; i < 3; ++i) d->skins.push_back(&s.createObject("m" + std::to_string(i)));
        // Hides the stored skin so that the start step has something to switch on. Start touches
        // only that model; SkinUpdate is what hides the others.
        d->skins[2]->setActive(false);
    });
    f.runtime.run(1, meta_test::kDt);
    EXPECT_TRUE(d->skins[2]->activeSelf());
    EXPECT_TRUE(d->skins[0]->activeSelf());  // the others stay as the scene has them
    d->SkinUpdate();
    EXPECT_FALSE(d->skins[0]->activeSelf());
    EXPECT_TRUE(d->skins[2]->activeSelf());
}

}  // namespace
