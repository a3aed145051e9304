// The manifest language: keyframe ranges, tweens, placeholders, actions, includes, comments,
// the faults of malformed text, and the normalised text read back.
#include "engine/package/manifest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "package_fixture.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The expectation is not fatal: after a fault the test is marked as failed, but the caller still
// gets whatever was parsed and goes on with it.
Manifest parseOk(const std::string& text) {
    Faults faults;
    Manifest m = parseManifestText(text, "manifest.txt", faults);
    EXPECT_THAT(test::faultLines(faults), IsEmpty()) << text;
    return m;
}

// The result refers into the manifest passed in, so callers must keep that manifest in a variable;
// a temporary would leave the reference dangling. With no symbol or layer, at() throws instead of
// reading past the end.
const LayerDef& onlyLayer(const Manifest& m) {
    EXPECT_EQ(m.symbols.size(), 1u);
    EXPECT_EQ(m.symbols.at(0).layers.size(), 1u);
    return m.symbols.at(0).layers.at(0);
}

// A value written a..b is split over the ends of the range: scaleX is 0 on frame 1 and 1 on frame
// 300. A single value such as x=5 is copied to both keyframes. Only the first is marked as a
// tween, as nothing follows the second.
TEST(Manifest, TweenedRangeIsTwoKeyframes) {
    const Manifest m = parseOk(
        "symbol fill\n"
        "  layer\n"
        "    1-300 art bar.svg#fill x=5 scaleX=0..1  # the fill grows\n");
    const LayerDef& layer = onlyLayer(m);
    ASSERT_EQ(layer.keys.size(), 2u);
    EXPECT_EQ(layer.keys[0].frame, 1);
    EXPECT_EQ(layer.keys[1].frame, 300);
    EXPECT_TRUE(layer.keys[0].element->tween);
    EXPECT_FALSE(layer.keys[1].element->tween);
    EXPECT_EQ(layer.keys[0].element->props.scaleX, 0);
    EXPECT_EQ(layer.keys[1].element->props.scaleX, 1);
    EXPECT_EQ(layer.keys[1].element->props.x, 5);
    EXPECT_EQ(layer.keys[0].element->ref, "bar.svg#fill");  // '#' inside a word is no comment
    // The symbol gives no frames=, so its length comes from its last keyframe.
    EXPECT_EQ(m.symbols[0].frameCount(), 300);
}

// A placeholder makes each frame differ, so the range cannot be one tween. {n:2} counts from 1
// within the range and is padded to two digits, while {f} is the frame of the timeline: frame 4
// gives n=02 and f=4. The range of alpha is worked out for each frame, so frame 4 gets (4-3)/(5-3)
// = 0.5.
TEST(Manifest, PlaceholderRangeIsOneKeyframePerFrame) {
    const Manifest m = parseOk(
        "symbol bar frames=8\n"
        "  layer\n"
        "    3-5 art bar.svg#f{n:2} name=step{f} alpha=0..1\n");
    const LayerDef& layer = onlyLayer(m);
    ASSERT_EQ(layer.keys.size(), 4u);  // three frames, then an empty keyframe on frame 6
    const char* refs[] = {"bar.svg#f01", "bar.svg#f02", "bar.svg#f03"};
    const char* names[] = {"step3", "step4", "step5"};
    const double alphas[] = {0, 0.5, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layer.keys[i].frame, 3 + i);
        EXPECT_EQ(layer.keys[i].element->ref, refs[i]);
        EXPECT_EQ(layer.keys[i].element->name, names[i]);
        EXPECT_DOUBLE_EQ(layer.keys[i].element->props.alpha, alphas[i]);
    }
    EXPECT_EQ(layer.keys[3].frame, 6);
    EXPECT_FALSE(layer.keys[3].element);
}

