#pragma once
// A level's chain of named steps: each entry has an action, and may name the step that follows
// it after a delay. The names are the level's own step names, so that a step can be run by
// name from the level, from a delayed call, or (for the few steps marked so) from the
// package's frame actions as a method of the game root.
//
// A check is a step with a condition: when it does not hold, the step does nothing (neither
// its action nor its next step), e.g. "when the last rubbish is in the bin, the room ends and
// the tray comes 500 ms later":
//
//   steps().add({
//       {"feedFunc_2", [this] { offerRubbish(); }},
//       {.name = "feedFunc_3", .action = [this] { endRoom(); }, .afterMs = 500,
//        .next = "feedFunc_4", .when = [this] { return allBinned(); }},
//       {"feedFunc_4", [this] { trayIn(); }},
//   });
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace games {

class GameRoot;

struct StepDef {
    std::string name = {};
    std::function<void()> action = {};
    double afterMs = 0;     // the delay before `next`
    std::string next = {};  // "" when nothing follows
    // A check's condition; empty for a step that always runs.
    std::function<bool()> when = {};
};

class StepChain {
  public:
    // How the chain schedules its next steps: `schedule(ms, name)` must run `run(name)` after
    // ms, in the same visit of the level only.
    using Schedule = std::function<void(double ms, const std::string& name)>;
    explicit StepChain(Schedule schedule) : schedule_(std::move(schedule)) {}

    // Adds (or replaces) a step.
    void add(StepDef def);
    void add(std::string name, std::function<void()> action, double afterMs = 0,
             std::string next = "") {
        add({std::move(name), std::move(action), afterMs, std::move(next)});
    }
    void add(std::initializer_list<StepDef> defs) {
        for (const StepDef& d : defs) add(d);
    }
    bool has(std::string_view name) const;
    // Runs the step's action, then schedules its next step (a check whose condition does not
    // hold does neither); false for an unknown name.
    bool run(std::string_view name);
    // The step that follows `name` ("" when none, or unknown).
    std::string next(std::string_view name) const;
    // Marks steps that the package's frame actions call: each becomes a method of the game
    // root that runs the step while `live()` holds. Only these are registered.
    void callableFrom(GameRoot& root, std::initializer_list<const char*> names,
                      std::function<bool()> live);

  private:
    Schedule schedule_;
    std::map<std::string, StepDef, std::less<>> steps_;
};

}  // namespace games
