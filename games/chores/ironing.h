#pragma once
// The chores game's ironing ("page4"), the end of its third level: nine garments, one at a time,
// laid on the board, ironed with the iron held down and moved over them, the first six folded,
// and carried to three shelves; then the result panel, which leads to the end page.
#include <string>
#include <string_view>

#include "games/chores/hinted_level.h"

namespace chores {

class ChoresIroning : public HintedLevel {
  public:
    static constexpr const char* kScreen = "page4";
    static constexpr int kIroningHand = 2;  // carrier frame: the iron in the ironing hand
    static constexpr int kIron = 118;       // carrier frame: the iron from its stand
    static constexpr int kFillEnd = 300;    // the rub fill's last frame

    explicit ChoresIroning(ChoresGame& game);

    void clickFunc5(const engine::PointerInfo& info);  // press
    void clickFunc05();                                // release
    void moveFun33();                                  // move

    void washFuncc_1();
    void washFuncc_2();  // also washFuncc_4
    void washFuncc_5();
    void washFuncc_6();
    void washFuncc_71();
    void washFuncc_7();
    void washFuncc_8();
    void washFuncc_9();
    void washFuncc_10();

  protected:
    void onEnter() override;

  private:
    using Step = void (ChoresIroning::*)();
    void later(double ms, Step step);
    void ironed();  // the fill is full
    bool shelfPick(const std::string& pressed);
    bool shelfDrop();
};

}  // namespace chores
