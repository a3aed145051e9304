#pragma once
// The activities game's level 2: the child picks one of six cloths, draws its lines with the
// pencil, cuts along them with the scissors and decorates the cut-out; the finish writes the
// design record that the final page reads. All progress lives on the game root.
#include <string>

#include "engine/clip/clip.h"
#include "games/common/level_base.h"

namespace activities {

class ActivitiesGame;

class Level2 : public games::LevelBase {
  public:
    // The level's steps; the ones its clips call are methods of the game root.
    explicit Level2(ActivitiesGame& game);

    static constexpr double kOfferX = 708;
    static constexpr double kParkedOfferX = 1900;
    static constexpr double kPanelShownX = 725;
    static constexpr double kPanelStartX = 900;
    static constexpr double kPanelParkedX = 1000;
    static constexpr int kPencilFrame = 56;
    static constexpr int kScissorsFrame = 57;
    static constexpr int kLayerEndFrame = 7;  // the frame of every design layer's "end"

    // The cloth choice, one-hot; the chosen cloth is the first whose value is 1.
    int NumS1 = 0, NumS2 = 0, NumS3 = 0, NumS4 = 0, NumS5 = 0, NumS6 = 0;
    bool drawing1 = false;  // pen down: a press with the tool in hand
    int lastDd = 1;         // the dd item dropped on the design last in this play
    int lastEe = 1;         // the ee item dropped on the design last in this play

    // The chosen cloth 1 to 6, or 0 before a choice.
    int cloth() const;

    void funBB1();     // the cloth choice panel comes in
    void funB2();      // the confirm button shows
    void funB3();      // the pencil is offered
    void dt1_Fun01();  // the decoration icons come in
    void funB64();     // the finish rule
    void downFun03(const engine::PointerInfo& info);
    void upFun03();
    void moveFun2();

    // The steps of cloth k; `step` 0 is the first line, 1.. the next lines, and so on (see
    // the table in level2.cpp).
    void firstGuide(int k, bool cut);
    void nextLine(int k, int n, bool cut);  // hands the tool back for line n + 1
    void offerScissors(int k);
    void cutOut(int k);

  protected:
    // The entry of the level's screen, after the root's common level entry.
    void onEnter() override;

  private:
    ActivitiesGame& game_;
    bool iconsLive_ = false;
    bool clothConfirmed_ = false;  // the cloth choice is over for this visit
    // The bb pattern while the base is cleared: it stands inside the base, and comes back
    // with the next base.
    int keptBb_ = 0;  // 0: none

    bool onLevel() const { return shown(); }
    void defineSteps();
    void makeButton(const engine::ClipRef& c);
    void setArrowEnabled(const engine::ClipRef& arrow, bool enabled);
    void choose(int n);
    void showChoicePage(int page, double zoomSec);
    void offerTool(int frame);
    void pickTool();
    void completeLine();
    void openCategory(int i);
    void panelPage(int frame);
    void pageAction();
    void pressItem(char category, int i);
    void dropItem(int carried);
    void clearLayers();
    void finish();
    void sparkle();
    void decorative(const engine::ClipRef& c);
};

}  // namespace activities