// The range 2-4 becomes a keyframe on 2 and an empty one on 5, so that the text does not stay up
// until the keyframe on 9. In a text, "{{" stands for one brace, while a closing brace needs no
// doubling.
TEST(Manifest, PlainRangeHoldsOneKeyframeAndEndsBeforeTheNext) {
    const Manifest m = parseOk(
        "symbol s frames=10\n"
        "  layer\n"
        "    2-4 text \"Hi {{there}\" size=20 color=#abc align=right\n"
        "    9 empty\n"
        "  layer\n"
        "    1-10 box 5 6 color=#11223344 visible=false\n");
    const auto& layers = m.symbols[0].layers;
    ASSERT_EQ(layers[0].keys.size(), 3u);
    EXPECT_EQ(layers[0].keys[0].element->text, "Hi {there}");
    // Each digit of the short form is doubled and a full alpha is added at the end: #abc becomes
    // aabbcc and then ff. The eight digits of the box below already hold their alpha and are taken
    // as written.
    EXPECT_EQ(layers[0].keys[0].element->style.color, 0xaabbccffu);
    EXPECT_EQ(layers[0].keys[0].element->style.align, "right");
    EXPECT_EQ(layers[0].keys[1].frame, 5);
    EXPECT_FALSE(layers[0].keys[1].element);
    EXPECT_EQ(layers[0].keys[2].frame, 9);
    // A range to the last frame needs no end.
    ASSERT_EQ(layers[1].keys.size(), 1u);
    EXPECT_EQ(layers[1].keys[0].element->color, 0x11223344u);
    EXPECT_FALSE(layers[1].keys[0].element->props.visible);
}

// Fields that an action does not use are expected to stay empty, 0 or Self, so each row also
// checks that a word did not end up in the wrong field.
struct ActionCase {
    const char* line;
    ActionOp op;
    TargetBase base;
    const char* path;
    int frame;
    const char* label;
    const char* scene;
    const char* name;
    int delayMs;
};

TEST(Manifest, ActionsOfTheVocabulary) {
    using O = ActionOp;
    using B = TargetBase;
    // Quotes decide between a frame and a label: a bare 12 is frame 12, but "12" in quotes is a
    // label of that name. With intro:3 the number counts within the scene. The leading self,
    // parent or root becomes the base and is cut from the path, and after= turns a Call into a
    // CallLater.
    const ActionCase cases[] = {
        {"stop", O::Stop, B::Self, "", 0, "", "", "", 0},
        {"play parent", O::Play, B::Parent, "", 0, "", "", "", 0},
        {"gotoAndStop 12", O::GotoAndStop, B::Self, "", 12, "", "", "", 0},
        {"gotoAndStop start root.menu.bar", O::GotoAndStop, B::Root, "menu.bar", 0, "start", "", "",
         0},
        {"gotoAndPlay \"12\" door", O::GotoAndPlay, B::Self, "door", 0, "12", "", "", 0},
        {"gotoAndPlay intro:3 parent.other", O::GotoAndPlay, B::Parent, "other", 3, "", "intro", "",
         0},
        {"nextFrame self.a.b", O::NextFrame, B::Self, "a.b", 0, "", "", "", 0},
        {"prevFrame", O::PrevFrame, B::Self, "", 0, "", "", "", 0},
        {"call showPlay", O::Call, B::Self, "", 0, "", "", "showPlay", 0},
        {"call nextStep after=800", O::CallLater, B::Self, "", 0, "", "", "nextStep", 800},
        {"stopChannel music", O::StopChannel, B::Self, "", 0, "", "", "music", 0},
        {"show root.hint", O::Show, B::Root, "hint", 0, "", "", "", 0},
        {"hide cloud", O::Hide, B::Self, "cloud", 0, "", "", "", 0},
    };
    for (const ActionCase& c : cases) {
        const Manifest m = parseOk(std::string("symbol s\n  action 2 ") + c.line + "\n");
        ASSERT_EQ(m.symbols[0].actions.size(), 1u) << c.line;
        const ActionDef& def = m.symbols[0].actions[0];
        const Action& a = def.action;
        EXPECT_EQ(def.frame, 2);
        EXPECT_EQ(a.op, c.op) << c.line;
        EXPECT_EQ(a.target.base, c.base) << c.line;
        EXPECT_EQ(a.target.path, c.path) << c.line;
        EXPECT_EQ(a.frame, c.frame) << c.line;
        EXPECT_EQ(a.label, c.label) << c.line;
        EXPECT_EQ(a.scene, c.scene) << c.line;
        EXPECT_EQ(a.name, c.name) << c.line;
        EXPECT_EQ(a.delayMs, c.delayMs) << c.line;
    }
}

// The options stand before the target here, so the parser must tell "panel" apart from them by its
// form and not by its position. The word "out" is stored as in = false.
TEST(Manifest, TransitionAction) {
    const Manifest m = parseOk(
        "symbol s\n  action 1 transition fly out duration=0.75 easing=bounce from=4 panel\n");
    const Action& a = m.symbols[0].actions[0].action;
    EXPECT_EQ(a.op, ActionOp::Transition);
    EXPECT_EQ(a.target.path, "panel");
    EXPECT_EQ(a.transitionSpec.kind, "fly");
    EXPECT_FALSE(a.transitionSpec.in);
    EXPECT_DOUBLE_EQ(a.transitionSpec.duration, 0.75);
    EXPECT_EQ(a.transitionSpec.easing, "bounce");
    EXPECT_EQ(a.transitionSpec.startPoint, 4);
}

