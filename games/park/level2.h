#pragma once
// The park's second level, the screen "level2": the park scene repaired in one chain of steps.
// The scene is zoomed onto two holes and two cracks, rubbed with four tools in turn (a reward
// bubble after the first, third and fourth), and one spot is struck twice with the hammer.
// Its steps are entries of its step chain; the fills and the struck spot call theirs by name.
#include <string>
#include <string_view>

#include "engine/clip/clip.h"
#include "games/common/level_base.h"

namespace park {

class ParkGame;

class ParkLevel2 : public games::LevelBase {
  public:
    static constexpr const char* kScreen = "level2";

    explicit ParkLevel2(ParkGame& game);

    // Level state, set by the entry.
    int dreamCount = 0;  // bubbles shown; chooses the step after a bubble
    int starthit3 = 0;   // line tracing
    bool drawing3 = false;
    double bgX1 = 0, bgY1 = 0;         // where the scene stood on entry: the zoom back's target
    int numCheck1 = 0, numCheck2 = 0;  // chair counters

    // The level's handlers on the whole screen of the app.
    void downfun(const engine::PointerInfo& info);  // press
    void upfun();                                   // release
    void movefun();                                 // pointer move (rub step)

    void startFun1();  // the introduction panel in
    // The scene zooms of `bgClip`.
    void zoombginFun();   // onto the holes
    void zoombginFun1();  // onto the chain
    void zoombgoutFun();  // back
    // The carrier `dragMc`.
    void startDragFun01();  // pickUp
    void stopDragFun01();   // putDown

    // The holes, cracks and hammer.
    void stepone1();
    void stepone2();
    void stepone3();
    void stepone4();  // fill 1 full
    void stepone5();
    void stepone6();
    void stepone7();  // fill 2 full
    void stepone8();
    void stepone9();
    void stepone10();  // fill 3 full
    void stepone11();
    void stepone12();
    void stepone13();  // fill 4 full
    void stepone14();
    void stepone15();
    void stepone16();  // the first blow landed
    void stepone17();  // the second blow landed
    // The reward bubble.
    void steptwo1();
    void steptwo2();

    // The chain and the lines.
    void stepone18();
    void stepone19();
    void stepone20();
    void stepone21();  // a right part on the chain
    void stepone22();
    void stepone23();
    void stepone24();
    void stepone25();
    void stepone26();  // fill 5 full
    void stepone27();
    void stepone28();
    void stepone29();
    void stepone30();  // a line traced
    void stepone31();
    void stepone32();

    // The chair and the decorations.
    void call_Fun1();
    void call_Fun2();
    void call_Fun3();  // the next chair tool offered
    void call_Fun4();  // a spot done with the second chair tool
    void call_Fun5();  // a blow of the third chair tool done
    void stepone33();
    void checkFun();

    // The side list's scroll by one of its arrows (1 forward, 2 back).
    void scrollList(int arrow);

  protected:
    void onEnter() override;

  private:
    using Step = void (ParkLevel2::*)();
    void later(double ms, Step step);
    // Hand pointer, children not pressable and the hover growth.
    void setUp(const engine::ClipRef& control) const;
    void offer(const engine::ClipRef& icon) const;
    void pickTool(int tool, const engine::ClipRef& icon);
    void pressHotspot();
    void hotspotOn(int hint);
    void barIn(int frame);
    void rubSpots(const char* first, const char* second, int bound);
    void strike(const char* blowLabel);
    void pickChairTool(int tool, const engine::ClipRef& icon);
    void dropChairTool(int carried);
    void pickDecoration(int deco);
    void dropDecoration(int deco);
    void finishLevel();
    void pickPart(int part);
    void dropPart(int carried);
    void penMove();
    void setArrow(const engine::ClipRef& arrow, bool enabled) const;
    // The end of a rubbing tool's chore: the tool put down and the bar out.
    void endRub();

    ParkGame& game_;
};

}  // namespace park
