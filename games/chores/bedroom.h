#pragma once
// The bedroom, the chores game's first level on "page1": ten things put back with a checklist,
// ten pieces of rubbish into the bin, six garments into the basket, four dust patches vacuumed,
// nine tools handed over by the assistant (rubbing, opening cupboards, timers) and five
// decorations placed, to the result panel. One chain of named steps; one press handler and one
// move handler on the whole screen of the app; every pick and put-down is a press.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/clip/clip.h"
#include "engine/host/game_env.h"
#include "games/common/level_base.h"

namespace chores {

class ChoresGame;

// The bedroom's checklist (class Symbol44_401): resting on its frame 1 it zooms each of its ten
// entries in (0.4 s, elastic ease-out).
class Checklist : public engine::Behaviour {
  public:
    static constexpr double kSeconds = 0.4;
    explicit Checklist(const engine::GameEnv& env) : env_(env) {}
    void arrived(engine::Clip& clip, int frame) override;

  private:
    engine::GameEnv env_;
};

// A tool that the assistant hands over.
struct BedroomTool {
    int carrierFrame;                  // 72 + its number
    const char* hotspot;               // on arrowMc1, which shows frame 4 + its number
    int card;                          // instMc frame, 0 for none
    int barFrame;                      // barMc frame while it works, 0 for none
    const char* next;                  // the step after its chore
    std::vector<const char*> targets;  // in roommc
    const char* zone;                  // child of a target that the tip must touch, "" itself
    int stopFrame;                     // targets step while below it
    bool firstOnly;                    // one target per move (else each on its own)
    bool setsStopAtEnd;                // the target of the last step goes to its stop frame
};

class Bedroom : public games::LevelBase {
  public:
    static constexpr const char* kLabel = "page1";
    static constexpr int kThings = 10, kRubbish = 10, kGarments = 6, kPatches = 4;
    static constexpr int kDecorations = 5, kTools = 9;
    static constexpr int kVacuumFrame = 72, kPatchClean = 100;
    static constexpr double kRoomZoom = 1.35;

    explicit Bedroom(ChoresGame& game);

    // The press and move handlers on the whole screen (each acts only on "page1").
    void clickFunc3(const engine::PointerInfo& info);
    void moveFun31(const engine::PointerInfo& info);
    // Counters of finished items of the chore in progress.
    void countMfun1();
    void countMfun2();
    void countMfun3();
    void countMfun4();
    void countMfun5();
    void countMfun6();
    // The room zoomed in on the things and back out.
    void zoomFun001();
    void zoomFun002();

    static const BedroomTool& tool(int t);  // t from 1 to 9

  protected:
    // The entry of "page1", once per visit.
    void onEnter() override;

  private:
    engine::ClipRef room(const std::string& name) const { return find("roommc." + name); }
    void defineSteps();
    void step(const std::string& name, std::function<void()> action, double afterMs = 0,
              const std::string& next = "");
    void appear1();
    void zoomRoom(double x, double y, double scale);
    void modelIn();
    void modelOut();
    void offer(const engine::ClipRef& item, bool toFrame2);
    void hint(int frame);
    bool pressTools(const engine::ClipPtr& target);
    bool pressThings(const engine::ClipPtr& target, int k);
    bool pressDecorations(const engine::ClipPtr& target);
    void takeTool(int t);
    void rubTool(int t);
    void vacuum();
    void endTool(int t, const engine::ClipRef& lastTarget);
    void openCupboard(const std::vector<const char*>& cupboards, int toolFrame);
    void toolBack(int toolFrame);
    // Only the entries of the checklist page shown are drawn.
    void showChecklistPage(int page);

    ChoresGame& g_;
};

}  // namespace chores
