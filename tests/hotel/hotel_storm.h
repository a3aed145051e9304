#pragma once
// The storm of a hotel level: seeded random input over the whole play area, aimed at what takes
// presses; when the storm leaves the level's screen, `comeBack` brings it back by the level's
// card. Says on the error stream what it did.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "tests/hotel/hotel_world.h"
#include "tests/support/storm.h"

namespace hotel::test {

inline tt::test::StormTally stormOn(HotelWorld& w, uint32_t seed, const std::string& screen,
                                    std::function<void()> comeBack) {
    w.stopDrawingFrames();
    tt::test::StormSpec spec;
    spec.seed = seed;
    spec.area = {0, 70, 1280, 650};
    spec.live = w.root;
    // Half the usual events: a hotel level's moves cost more (its whole screen is hit-tested),
    // and the storm keeps within a few seconds in the sanitizer build. TT_STORM_EVENTS runs more.
    spec.events = tt::test::stormEvents(5000);
    spec.away = [&w, screen] { return w.screen() != screen; };
    spec.comeBack = std::move(comeBack);
    const auto tally = tt::test::runStorm(w.driver, spec);
    EXPECT_GT(tally.presses, spec.events / 10);
    std::cerr << "storm: " << tally.moves << " moves, " << tally.presses << " presses, "
              << tally.returns << " returns, " << tally.ms / 1000 << " s\n";
    return tally;
}

// Back to the level choice page from wherever the storm went, and onto the level of the card
// `card`, sliding the cards with `arrow` until it stands in the middle.
inline void backByCard(HotelWorld& w, const std::string& card, const std::string& arrow) {
    if (w.screen() != "selectpage") w.root->gotoAndStop("selectpage");
    w.stage.advanceMs(200);
    for (int k = 0; k < 3 && w.find(card).x() != 400; ++k) {
        w.click(arrow);
        w.stage.advanceMs(800);
    }
    w.click(card);
}

}  // namespace hotel::test
