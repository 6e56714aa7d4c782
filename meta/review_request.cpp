/*
 * Chooses between the menu panel and the review popup when the menu starts, while a separate
 * routine reveals the menu's root a moment later. The counter read into x decides the popup and is
 * also what indadd() raises.
 */
#include "meta/review_request.h"

#include "engine/core/log.h"
#include "engine/platform/open_url.h"
#include "engine/store/store.h"
#include "meta/game_settings.h"
#include "meta/saved_keys.h"

namespace meta {

void otzyv::start() {
    startRoutine(showMenu());
    x = saved::reviewCounter(engine::Store::get());
    if (x == 1) {
        if (menu) menu->setActive(false);
        if (otzyv1) otzyv1->setActive(true);
    }
}

engine::Routine otzyv::showMenu() {
    co_await engine::WaitSeconds{kShowMenuDelay};
    if (menuGl) menuGl->setActive(true);
}

void otzyv::indadd() {
    // Counts on from x, not from a fresh read of the store.
    x = saved::raisedCounter(keys::otzy, x);
    saved::setReviewCounter(engine::Store::get(), x);
}

void otzyv::otzUrl() {
    const std::string& url = GameSettings::get().storePageUrl;
    if (url.empty()) {
        engine::log::warn("review request: no store page address in the settings");
        return;
    }
    engine::openUrl(url);
}

}  // namespace meta
