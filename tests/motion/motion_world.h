#pragma once
// A stage with the tween and transition systems, a play-area container and a box symbol.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/motion/transitions.h"
#include "engine/motion/tweener.h"
#include "tests/core/world.h"

namespace engine::test {

struct MotionWorld : World {
    Tweener tweens{stage};
    TransitionManager transitions{stage};
    ClipPtr area;  // stands for the play area, scaled differently in x and y like the app's

    MotionWorld() {
        SymbolBuilder card("card");
        card.place(card.layer(), 1, box({0, 0, 100, 50}));
        add(card);
        SymbolBuilder badge("badge");  // its art lies around its origin
        badge.place(badge.layer(), 1, box({-20, -10, 40, 20}));
        add(badge);
        area = stage.createContainer("area");
        area->setScaleX(1.6);
        area->setScaleY(650.0 / 480.0);
        area->setY(70);
        stage.root()->addChild(area);
    }

    ClipPtr make(std::string_view symbol, std::string name, double x = 0, double y = 0) {
        ClipPtr c = stage.instantiate(context, symbol, std::move(name));
        c->setX(x);
        c->setY(y);
        area->addChild(c);
        return c;
    }

    // Shows a game root "game" holding a card of each name.
    ClipPtr showGame(std::initializer_list<const char*> children) {
        SymbolBuilder game("game");
        for (const char* name : children) game.place(game.layer(), 1, named("card", name));
        add(game);
        return show("game");
    }

    // Elapsed / duration of something started at `startUs`.
    double u(int64_t startUs, double durationSec) const {
        return static_cast<double>(stage.nowUs() - startUs) / (durationSec * 1e6);
    }
};

}  // namespace engine::test
