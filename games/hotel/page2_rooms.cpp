// The step chain of the hotel's second level: the instructions, the map and its three rooms.
#include "games/common/level_motion.h"
#include "games/hotel/hotel_game.h"
#include "games/hotel/page2.h"

namespace hotel {

namespace {

// A tray slides in, and its tools are offered this long after.
constexpr double kTrayToOffer = 700;
// A room's end: the praise, its tray (or bin) out 500 ms later, the room left 3000 ms after the
// end.
constexpr double kEndToOut = 500, kOutToLeave = 2500;

}  // namespace

// Only registers the steps; no action runs here. A step with a `next` name hands on to that step
// after its delay. A step without one, such as `feedFunc_4`, ends the run there, and the chain
// goes on only when something outside this table starts another step. The last step of each of the
// three rooms names `setFunc_1`, so play returns to the map. The actions capture `this`, so they
// may run only while the page is alive.
void Page2::defineSteps() {
    // These helpers build step actions. The returned lambda copies `frame` because the helper's
    // own locals are gone by the time the step runs. The null icon tells `trayStep` to move the
    // tray itself.
    auto tray = [this](int frame) { return [this, frame] { trayStep(frame, nullptr); }; };
    // Here the icon selects the work and the 0 is just a filler for the tray frame. Only the
    // pointer is kept, so pass a string literal or other text that outlives the table.
    auto used = [this](const char* icon) { return [this, icon] { trayStep(0, icon); }; };
    auto tool = [this](const char* icon) { return [this, icon] { offer({icon}); }; };
    // The first number is the arrow's frame, not a tray frame: `hotspot(8, "hit11")` ends in
    // `liveHotspot(8, "hit11")`.
    auto hotspot = [this](int frame, const char* spot) {
        return [this, frame, spot] { liveHotspot(frame, spot); };
    };
    // Shared by the four guarded end steps. Room 2 has no such guard; it calls `praise()` directly
    // in `feedFunc_46`.
    auto roomDoneFn = [this] { roomDone(); };

    // Names are plain strings and the padding zeros count: `feedFunc_4`, `feedFunc_04` and
    // `feedFunc_004` are three different steps. In the usual pair the padded step brings the tray
    // and the shorter one offers the tool 700 ms later.
    steps().add({
        // The instructions, then the map of the rooms not yet done.
        {"setFunc_01", [this] { instructions(); }},
        {"setFunc_1", [this] { showMap(); }},

        // Room 1, the floor scene `clean11`: the rubbish to the bin, seven tools, the items.
        {"feedFunc_1", [this] { binIn(); }, 800, "feedFunc_2"},
        {"feedFunc_2",
         [this] {
             // The pieces are named relative to the scene given last, while the check in
             // `feedFunc_3` needs the full paths, such as `clean11.t1`. Keep the two lists in
             // step.
             drops({"t1", "t2", "t3", "t4"}, "clean11");
         }},
        {.name = "feedFunc_3",
         .action = roomDoneFn,
         .afterMs = kEndToOut,
         .next = "feedFunc_04",
         .when =
             [this] {
                 // `endsOnce` must stay last, since it records the room as ended. With three
                 // pieces on frame 3 and one not, `allOnFrame` is false and `endsOnce` is not
                 // called, so a later try can still succeed. Called first, it would use up the
                 // single ending too early. After success the bin leaves at 500 ms, tray 1 comes
                 // at 3000 ms and `ic01` is offered at 3700 ms.
                 return allOnFrame({"clean11.t1", "clean11.t2", "clean11.t3", "clean11.t4"}, 3) &&
                        endsOnce("feedFunc_3");
             }},
        {"feedFunc_04", [this] { binOut(); }, kOutToLeave, "feedFunc_004"},
        {"feedFunc_004", tray(1), kTrayToOffer, "feedFunc_4"},
        {"feedFunc_4", tool("ic01")},
        {"feedFunc_05", tray(2), kTrayToOffer, "feedFunc_5"},
        {"feedFunc_5", tool("ic02")},
        {"feedFunc_06", tray(3), kTrayToOffer, "feedFunc_6"},
        {"feedFunc_6", tool("ic03")},
        {"feedFunc_07", used("ic03"), kTrayToOffer, "feedFunc_7"},
        {"feedFunc_7", tool("ic04")},
        {"feedFunc_08", tray(4), kTrayToOffer, "feedFunc_8"},
        {"feedFunc_8", tool("ic05")},
        {"feedFunc_09", used("ic05"), kTrayToOffer, "feedFunc_9"},
        {"feedFunc_9", tool("ic06")},
        // The hotspots of the two cupboards and the drawer (pressHotspot).
        {"feedFunc_10", hotspot(8, "hit11")},
        {"feedFunc_11", hotspot(9, "hit12")},
        {"feedFunc_12", hotspot(10, "hit13")},
        {"feedFunc_013", tray(5), kTrayToOffer, "feedFunc_13"},
        {"feedFunc_13", tool("ic07")},
        {"feedFunc_014", tray(6), kTrayToOffer, "feedFunc_14"},
        {"feedFunc_14", tool("ic08")},
        {"feedFunc_015", tray(7), kTrayToOffer, "feedFunc_15"},
        {"feedFunc_15",
         [this] {
             // The `true` offers these as items rather than tools; all three are offered at once,
             // so they may be placed in any order.
             offer({"ic09", "ic010", "ic0101"}, true);
         }},
        {.name = "feedFunc_16",
         .action = roomDoneFn,
         .afterMs = kEndToOut,
         .next = "feedFunc_017",
         .when =
             [this] {
                 // The finished frame differs by clip: 5 for `tt2` and `tt1`, but 1 for `tt4`,
                 // hence two calls.
                 return allOnFrame({"clean11.tt2", "clean11.tt1"}, 5) &&
                        allOnFrame({"clean11.tt4"}, 1) && endsOnce("feedFunc_16");
             }},
        {"feedFunc_017",
         [this] {
             // Runs 500 ms after the praise; the room is left at 3000 ms and the map follows at
             // 4000 ms.
             game_.appear1sound();
             trayOut();
         },
         kOutToLeave, "feedFunc_0017"},
        {"feedFunc_0017",
         [this] {
             game_.appear1sound();
             // Set before `setFunc_1` runs, so that the map already counts this room as done.
             game_.roomval1 = 1;
             games::slideScaled(game_.env(), find("clean11"), -220, -170, 1.0, 0.5,
                                engine::Easing::RegularOut);
         },
         1000, "setFunc_1"},

        // Room 2, frame 3 of `zoomset01`, with the close-ups of `zoomm`.
        {"feedFunc_031", tray(13), kTrayToOffer, "feedFunc_31"},
        {"feedFunc_31", tool("ic021")},
        {"feedFunc_032", tray(14), kTrayToOffer, "feedFunc_32"},
        {"feedFunc_32", tool("ic022")},
        {"feedFunc_033", tray(15), kTrayToOffer, "feedFunc_33"},
        {"feedFunc_33", tool("ic023")},
        {"feedFunc_034", used("ic023"), kTrayToOffer, "feedFunc_34"},
        {"feedFunc_34", tool("ic024")},
        {"feedFunc_035", tray(16), kTrayToOffer, "feedFunc_35"},
        {"feedFunc_35", tool("ic025")},
        {"feedFunc_036", used("ic025"), kTrayToOffer, "feedFunc_36"},
        {"feedFunc_36", tool("ic026")},
        // The first close-up: the basin, then its flush.
        {"feedFunc_37", hotspot(20, "hit1a")},
        {"feedFunc_038", tray(17), kTrayToOffer, "feedFunc_38"},
        {"feedFunc_38", tool("ic027")},
        {"feedFunc_039", used("ic027"), kTrayToOffer, "feedFunc_39"},
        {"feedFunc_39", tool("ic028")},
        {"feedFunc_40", hotspot(23, "hit1c")},
        {"feedFunc_041",
         [this] {
             game_.appear1sound();
             // Changes the room behind while the close-up is still over it, so the new state shows
             // as `zoomm` shrinks away.
             find("zoomset01.tdust05").gotoAndStop(2);
             games::zoomOut(game_.env(), find("zoomm"), 1.0);
         },
         1000, "feedFunc_41"},
        // The second close-up.
        {"feedFunc_41", hotspot(21, "hit1b")},
        {"feedFunc_042", tray(18), kTrayToOffer, "feedFunc_42"},
        {"feedFunc_42", tool("ic029")},
        {"feedFunc_43", [this] { find("barMc").gotoAndStop(6); }},
        {"feedFunc_44", hotspot(24, "hit1d")},
        {"feedFunc_45",
         [this] {
             // Same order as for the first close-up, but this exit leads to the room's praise:
             // 1000 ms to the praise, 3000 ms more to leaving the room, and another 1000 ms to the
             // map.
             find("zoomset01.tdust06").gotoAndStop(2);
             games::zoomOut(game_.env(), find("zoomm"), 1.0);
         },
         1000, "feedFunc_46"},
        {"feedFunc_46", [this] { praise(); }, 3000, "feedFunc_47"},
        {"feedFunc_47",
         [this] {
             game_.appear1sound();
             game_.roomval2 = 1;
             games::zoomOut(game_.env(), find("zoomset01"), 1.0);
         },
         1000, "setFunc_1"},

        // Room 3, frame 2 of `zoomset01`: the rubbish to the bin, the tools, the two vases.
        {"feedFunc_21", [this] { binIn(); }, 800, "feedFunc_22"},
        {"feedFunc_22",
         [this] {
             drops({"th1", "th2", "th3", "th4"}, "zoomset01");
         }},
        {.name = "feedFunc_23",
         .action = roomDoneFn,
         .afterMs = kEndToOut,
         .next = "feedFunc_024",
         .when =
             [this] {
                 // Same guard order as in room 1, under its own check name. Reusing another
                 // check's name would block this ending once that one had been recorded.
                 return allOnFrame(
                            {"zoomset01.th1", "zoomset01.th2", "zoomset01.th3", "zoomset01.th4"},
                            3) &&
                        endsOnce("feedFunc_23");
             }},
        {"feedFunc_024", [this] { binOut(); }, kOutToLeave, "feedFunc_0024"},
        {"feedFunc_0024", tray(8), kTrayToOffer, "feedFunc_24"},
        {"feedFunc_24", tool("ic011")},
        {"feedFunc_025", [this] { find("barMc").gotoAndStop(4); }},
        {"feedFunc_0025", tray(9), kTrayToOffer, "feedFunc_25"},
        {"feedFunc_25", tool("ic012")},
        {"feedFunc_026", used("ic012"), kTrayToOffer, "feedFunc_26"},
        {"feedFunc_26", tool("ic013")},
        {"feedFunc_027", tray(10), kTrayToOffer, "feedFunc_27"},
        {"feedFunc_27", tool("ic014")},
        {"feedFunc_0028",
         [this] {
             // This step has no `next`, so the chain waits here with the tool in hand;
             // `feedFunc_028` has to be started separately.
             find("zoomset01.spy01.spy11").setVisible(true);
             // The same spray comes back into the hand for the second spot.
             pick(26);
             find("dragMc").setVisible(true);
         }},
        {"feedFunc_028", used("ic014"), kTrayToOffer, "feedFunc_28"},
        {"feedFunc_28", tool("ic015")},
        {"feedFunc_029", tray(11), kTrayToOffer, "feedFunc_29"},
        {"feedFunc_29", tool("ic016")},
        {"feedFunc_030", tray(12), kTrayToOffer, "feedFunc_30"},
        {"feedFunc_30",
         [this] {
             offer({"ic017", "ic018"}, true);
         }},
        {.name = "feedFunc_301",
         .action = roomDoneFn,
         .afterMs = kEndToOut,
         .next = "feedFunc_3011",
         .when =
             [this] {
                 // Both vases must be on frame 1 together; one alone does not end the room.
                 return allOnFrame({"zoomset01.ves01", "zoomset01.ves02"}, 1) &&
                        endsOnce("feedFunc_301");
             }},
        {"feedFunc_3011",
         [this] {
             game_.appear1sound();
             trayOut();
         },
         kOutToLeave, "feedFunc_30111"},
        {"feedFunc_30111",
         [this] {
             game_.appear1sound();
             game_.roomval3 = 1;
             // `clean11` is room 1's scene, yet room 3 changes a clip inside it, so it must still
             // exist when this room ends.
             find("clean11.cc").gotoAndStop(2);
             games::zoomOut(game_.env(), find("zoomset01"), 1.0);
         },
         1000, "setFunc_1"},
    });
}

}  // namespace hotel
