#pragma once
// What a game's code names in its package, held against a loaded package in the game's tests:
// symbols with their frame counts, class names, labels and the named children of given frames,
// and the game-root methods and sound channels that the frame actions call. A package and the
// code that drives it cannot drift apart unnoticed.
//
//   PackageExpectations expect(*package.library);
//   expect.symbol("preloader").frames(310).labels({"start"}).child(300, "bar", "fill");
//   expect.registeredMethods(rootMethodNames);
//   EXPECT_THAT(expect.mismatches(), ::testing::IsEmpty());
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/clip/symbol.h"

namespace engine {

class PackageExpectations {
  public:
    class SymbolExpectation {
      public:
        SymbolExpectation& frames(int count);
        SymbolExpectation& className(std::string name);
        // Each label exists (anywhere on the timeline).
        SymbolExpectation& labels(std::vector<std::string> names);
        // The label stands on exactly this frame.
        SymbolExpectation& label(std::string name, int frame);
        // A child of this instance name stands on the frame; of that symbol when one is given.
        SymbolExpectation& child(int frame, std::string name, std::string symbol = {});

      private:
        friend class PackageExpectations;
        struct Child {
            int frame;
            std::string name;
            std::string symbol;
        };
        std::optional<int> frames_;
        std::optional<std::string> className_;
        std::vector<std::string> labels_;
        std::vector<std::pair<std::string, int>> labelsAt_;
        std::vector<Child> children_;
    };

    explicit PackageExpectations(const Library& library);

    // The symbol exists; the returned expectation adds what else must hold for it.
    SymbolExpectation& symbol(const std::string& id);
    // Some symbol carries this class name (the code binds behaviour to it).
    PackageExpectations& classNamed(std::string className);
    // Every method that a frame action calls is among these (the game root's registry).
    PackageExpectations& registeredMethods(std::set<std::string> names);
    // Every channel that a frame action stops is among these.
    PackageExpectations& registeredChannels(std::set<std::string> names);

    // One sentence per expectation that the package does not meet; empty when all hold.
    std::vector<std::string> mismatches() const;

  private:
    const Library& library_;
    std::map<std::string, SymbolExpectation> symbols_;
    std::vector<std::string> classes_;
    std::optional<std::set<std::string>> methods_;
    std::optional<std::set<std::string>> channels_;
};

// The game-root methods that the library's frame actions call, now or later.
std::set<std::string> calledMethods(const Library& library);
// The sound channels that the library's frame actions stop.
std::set<std::string> stoppedChannels(const Library& library);

}  // namespace engine
