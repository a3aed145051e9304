// The step chains of the three rooms of the hotel's second level.
#include "games/common/level_motion.h"
#include "games/common/tray_kit.h"
#include "games/hotel/hotel_game.h"
#include "games/hotel/page2.h"

namespace hotel {

using engine::ClipRef;

// ---- room 1 -----------------------------------------------------------------------------------

void Page2::feedFunc_1() {
    binIn();
    later(800, &Page2::feedFunc_2);
}

void Page2::feedFunc_2() {
    drops({"t1", "t2", "t3", "t4"}, "clean11");
}

void Page2::feedFunc_3() {
    if (!allOnFrame({"clean11.t1", "clean11.t2", "clean11.t3", "clean11.t4"}, 3)) return;
    if (carrier().frame() != 1) return;
    roomDone(&Page2::feedFunc_04, &Page2::feedFunc_004);
}

void Page2::feedFunc_04() {
    binOut();
}
void Page2::feedFunc_004() {
    trayStep(1, nullptr, &Page2::feedFunc_4);
}
void Page2::feedFunc_4() {
    offer({"ic01"});
}
void Page2::feedFunc_05() {
    trayStep(2, nullptr, &Page2::feedFunc_5);
}
void Page2::feedFunc_5() {
    offer({"ic02"});
}
void Page2::feedFunc_06() {
    trayStep(3, nullptr, &Page2::feedFunc_6);
}
void Page2::feedFunc_6() {
    offer({"ic03"});
}
void Page2::feedFunc_07() {
    trayStep(3, "ic03", &Page2::feedFunc_7);
}
void Page2::feedFunc_7() {
    offer({"ic04"});
}
void Page2::feedFunc_08() {
    trayStep(4, nullptr, &Page2::feedFunc_8);
}
void Page2::feedFunc_8() {
    offer({"ic05"});
}
void Page2::feedFunc_09() {
    trayStep(4, "ic05", &Page2::feedFunc_9);
}
void Page2::feedFunc_9() {
    offer({"ic06"});
}
void Page2::feedFunc_10() {
    liveHotspot(8, "hit11");
}
void Page2::feedFunc_11() {
    liveHotspot(9, "hit12");
}
void Page2::feedFunc_12() {
    liveHotspot(10, "hit13");
}
void Page2::feedFunc_013() {
    trayStep(5, nullptr, &Page2::feedFunc_13);
}
void Page2::feedFunc_13() {
    offer({"ic07"});
}
void Page2::feedFunc_014() {
    trayStep(6, nullptr, &Page2::feedFunc_14);
}
void Page2::feedFunc_14() {
    offer({"ic08"});
}
void Page2::feedFunc_015() {
    trayStep(7, nullptr, &Page2::feedFunc_15);
}
void Page2::feedFunc_15() {
    offer({"ic09", "ic010", "ic0101"}, true);
}

void Page2::feedFunc_16() {
    if (!allOnFrame({"clean11.tt2", "clean11.tt1"}, 5) || !allOnFrame({"clean11.tt4"}, 1)) return;
    if (carrier().frame() != 1) return;
    roomDone(&Page2::feedFunc_017, &Page2::feedFunc_0017);
}

void Page2::feedFunc_017() {
    game_.appear1sound();
    trayOut();
}

void Page2::feedFunc_0017() {
    game_.appear1sound();
    game_.roomval1 = 1;
    games::slideScaled(game_.env(), find("clean11"), -220, -170, 1.0, 0.5,
                       engine::Easing::RegularOut);
    later(1000, &Page2::setFunc_1);
}

// ---- room 2 -----------------------------------------------------------------------------------

void Page2::feedFunc_031() {
    trayStep(13, nullptr, &Page2::feedFunc_31);
}
void Page2::feedFunc_31() {
    offer({"ic021"});
}
void Page2::feedFunc_032() {
    trayStep(14, nullptr, &Page2::feedFunc_32);
}
void Page2::feedFunc_32() {
    offer({"ic022"});
}
void Page2::feedFunc_033() {
    trayStep(15, nullptr, &Page2::feedFunc_33);
}
void Page2::feedFunc_33() {
    offer({"ic023"});
}
void Page2::feedFunc_034() {
    trayStep(15, "ic023", &Page2::feedFunc_34);
}
void Page2::feedFunc_34() {
    offer({"ic024"});
}
void Page2::feedFunc_035() {
    trayStep(16, nullptr, &Page2::feedFunc_35);
}
void Page2::feedFunc_35() {
    offer({"ic025"});
}
void Page2::feedFunc_036() {
    trayStep(16, "ic025", &Page2::feedFunc_36);
}
void Page2::feedFunc_36() {
    offer({"ic026"});
}
void Page2::feedFunc_37() {
    liveHotspot(20, "hit1a");
}
void Page2::feedFunc_038() {
    trayStep(17, nullptr, &Page2::feedFunc_38);
}
void Page2::feedFunc_38() {
    offer({"ic027"});
}
void Page2::feedFunc_039() {
    trayStep(17, "ic027", &Page2::feedFunc_39);
}
void Page2::feedFunc_39() {
    offer({"ic028"});
}
void Page2::feedFunc_40() {
    liveHotspot(23, "hit1c");
}

void Page2::feedFunc_041() {
    game_.appear1sound();
    find("zoomset01.tdust05").gotoAndStop(2);
    games::zoomOut(game_.env(), find("zoomm"), 1.0);
    later(1000, &Page2::feedFunc_41);
}

void Page2::feedFunc_41() {
    liveHotspot(21, "hit1b");
}
void Page2::feedFunc_042() {
    trayStep(18, nullptr, &Page2::feedFunc_42);
}
void Page2::feedFunc_42() {
    offer({"ic029"});
}
void Page2::feedFunc_43() {
    find("barMc").gotoAndStop(6);
}
void Page2::feedFunc_44() {
    liveHotspot(24, "hit1d");
}

void Page2::feedFunc_45() {
    find("zoomset01.tdust06").gotoAndStop(2);
    games::zoomOut(game_.env(), find("zoomm"), 1.0);
    later(1000, &Page2::feedFunc_46);
}

void Page2::feedFunc_46() {
    praise();
    later(3000, &Page2::feedFunc_47);
}

void Page2::feedFunc_47() {
    game_.appear1sound();
    game_.roomval2 = 1;
    games::zoomOut(game_.env(), find("zoomset01"), 1.0);
    later(1000, &Page2::setFunc_1);
}

// ---- room 3 -----------------------------------------------------------------------------------

void Page2::feedFunc_21() {
    binIn();
    later(800, &Page2::feedFunc_22);
}

void Page2::feedFunc_22() {
    drops({"th1", "th2", "th3", "th4"}, "zoomset01");
}

void Page2::feedFunc_23() {
    if (!allOnFrame({"zoomset01.th1", "zoomset01.th2", "zoomset01.th3", "zoomset01.th4"}, 3)) {
        return;
    }
    if (carrier().frame() != 1) return;
    roomDone(&Page2::feedFunc_024, &Page2::feedFunc_0024);
}

void Page2::feedFunc_024() {
    binOut();
}
void Page2::feedFunc_0024() {
    trayStep(8, nullptr, &Page2::feedFunc_24);
}
void Page2::feedFunc_24() {
    offer({"ic011"});
}
void Page2::feedFunc_025() {
    find("barMc").gotoAndStop(4);
}
void Page2::feedFunc_0025() {
    trayStep(9, nullptr, &Page2::feedFunc_25);
}
void Page2::feedFunc_25() {
    offer({"ic012"});
}
void Page2::feedFunc_026() {
    trayStep(9, "ic012", &Page2::feedFunc_26);
}
void Page2::feedFunc_26() {
    offer({"ic013"});
}
void Page2::feedFunc_027() {
    trayStep(10, nullptr, &Page2::feedFunc_27);
}
void Page2::feedFunc_27() {
    offer({"ic014"});
}

void Page2::feedFunc_0028() {
    find("zoomset01.spy01.spy11").setVisible(true);
    // The same spray comes back into the hand for the second spot.
    pick(26);
    find("dragMc").setVisible(true);
}

void Page2::feedFunc_028() {
    trayStep(10, "ic014", &Page2::feedFunc_28);
}
void Page2::feedFunc_28() {
    offer({"ic015"});
}
void Page2::feedFunc_029() {
    trayStep(11, nullptr, &Page2::feedFunc_29);
}
void Page2::feedFunc_29() {
    offer({"ic016"});
}
void Page2::feedFunc_030() {
    trayStep(12, nullptr, &Page2::feedFunc_30);
}
void Page2::feedFunc_30() {
    offer({"ic017", "ic018"}, true);
}

void Page2::feedFunc_301() {
    if (!allOnFrame({"zoomset01.ves01", "zoomset01.ves02"}, 1)) return;
    if (carrier().frame() != 1) return;
    roomDone(&Page2::feedFunc_3011, &Page2::feedFunc_30111);
}

void Page2::feedFunc_3011() {
    game_.appear1sound();
    trayOut();
}

void Page2::feedFunc_30111() {
    game_.appear1sound();
    game_.roomval3 = 1;
    find("clean11.cc").gotoAndStop(2);
    games::zoomOut(game_.env(), find("zoomset01"), 1.0);
    later(1000, &Page2::setFunc_1);
}

}  // namespace hotel