TEST(Manifest, MetadataSymbolsAndSounds) {
    const Manifest m = parseOk(
        "# a comment line\n"
        "format 1\n"
        "package 111\n"
        "game hotel\n"
        "root main   # trailing comment\n"
        "sound click ui/click.wav\n"
        "symbol main class=HotelRoot frames=20\n"
        "  label 1 start\n"
        "  scene intro 1\n"
        "  scene play 11\n");
    EXPECT_EQ(m.info.name, "111");
    EXPECT_EQ(m.info.game, "hotel");
    EXPECT_EQ(m.info.root, "main");
    EXPECT_EQ(m.rootPlace.line, 5);
    ASSERT_EQ(m.sounds.size(), 1u);
    EXPECT_EQ(m.sounds[0].file, "ui/click.wav");
    EXPECT_EQ(m.symbols[0].className, "HotelRoot");
    EXPECT_EQ(m.symbols[0].frameCount(), 20);
    EXPECT_EQ(m.symbols[0].scenes[1].firstFrame, 11);
}

TEST(Manifest, IncludedFilesAreReadInPlaceAndNamedInFaults) {
    Faults faults;
    const Manifest m = parseManifest(
        "manifest.txt",
        test::textsOf({{"manifest.txt", "package p\ninclude parts/buttons.txt\n  label 3 later\n"},
                       {"parts/buttons.txt", "symbol button\n  layer\n  frobnicate\n"}}),
        faults);
    ASSERT_EQ(m.symbols.size(), 1u);
    ASSERT_EQ(m.symbols[0].labels.size(), 1u);  // the include's symbol goes on after it
    EXPECT_EQ(m.symbols[0].labels[0].place.line, 3);
    EXPECT_THAT(test::faultLines(faults),
                ::testing::ElementsAre("parts/buttons.txt:3: unknown statement \"frobnicate\""));
}

// The cycle is reported at the include that closes it, in a.txt, and not at the one that opened
// it. Reading then returns to the manifest, which is why the file that does not exist comes
// second.
TEST(Manifest, IncludeCyclesAndMissingIncludesAreFaults) {
    Faults faults;
    parseManifest("manifest.txt",
                  test::textsOf({{"manifest.txt", "include a.txt\ninclude gone.txt\n"},
                                 {"a.txt", "include manifest.txt\n"}}),
                  faults);
    EXPECT_THAT(test::faultLines(faults),
                ::testing::ElementsAre("a.txt:1: \"manifest.txt\" includes itself",
                                       "manifest.txt:2: the file \"gone.txt\" does not exist"));
}

struct BadLine {
    const char* text;   // the whole manifest
    const char* fault;  // "file:line: ..." as reported (a prefix of it)
};

