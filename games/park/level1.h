#pragma once
// The park's first level, the screen "level1": the park cleaned. Five pieces of litter go to
// the bin; the spring horse is washed with five tools while the scene is zoomed in on it; the
// slide is cleaned with four; the leaves, the paper and a last heap each leave a pan that goes
// to the bin. Its steps are entries of its step chain; the ones the package's clips call by name
// at their stop frames are methods of the game root too.
#include <functional>
#include <memory>
#include <string>

#include "engine/clip/clip.h"
#include "games/common/level_base.h"

namespace park {

class ParkGame;

class ParkLevel1 : public games::LevelBase {
  public:
    static constexpr const char* kScreen = "level1";
    static constexpr int kTools = 15;
    static constexpr double kTrayIn = 70.05;
    static constexpr double kBinIn = 69;

    explicit ParkLevel1(ParkGame& game);

    // The level's handlers on the whole screen of the app.
    void downfun4(const engine::PointerInfo& info);
    void upFun5();
    void moveFun1();

    // putDown: the carrier parked at x 1000, empty, the pointer shown (only on this screen).
    void StopDragFun3();

    // What a tool is: its carrier frame, hint frame, bar frame (0: it does not rub) and tray
    // page. Tools are numbered 1 to 15.
    struct Tool {
        int carried;
        int hint;
        int bar;
        int page;
    };
    static Tool tool(int n);

    // The step chain, in the order of play.
    void funR1();   // the intro panel
    void falfun();  // the intro panel leaves
    void funR3();   // the litter offered
    void funR4();   // a piece of litter counted
    void sa1();     // the thought bubble
    void tru1();    // the second panel
    void fal1();    // the second panel leaves
    void funr5();   // the horse waits for a press
    void funR5();   // tool 1 (the hose)
    void funR7();
    void funR8();
    void funR9();
    void funR10();
    void funR11();
    void funR12();
    void funR13();
    void funR14();
    void funR15();  // back from the horse
    void funr16();  // the slide
    void funR17();
    void funR18();
    void funR19();
    void funR20();
    void funR21();
    void funR22();
    void funR23();
    void funR24();  // the leaves
    void funR25();
    void funR26();
    void funR27();
    void funR29();  // the paper
    void funR30();
    void funR31();
    void funR32();  // the last heap
    void funR33();
    void funR34();  // the star burst
    void finfun();  // the result panel

  protected:
    void onEnter() override;

  private:
    using Step = void (ParkLevel1::*)();
    engine::ClipRef toolIcon(int n) const;
    void later(double ms, Step step);
    // A tween's end that runs `then` only in the visit that started the tween.
    std::function<void()> thenStep(Step then);
    void scaleTo(const engine::ClipRef& clip, double scale, double seconds, Step then = nullptr);
    void moveBin(double x, double seconds, bool strong, Step then = nullptr);
    void trayTo(double x);
    // A pan is live only once the step of its heap has come.
    void wakePan(const char* path);
    // Offers tool n: the tray on its page comes in and the tool waits on frame 2.
    void offerTool(int n, bool correct = true, bool clearBubble = true);
    void pickTool(int n, const engine::ClipRef& icon);
    // The hand holds one thing: false (and nothing changes) when something is in hand.
    bool takeIntoHand(int frame, int hint);
    void endChore();
    void bubble();
    void toolDone(int n);
    // A rub step on `hitTarget`, advancing `stepped` below `stop`, and the fill of bar frame.
    bool rub(const engine::ClipRef& hitTarget, const engine::ClipRef& stepped, int stop,
             int barFrame);

    ParkGame& game_;
};

// The picture of the thought bubble: one of its frames 1 to 5, chosen at random each time the
// clip is shown anew.
class RandomPictureClip : public engine::Behaviour {
  public:
    explicit RandomPictureClip(engine::Stage& stage) : stage_(stage) {}
    void constructed(engine::Clip& clip) override;

  private:
    engine::Stage& stage_;
};

// A clip that takes presses as a whole from its first frame on (the next buttons): hand pointer
// on, children not pressable. `handPointer` false only makes its children not pressable (the
// spring horse).
class WholeClip : public engine::Behaviour {
  public:
    explicit WholeClip(bool handPointer) : handPointer_(handPointer) {}
    void arrived(engine::Clip& clip, int frame) override;

  private:
    bool handPointer_;
};

// A pan: whole and not pressable when it appears; the level makes it live when the step of its
// heap comes, so that no press can take it before.
class PanClip : public engine::Behaviour {
  public:
    void arrived(engine::Clip& clip, int frame) override;
};

}  // namespace park
