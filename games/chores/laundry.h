#pragma once
// The chores game's laundry ("page3"), the first half of its third level: six garments into the
// washing machine, detergent and the wash, softener and the rinse, the washed load into the
// basket, the six garments hung on the line, dried and taken down again, and a closing panel
// that leads on to the ironing. Its steps are the game root's methods by name.
#include <string>
#include <string_view>

#include "games/chores/hinted_level.h"

namespace chores {

class ChoresLaundry : public HintedLevel {
  public:
    static constexpr const char* kScreen = "page3";
    static constexpr int kGarments = 6;
    // Carrier frames.
    static constexpr int kDetergent = 94, kSoftener = 95, kLoad = 96;

    explicit ChoresLaundry(ChoresGame& game);

    void clickFunc4(const engine::PointerInfo& info);  // the page's press handler
    void moveFun32();                                  // the page's move handler

    // The step chain.
    void washFunc_1();
    void washFunc_2();
    void washFunc_3();
    void washFunc_4();
    void washFunc_5();
    void washFunc_6();
    void washFunc_7();
    void washFunc_8();
    void washFunc_9();
    void washFunc_10();
    void washFunc_11();
    void washFunc_12();
    void washFunc_13();
    void washFunc_14();
    void washFunc_15();
    void washFunc_16();
    void washFunc_17();
    void washFunc_18();
    void washFunc_181();
    void washFunc_19();
    void washFunc_20();
    void washFunc_210();
    void washFunc_21();
    void washFunc_22();
    void washFunc_23();
    void countMfunn1();  // a garment into the drum
    void countMfunn2();  // a garment onto the line
    void countMfunn3();  // a dry garment of the first three into the basket
    void countMfunn4();  // ... of the last three

  protected:
    void onEnter() override;

  private:
    using Step = void (ChoresLaundry::*)();
    void later(double ms, Step step);
    engine::ClipRef washer() const;
    engine::ClipRef basket() const;
    // Presses that change the washer's frame and wait for the next step.
    bool machineButton(const std::string& pressed, const char* hotspot, int washerFrame, Step next);
    bool takeDown(const std::string& pressed, const char* hotspot, int firstPeg, int arrowFrame);
    bool dropDry(int zoneFrame, Step count);
    // One more thing placed in the run: below `total` the same hotspot is offered again; at
    // `total` the count starts again, the praise shows and `next` follows 3000 ms later (true).
    bool countRun(int total, int frame, const char* hotspot, Step next);
};

}  // namespace chores