// Each row is a whole manifest, and its fault must come first in the list. Only the beginning of
// the message is compared, so its wording may go on, and any later faults that follow from the
// first are ignored.
TEST(Manifest, MalformedTextIsReportedWithItsLine) {
    const BadLine cases[] = {
        {"frobnicate 3\n", "manifest.txt:1: unknown statement \"frobnicate\""},
        {"label 1 x\n", "manifest.txt:1: a label outside a symbol"},
        {"symbol s\n  1 art a.svg\n", "manifest.txt:2: a keyframe outside a layer"},
        {"symbol s\nlayer\n  0 art a.svg\n", "manifest.txt:3: \"0\" is not a frame number"},
        {"symbol s\nlayer\n  5-3 art a.svg\n", "manifest.txt:3: the range 5-3 ends before"},
        {"symbol s\nlayer\n  1 art a.svg x=abc\n", "manifest.txt:3: \"abc\" is not a number (x)"},
        {"symbol s\nlayer\n  1 art a.svg x=0..1\n",
         "manifest.txt:3: values a..b need a range of at least two frames"},
        {"symbol s\nlayer\n  1 text \"open\n", "manifest.txt:3: a quoted text is not closed"},
        {"symbol s\nlayer\n  1 wobble x\n", "manifest.txt:3: unknown element \"wobble\""},
        {"symbol s\nlayer\n  1 art a.svg spin=2\n",
         "manifest.txt:3: unknown property \"spin\" for art"},
        {"symbol s\nlayer\n  1 art ../a.svg\n", "manifest.txt:3: \"../a.svg\" is not an art"},
        {"symbol s\nlayer\n  1 instance b name=a.b\n",
         "manifest.txt:3: \"a.b\" is not a valid instance name"},
        {"symbol s\nlayer\n  1 art a.svg#f{q}\n", "manifest.txt:3: \"a.svg#f{q}\": a placeholder"},
        {"symbol s\n  action 1 jump\n", "manifest.txt:2: unknown action \"jump\""},
        {"symbol s\n  action 1 call\n", "manifest.txt:2: expected: call <method>"},
        {"symbol s\n  action 1 call go after=soon\n", "manifest.txt:2: after=soon is not"},
        {"symbol s\n  action 1 stop a..b\n", "manifest.txt:2: \"a..b\" is not a target"},
        {"symbol s\n  action 1 transition wipe in\n", "manifest.txt:2: expected: transition"},
        {"symbol s\n  action 1 transition fly in from=12\n", "manifest.txt:2: from=12 is not"},
        {"symbol s\n  action 1 stop loud=yes\n", "manifest.txt:2: unknown option \"loud\""},
        {"package a\npackage b\n", "manifest.txt:2: \"package\" is given twice"},
        {"format 2\n", "manifest.txt:1: format 2 is not known"},
        {"sound s s.mp3\n", "manifest.txt:1: \"s.mp3\" is not a .wav or .ogg file"},
        {"symbol s\x01\n", "manifest.txt:1: the line holds a control character"},
        {"include ../up.txt\n", "manifest.txt:1: \"../up.txt\" is not a .txt file"},
    };
    for (const BadLine& c : cases) {
        Faults faults;
        parseManifestText(c.text, "manifest.txt", faults);
        ASSERT_FALSE(faults.empty()) << c.text;
        EXPECT_THAT(faults[0].format(""), ::testing::StartsWith(c.fault)) << c.text;
    }
}

TEST(Manifest, ParsingGoesOnAfterAFault) {
    Faults faults;
    parseManifestText("symbol s\n  bogus\n  layer\n  1 art a.svg x=q\n  label 0 x\n", "m.txt",
                      faults);
    EXPECT_EQ(faults.size(), 3u) << test::joined(test::faultLines(faults));
}

TEST(Manifest, NormalisedTextReadsBackTheSame) {
    std::string error;
    auto files = readSourceFolder(test::sampleSource());
    ASSERT_THAT(test::faultLines(files.faults), IsEmpty());
    Faults faults;
    // The callback supplies the text of each file by name, so includes are looked up in the source
    // folder that was read above.
    const Manifest m = parseManifest(
        kManifestFile, [&](const std::string& n) { return files.text(n); }, faults);
    ASSERT_THAT(test::faultLines(faults), IsEmpty());
    // parseOk is given a single text and no way to read other files, so the normalised text has to
    // contain whatever the includes brought in.
    const std::string once = writeManifest(m);
    const Manifest again = parseOk(once);
    // Two texts are compared instead of two manifests: if writing, reading and writing again
    // changes nothing, no content that the writer puts out was lost in between.
    EXPECT_EQ(writeManifest(again), once);
    ASSERT_EQ(again.symbols.size(), m.symbols.size());
    for (size_t i = 0; i < m.symbols.size(); ++i) {
        EXPECT_EQ(again.symbols[i].frameCount(), m.symbols[i].frameCount());
        EXPECT_EQ(again.symbols[i].actions.size(), m.symbols[i].actions.size());
    }
    // Quoting, braces and numbers survive the round trip.
    const std::string odd =
        "symbol s frames=4\nlabel 1 \"a b\"\nlayer \"top layer\"\n"
        "1 text \"say \\\"{{hi}\\\"\\nnow\" size=12.5 x=-0.125 rotation=1e-07\n"
        "action 2 gotoAndStop \"a b\" root.x\n";
    // The odd text itself is not in normal form, so it is not compared with the result; the first
    // normalised text is compared with the second.
    const std::string normal = writeManifest(parseOk(odd));
    EXPECT_EQ(writeManifest(parseOk(normal)), normal);
    // The writer has to double the brace again. Written as {hi}, it would be read back as a
    // placeholder.
    EXPECT_THAT(normal, HasSubstr("{{hi}"));
}

}  // namespace
}  // namespace engine
