/*
 * Builds a miniature game in memory: World assembles a symbol library and placeholder sounds,
 * registers a factory for the class name "TestGame", then instantiates the "game" symbol and puts
 * it on the stage. The factory attaches a TestGame to the root clip and keeps a plain pointer to
 * it for the test. Reaching a screen runs its entry, which records the label and halts the root.
 * Tests steer through the driver and the stage's clock, then read the entries, the counter and the
 * sounds played.
 */
#pragma once
// A small game for the tests of games/common: three screens ("loading", then in the scene "Game"
// "startPage" and "level"), two toggles, a bar, a picture, and on the level a button, a thing, a
// carrier and a clip whose frame action calls the root's "ping" later.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/audio/sound_library.h"
#include "engine/platform/services.h"
#include "engine/testing/driver.h"
#include "games/common/game_root.h"

namespace games {

using engine::Action;
using engine::SymbolBuilder;

class TestGame : public GameRoot {
  public:
    TestGame(engine::Clip& root, const engine::GameEnv& env) : GameRoot(root, env) {
        screens(entry("loading"), {{"startPage", entry("startPage")}, {"level", entry("level")}});
    }
    std::vector<std::string> entries;  // the screens entered, in order
    int counted = 0;
    void count() { ++counted; }

  private:
    // The label is captured by value because the closure runs after this call has returned; the
    // captured `this` ties it to the game's lifetime. Without the stop, the root's playhead would
    // run on from the screen just entered.
    std::function<void()> entry(std::string label) {
        return [this, label] {
            entries.push_back(label);
            this->root().stop();
        };
    }
};

struct World {
    // Members are initialised in declaration order, and `env` is built from the stage, the fakes,
    // the tweens and the transitions, so those must stay above it.
    engine::Stage stage;
    engine::Tweener tweens{stage};
    engine::TransitionManager transitions{stage};
    engine::FakeServices fakes{[this] { return static_cast<int64_t>(stage.nowMs()); }};
    engine::GameEnv env{stage, fakes.services(), tweens, transitions};
    engine::Driver driver{stage};
    std::shared_ptr<engine::GameContext> context = std::make_shared<engine::GameContext>();
    engine::ClipPtr root;
    TestGame* game = nullptr;

    World() {
        auto lib = std::make_shared<engine::Library>();
        SymbolBuilder toggle("toggle");
        toggle.frames(2).action(1, Action::stop());
        toggle.place(toggle.layer(), 1, engine::box({0, 0, 40, 40}));
        lib->add(toggle.build());
        SymbolBuilder bar("bar");
        bar.frames(100).place(bar.layer(), 1, engine::box({0, 0, 100, 10}));
        lib->add(bar.build());
        SymbolBuilder picture("picture");
        picture.place(picture.layer(), 1, engine::box({0, 0, 800, 480}, 0xff0000ff));
        lib->add(picture.build());
        // A carrier: frame 1 empty, 2 and 3 things; its tip "hit" covers it.
        SymbolBuilder carrier("carrier");
        carrier.frames(3).action(1, Action::stop());
        carrier.place(carrier.layer(), 1, engine::instance("picture", "hit"));
        lib->add(carrier.build());
        // A clip whose frame action calls the root's "ping" after 500 ms.
        SymbolBuilder pinger("pinger");
        pinger.action(1, Action::call("ping", 500)).action(1, Action::stop());
        lib->add(pinger.build());
        SymbolBuilder g("game");
        g.className("TestGame")
            .frames(3)
            .label(1, "loading")
            .label(2, "startPage")
            .label(3, "level")
            .scene("Game", 2);
        g.place(g.layer(), 1, engine::instance("picture", "bgMc"));
        g.place(g.layer(), 1, engine::instance("toggle", "snd_mc"));
        engine::DisplayProps right;
        right.x = 100;
        g.place(g.layer(), 1, engine::instance("toggle", "snd_mc1", right));
        right.x = 200;
        g.place(g.layer(), 1, engine::instance("bar", "barMc", right));
        // The level's own clips.
        engine::DisplayProps below;
        below.y = 300;
        g.place(g.layer(), 3, engine::instance("toggle", "nextBut", below));
        below.x = 300;
        g.place(g.layer(), 3, engine::instance("toggle", "thing", below));
        engine::DisplayProps small;
        // At 0.01 the 800 x 480 picture inside the carrier shrinks to 8 x 4.8, a tip that fits
        // well within a 40 x 40 toggle.
        small.scaleX = small.scaleY = 0.01;
        g.place(g.layer(), 3, engine::instance("carrier", "dragMc", small));
        g.place(g.layer(), 3, engine::instance("pinger", "pinger"));
        lib->add(g.build());
        auto sounds = std::make_shared<engine::SoundLibrary>();
        for (const char* n : {"music", "pop", "loop"}) sounds->add(engine::Sound::placeholder(n));
        context->library = lib;
        context->sounds = sounds;
        // Must be registered before the instantiate call below, which needs the class. The pointer
        // is taken before the unique_ptr is handed over, so `game` does not own the object and
        // stays null until this runs.
        context->classes["TestGame"] = [this](engine::Clip& c) {
            auto g = std::make_unique<TestGame>(c, env);
            game = g.get();
            return g;
        };
        root = stage.instantiate(context, "game", "game");
        stage.root()->addChild(root);
    }
    // Keeps the log's order and its repeats but drops events of other kinds, such as stops.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& e : fakes.mixer.log()) {
            if (e.kind == engine::SoundEvent::Kind::play) names.push_back(e.sound);
        }
        return names;
    }
};

}  // namespace games
