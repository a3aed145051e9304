/*
 * Turns command-line words into options, and a package with those options into a PNG picture of
 * one symbol or of the running game. The parser's options go to renderFrameToFile, which loads the
 * package and has renderPackageFrame build a stage, place the clip, pick its frame, let virtual
 * time pass and draw. Errors travel back as text for the caller to print, so each step runs only
 * when the one before it succeeded.
 */
#include "tools/render/render_frame.h"

#include <charconv>

#include "engine/clip/clip.h"
#include "engine/host/game_env.h"
#include "engine/package/package_loader.h"
#include "engine/platform/window.h"
#include "engine/render/snapshot.h"
#include "engine/stage/stage.h"
#include "games/registry.h"

namespace tools {
namespace {

// The band above the play area, where the app shows its banner.
constexpr uint32_t kBandColor = 0xe9e4f0ff;

// The whole text must be a number from 1 that fits an int: "12a" stops short of the end, "0" and
// "-3" are below 1, and an overflow sets ec. All of them give nullopt.
std::optional<int> parseFrame(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end || value < 1) return std::nullopt;
    return value;
}

}  // namespace

std::variant<RenderFrameOptions, std::string> parseRenderFrameArgs(
    const std::vector<std::string>& args) {
    RenderFrameOptions o;
    std::vector<std::string> files;
    bool frameGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue =
            a == "--size" || a == "--symbol" || a == "--frame" || a == "--label" || a == "--ms";
        // This check is what lets the branches below read the next argument without looking at the
        // bounds, so a new option with a value must join takesValue. The value is taken as it
        // stands, even when it begins with a dash.
        if (takesValue && i + 1 >= args.size()) return a + " needs a value";
        if (a == "--size") {
            auto size = engine::parseWindowSize(args[++i]);
            if (!size) return "--size " + args[i] + ": give WxH, each from 100 to 16384";
            o.width = size->width;
            o.height = size->height;
            o.sizeGiven = true;
        } else if (a == "--symbol") {
            o.symbol = args[++i];
            if (o.symbol.empty()) return "--symbol needs a symbol id";
        } else if (a == "--frame") {
            auto frame = parseFrame(args[++i]);
            if (!frame) return "--frame " + args[i] + ": give a frame number from 1";
            o.frame = *frame;
            frameGiven = true;
        } else if (a == "--label") {
            o.label = args[++i];
            if (o.label.empty()) return "--label needs a label";
        } else if (a == "--ms") {
            // parseFrame refuses 0, which is a valid time here, so "0" is checked as "1" and
            // stored as 0 below. The index moves on only there, because the argument is read
            // several times first.
            auto ms = parseFrame(args[i + 1] == "0" ? "1" : args[i + 1]);
            if (!ms) return "--ms " + args[i + 1] + ": give a number of milliseconds";
            o.ms = args[++i] == "0" ? 0 : *ms;
        } else if (a == "--game") {
            o.game = true;
        } else if (a == "--play-area") {
            o.playAreaOnly = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return "unknown option " + a;
        } else {
            // A lone "-" also ends up here, as a file name.
            files.push_back(a);
        }
    }
    if (files.size() != 2) return "give a package file and a PNG file to write";
    if (frameGiven && !o.label.empty()) return "give --frame or --label, not both";
    if (o.game && !o.symbol.empty()) return "--game draws the game root; leave out --symbol";
    o.package = files[0];
    o.output = files[1];
    // Settled after the loop, so that --size wins whether it comes before or after --play-area.
    if (o.playAreaOnly && !o.sizeGiven) {
        o.width = static_cast<int>(kPlayAreaWidth);
        o.height = static_cast<int>(kPlayAreaHeight);
    }
    return o;
}

// Width and height scale separately, so other proportions stretch the picture instead of adding
// bars. At 1280 x 838 with the 70-pixel band both come to 1.6: 1280 / 800 and (838 - 70) / 480.
engine::Matrix playAreaTransform(const RenderFrameOptions& o) {
    const double top = o.playAreaOnly ? 0 : kBandHeight;
    return {o.width / kPlayAreaWidth, 0, 0, (o.height - top) / kPlayAreaHeight, 0, top};
}

std::variant<engine::Bitmap, std::string> renderPackageFrame(const engine::LoadedPackage& package,
                                                             const RenderFrameOptions& o) {
    const std::string symbolId = o.symbol.empty() ? package.info.root : o.symbol;
    if (!package.library || !package.library->find(symbolId)) {
        return "the package has no symbol \"" + symbolId + "\"";
    }
    engine::Stage stage;
    std::shared_ptr<engine::GameContext> context = engine::makeGameContext(package);
    if (!o.playAreaOnly) {
        auto band = std::make_shared<engine::Graphic>();
        band->box = {0, 0, static_cast<double>(o.width), kBandHeight};
        band->color = kBandColor;
        stage.root()->addChild(stage.createContainer("band", band));
    }
    engine::ClipPtr area = stage.createContainer("area");
    // Only the scales and the y offset are carried over, as the other terms of the matrix are 0; a
    // transform that used them would need them set here too.
    const engine::Matrix m = playAreaTransform(o);
    area->setScaleX(m.a);
    area->setScaleY(m.d);
    area->setY(m.ty);
    stage.root()->addChild(area);
    // A game runs with its module, on fake services and a virtual clock.
    const engine::HeadlessHost host(stage);
    engine::GameModules modules;
    games::registerGames(modules);
    const engine::GameEnv& env = host.env;
    engine::ClipPtr clip;
    if (o.game) {
        std::string error;
        clip = engine::makeGameRoot(context, package.info.game, symbolId, modules, env, error);
        if (!clip) return error;
        area->addChild(clip);
        stage.advanceTicks(1);  // the loading screen moves on at its first tick
    } else {
        clip = stage.instantiate(context, symbolId, "game");
        context->root = clip;
        area->addChild(clip);
    }
    // A label goes before a frame number if a caller sets both, which the parser refuses. Both are
    // checked first, so that a wrong one gives a message and no picture.
    if (!o.label.empty()) {
        if (!clip->symbol()->labelFrame(o.label)) {
            return "symbol \"" + symbolId + "\" has no label \"" + o.label + "\"";
        }
        clip->gotoAndStop(std::string_view(o.label));
    } else if (o.frame > 0) {
        if (o.frame > clip->totalFrames()) {
            return "symbol \"" + symbolId + "\" has frames 1 to " +
                   std::to_string(clip->totalFrames()) + ", not " + std::to_string(o.frame);
        }
        clip->gotoAndStop(o.frame);
    }
    // A time below 0 means none was given: a game then gets 1000 ms and a plain symbol none. With
    // --game, a given 0 still leaves the one tick taken above.
    const double ms = o.ms >= 0 ? o.ms : (o.game ? 1000 : 0);
    if (ms > 0) stage.advanceMs(ms);
    engine::Bitmap picture = engine::renderStageToBitmap(stage, o.width, o.height);
    if (picture.empty()) return "the picture cannot be made at this size";
    return picture;
}

// Gives nullopt once the picture is written, otherwise the message of the step that failed.
std::optional<std::string> renderFrameToFile(const RenderFrameOptions& o) {
    const engine::LoadOutcome<engine::LoadedPackage> loaded = engine::loadPackageFile(o.package);
    if (!loaded.value) return loaded.error.message;
    auto picture = renderPackageFrame(*loaded.value, o);
    if (auto* error = std::get_if<std::string>(&picture)) {
        return o.package.string() + ": " + *error;
    }
    return engine::writePng(std::get<engine::Bitmap>(picture), o.output);
}

}  // namespace tools
