#pragma once
// The hotel game on its real package, headless (see tests/support/game_world.h), with what the
// hotel's tests add: the portal preloader and the way to the start page.
#include <gtest/gtest.h>

#include "games/hotel/hotel_game.h"
#include "tests/hotel/close_known.h"
#include "tests/support/game_world.h"

namespace hotel::test {

using tt::test::appDir;

struct HotelWorld : tt::test::GameWorld<HotelGame> {
    HotelWorld() : GameWorld("111", "hotel") { knownUnderClose = kKnownUnderClose; }

    engine::ClipRef preloader() const {
        for (const auto& c : root->children()) {
            if (c->className() == "PortalPreloader") return c;
        }
        return {};
    }

    // From the loading screen through the portal preloader to the start page.
    void toStartPage() {
        stage.advanceTicks(1);
        stage.advanceTicks(305);
        stage.advanceMs(1100);
        driver.clickOn(preloader().child("playButton"));
    }
};

}  // namespace hotel::test
