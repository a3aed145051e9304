/*
 * Drives a game from the arrivals of its root clip: an arrival at a new label starts a new visit,
 * lets the levels of the screen just left clean up, then runs the entry of the screen shown.
 * Delayed steps remember the visit they were scheduled in, so leaving a screen cancels them
 * without any bookkeeping. Named methods, sounds and byte counts come from the shared game
 * context, which is held weakly and locked on use. Whether music and effects are on is read from
 * the frames of the two toggle clips, so those frames must change before code that asks about them
 * runs.
 */
#include "games/common/game_root.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "engine/audio/sound_library.h"
#include "engine/render/snapshot.h"
#include "games/common/level_base.h"

namespace games {

using engine::ClipPtr;
using engine::ClipRef;
using engine::PointerEvent;
using engine::PointerInfo;

GameRoot::GameRoot(engine::Clip& root, const engine::GameEnv& env, ToggleNames toggles)
    : toggles_(std::move(toggles)),
      env_(env),
      root_(root.shared_from_this()),
      context_(root.context()) {
    if (auto c = root.context()) {
        c->root = root.shared_from_this();
        c->later = [this](double ms, std::function<void()> call) {
            delayedStep(ms, std::move(call));
        };
    }
}

GameRoot::~GameRoot() {
    // The hook set in the constructor captures `this`, so it has to go before the object does. The
    // context may already be gone, hence the lock.
    if (auto c = context_.lock()) c->later = nullptr;
}

void GameRoot::method(const std::string& name, std::function<void()> fn) {
    if (auto c = context_.lock()) c->methods.add(name, std::move(fn));
}

bool GameRoot::call(std::string_view name) const {
    auto c = context_.lock();
    return c && c->call(name);
}

void GameRoot::channels(std::initializer_list<std::pair<const char*, engine::Playback*>> table) {
    auto c = context_.lock();
    if (!c) return;
    for (const auto& [name, channel] : table) {
        // The channel's address is captured, not its present handle, so the stop reaches whatever
        // sound the channel holds when the call comes.
        c->methods.addChannel(name, [channel] { channel->stop(); });
    }
}

// ---- sounds ------------------------------------------------------------------------------

bool GameRoot::musicOn() const {
    return find(toggles_.music).currentFrame() == 1;
}
bool GameRoot::effectsOn() const {
    return find(toggles_.effects).currentFrame() == 1;
}

engine::Playback GameRoot::playSound(std::string_view name, int loops, double volume) {
    auto c = context_.lock();
    if (!c || !c->sounds) return {};
    return env_.services.mixer.play(*c->sounds, name, loops, volume);
}

void GameRoot::playEffect(std::string_view name, engine::Playback& channel, int loops) {
    // With effects off the channel keeps the handle it had, so a later stop through it still
    // reaches the earlier sound.
    if (!effectsOn()) return;
    channel = playSound(name, loops);
}

void GameRoot::playLoop(std::string_view name, engine::Playback& channel) {
    if (!effectsOn()) return;
    // A second start must not leave a loop behind that nothing can stop.
    channel.stop();
    channel = playSound(name, 1000);
}

void GameRoot::restartMusic(std::string_view track, double volume) {
    bgChannel.stop();
    if (musicOn()) bgChannel = playSound(track, 1000, volume);
}

void GameRoot::stopAllSounds() {
    env_.services.mixer.stopAll();
}

void GameRoot::forgetChannels(std::initializer_list<engine::Playback*> effects) {
    // The handles are replaced without a stop. A sound that should end has to be stopped before
    // this call, as these channels can no longer reach it afterwards.
    bgChannel = {};
    for (engine::Playback* channel : effects) *channel = {};
}

bool GameRoot::toggleMusic(const std::string& pressed, const std::string& track, double volume) {
    if (pressed != toggles_.musicPart) return false;
    ClipRef toggle = find(toggles_.music);
    if (toggle.currentFrame() == 1) {
        bgChannel.stop();
        toggle.gotoAndStop(2);
        return true;
    }
    // The press counts as handled although the toggle stays on frame 2: true says where the press
    // landed, not that music started.
    if (track.empty()) return true;
    bgChannel.stop();
    // Played directly and not through restartMusic, which asks musicOn(): the toggle still shows
    // frame 2 at this point, so that call would start nothing.
    bgChannel = playSound(track, 1000, volume);
    toggle.gotoAndStop(1);
    return true;
}

bool GameRoot::toggleEffects(const std::string& pressed,
                             std::initializer_list<engine::Playback*> loops,
                             const std::function<void()>& resume) {
    if (pressed != toggles_.effectsPart) return false;
    ClipRef toggle = find(toggles_.effects);
    if (toggle.currentFrame() == 1) {
        toggle.gotoAndStop(2);
        for (engine::Playback* loop : loops) loop->stop();
        return true;
    }
    // The frame changes before `resume` runs, because playEffect and playLoop check effectsOn();
    // in the other order whatever `resume` starts through them would stay silent.
    toggle.gotoAndStop(1);
    if (resume) resume();
    return true;
}

void GameRoot::wireToggles(std::function<void(const std::string&)> music,
                           std::function<void(const std::string&)> effects) {
    for (const ClipRef& t : {find(toggles_.music), find(toggles_.effects)}) {
        t.setButtonMode(true);
        hoverControl(t);
    }
    auto r = root_.lock();
    if (!r) return;
    // The listeners sit on the root and pass on the name of the clip pressed, which is what
    // toggleMusic and toggleEffects compare with their pressable parts.
    r->on(PointerEvent::Press, "music",
          [music = std::move(music)](const PointerInfo& i) { music(i.targetName); });
    r->on(PointerEvent::Press, "musicFun1",
          [effects = std::move(effects)](const PointerInfo& i) { effects(i.targetName); });
}

// ---- steps and handlers --------------------------------------------------------------------

void GameRoot::delayedStep(double ms, std::string screenLabel, std::function<void()> step) {
    // Owned by the root: the stage drops the call with it, so `this` outlives the call.
    stage().callLater(ms, root_.lock(),
                      [this, visit = visit_, screenLabel, step = std::move(step)] {
                          // `visit` was captured when the step was scheduled. Leaving for another
                          // screen and coming back raises visit_ by 2, so a step from visit 3
                          // finds 5 and is dropped, although the label matches again.
                          if (visit == visit_ && screen() == screenLabel) step();
                      });
}

void GameRoot::addLevel(LevelBase& level) {
    levels_.push_back(&level);
}

void GameRoot::removeLevel(const LevelBase& level) {
    std::erase(levels_, &level);
}

void GameRoot::onTick(const std::string& name, std::function<void()> fn) {
    if (auto r = root_.lock()) stage().onTick(r, name, std::move(fn));
}

void GameRoot::offTick(const std::string& name) {
    if (auto r = root_.lock()) stage().offTick(*r, name);
}

void GameRoot::arrived(engine::Clip& clip, int frame) {
    const std::string label = clip.currentLabel();
    // Several frames may carry one label: moving between them keeps the visit and calls no
    // leave(), but enterScreen below still runs for each arrival.
    if (label != arrivedAt_) {
        // The label and the visit move on before the leave() calls, so steps scheduled on the old
        // screen are already void by then, and a step that a leave() schedules belongs to the new
        // visit.
        const std::string left = std::exchange(arrivedAt_, label);
        ++visit_;
        // Copied: a level's leave may not add or remove levels while this runs over them.
        for (LevelBase* level : std::vector<LevelBase*>(levels_)) {
            if (level->label() == left) level->leave();
        }
    }
    enterScreen(label, frame);
}

void GameRoot::screens(std::function<void()> loading, std::vector<Screen> entries) {
    loadingEntry_ = std::move(loading);
    screens_ = std::move(entries);
}

void GameRoot::enterScreen(const std::string& label, int frame) {
    if (frame == 1) {
        if (loadingEntry_) loadingEntry_();
        return;
    }
    // The first entry with the label wins. A label without an entry is passed over silently, so a
    // misspelt one shows only as a screen whose entry does not run.
    for (const Screen& s : screens_) {
        if (s.label == label) {
            s.enter();
            return;
        }
    }
}

// ---- controls ----------------------------------------------------------------------------

void GameRoot::wireButton(const ClipRef& control, const std::string& handlerName,
                          std::function<void()> onClick, PointerEvent event) {
    auto c = control.lock();
    if (!c) return;
    c->setButtonMode(true);
    c->setChildrenPressable(false);
    c->on(
        event, handlerName, [onClick = std::move(onClick)](const PointerInfo&) { onClick(); },
        root_.lock());
}

void GameRoot::wireControl(const ClipRef& control, const std::string& handlerName,
                           std::function<void()> onClick) {
    wireButton(control, handlerName, std::move(onClick));
    hoverControl(control);
}

void GameRoot::decorative(const ClipRef& clip) {
    clip.setPressable(false);
    clip.setChildrenPressable(false);
}

void GameRoot::playEntryAnimation(const ClipRef& clip) {
    decorative(clip);
    clip.gotoAndPlay(2);
}

namespace {

// The centre of a clip's bounds in its parent's coordinates; nothing without bounds.
std::optional<engine::Point> centreInParent(const ClipRef& clip) {
    auto c = clip.lock();
    if (!c || !c->parent()) return std::nullopt;
    // Measured in the parent, the bounds include the clip's own scale and position, so growth
    // about an off-centre origin shows up as a moved centre.
    auto b = c->boundsIn(c->parent());
    if (!b) return std::nullopt;
    return engine::Point{b->x + b->w / 2, b->y + b->h / 2};
}

}  // namespace

void GameRoot::addHover(const ClipRef& control, double grow, std::function<void()> sound) {
    auto c = control.lock();
    if (!c) return;
    // The handler is stored on the control itself, so it keeps this reference and not the locked
    // pointer `c`, which would make the control keep itself alive.
    ClipRef weak = control;
    c->on(
        PointerEvent::Over, "itemOverFun",
        [this, weak, grow, sound = std::move(sound)](const PointerInfo&) {
            if (sound) sound();
            itemOverFun(weak, grow);
        },
        root_.lock());
}

void GameRoot::hoverControl(const ClipRef& control) {
    const double grow = control == find(toggles_.music) ? toggles_.musicGrowth : kHoverGrowth;
    // hoverSound is copied at this moment: changing it later does not affect controls already
    // wired, so it has to be set before they are.
    addHover(control, grow, hoverSound);
}

void GameRoot::itemOverFun(const ClipRef& control, double grow) {
    if (!control) return;
    overMc = control;
    overGrow = grow;
    const auto before = centreInParent(control);
    control.setScaleX(control.scaleX() + grow);
    control.setScaleY(control.scaleY() + grow);
    // Cleared first, so that a control which needs no move does not have the previous control's
    // shift taken off it in outFun.
    overShift = {};
    const auto after = centreInParent(control);
    // A control grown about its own centre needs no move (and keeps its timeline position).
    if (before && after &&
        (std::abs(before->x - after->x) > 0.01 || std::abs(before->y - after->y) > 0.01)) {
        // A control 100 wide at x = 50 with its origin on the left edge has its centre at 100.
        // Grown from scale 1 by 0.05 it is 105 wide with its centre at 102.5, so the shift is -2.5
        // and x becomes 47.5.
        overShift = {before->x - after->x, before->y - after->y};
        control.setX(control.x() + overShift.x);
        control.setY(control.y() + overShift.y);
    }
    stage().root()->on(
        PointerEvent::Out, "outFun", [this](const PointerInfo&) { outFun(); }, root_.lock());
}

void GameRoot::outFun() {
    // Only a control still recorded shrinks; the listening always ends.
    if (overMc) {
        // Growth and shift are subtracted, not reset to saved values, so a scale or position
        // changed by other code during the hover is kept. The amounts must be those itemOverFun
        // recorded.
        overMc.setScaleX(overMc.scaleX() - overGrow);
        overMc.setScaleY(overMc.scaleY() - overGrow);
        if (overShift.x != 0 || overShift.y != 0) {
            overMc.setX(overMc.x() - overShift.x);
            overMc.setY(overMc.y() - overShift.y);
        }
    }
    overMc = {};
    stage().root()->off(PointerEvent::Out, "outFun");
}

// ---- the final picture -----------------------------------------------------------------------

bool GameRoot::savePicture(const ClipRef& picture, int width, int height,
                           const std::string& fileName, engine::SavePictureDone done) {
    if (env_.services.saveDialog.waiting()) return false;
    auto c = picture.lock();
    if (!c) {
        // A missing picture is reported through `done` before this returns, and the result is
        // still true: false is kept for a dialog that is busy, in which case `done` is not called
        // here.
        engine::SavePictureResult r;
        r.status = engine::SavePictureResult::Status::failed;
        r.error = "no picture to save";
        if (done) done(r);
        return true;
    }
    // Drawn before the dialog is asked, so changes to the clip while it is open do not reach the
    // file.
    const engine::Bitmap bitmap = engine::snapshot(*c, width, height);
    return engine::savePictureFile(bitmap, fileName, env_.services.saveDialog, std::move(done));
}

void GameRoot::printPicture(const ClipRef& picture) {
    auto c = picture.lock();
    if (!c) return;
    auto job = env_.services.printJobs.createJob();
    if (!job || !job->start()) return;  // no printer: nothing happens
    const double pageW = job->pageWidth();
    const double pageH = job->pageHeight();
    const double oldX = c->scaleX();
    const double oldY = c->scaleY();
    if (c->width() > pageW && c->width() > 0) {
        // With a page 600 by 900, a picture 800 wide at scale 1 gets scale 0.75. Each page then
        // covers 600 / 0.75 = 800 by 900 / 0.75 = 1200 of its own units, and a height of 2000
        // takes two pages, from 0 and from 1200.
        const double s = c->scaleX() * pageW / c->width();
        c->setScaleX(s);
        c->setScaleY(s);
    }
    const double scale = c->scaleX();
    auto box = c->boundsIn(c.get());
    // The bottom edge is in the picture's own coordinates, like the page areas cut below. Without
    // bounds it is 0 and the loop adds no page.
    const double height = box ? box->bottom() : 0;
    // Each page shows the page's size of the picture, divided by its scale, one below another.
    const double areaW = pageW / scale;
    const double areaH = pageH / scale;
    // Two pixels for each page unit, rounded up so that a fractional page size loses no edge:
    // 595.3 gives 1191.
    const int pixelsW = static_cast<int>(std::ceil(pageW * 2));
    const int pixelsH = static_cast<int>(std::ceil(pageH * 2));
    for (double top = 0; top < height; top += areaH) {
        const engine::Rect area{0, top, areaW, areaH};
        job->addPage({area.x, area.y, area.w, area.h},
                     engine::snapshotArea(*c, area, pixelsW, pixelsH));
    }
    job->send();
    c->setScaleX(oldX);
    c->setScaleY(oldY);
}

void GameRoot::wireFinalPage(FinalPage page) {
    // Stored before the table is built, because the table points into the member. The handlers
    // also read finalPage_ at the click, so wiring another page replaces sounds, picture and guard
    // together.
    finalPage_ = std::move(page);
    using Action = void (GameRoot::*)();
    const std::pair<const NamedButton*, Action> buttons[] = {
        {&finalPage_.replay, &GameRoot::replayFinalPage},
        {&finalPage_.save, &GameRoot::saveFinalPicture},
        {&finalPage_.print, &GameRoot::printFinalPicture},
    };
    for (const auto& [button, action] : buttons) {
        wireControl(find(button->clip), button->handler, [this, action] {
            if (finalPage_.ignoreClick && finalPage_.ignoreClick()) return;
            (this->*action)();
        });
    }
}

void GameRoot::replayFinalPage() {
    if (finalPage_.replaySound) finalPage_.replaySound();
    root_.gotoAndStop(finalPage_.startLabel);
}

void GameRoot::saveFinalPicture() {
    if (finalPage_.pressSound) finalPage_.pressSound();
    // The result is dropped: while an earlier save still has the dialog open, a click plays the
    // sound and does nothing more.
    savePicture(find(finalPage_.picture), finalPage_.width, finalPage_.height, finalPage_.fileName);
}

void GameRoot::printFinalPicture() {
    if (finalPage_.pressSound) finalPage_.pressSound();
    printPicture(find(finalPage_.picture));
}

// ---- the loading bar ---------------------------------------------------------------------------

bool GameRoot::byteCountsKnown() const {
    // Tells a finished loading from an unknown one, since percentLoaded gives 100 for both.
    auto c = context_.lock();
    return c && c->bytesLoaded > 0 && c->bytesTotal > 0;
}

double GameRoot::percentLoaded() const {
    auto c = context_.lock();
    // A package whose loader gave no byte counts is taken as wholly loaded.
    if (!c || c->bytesLoaded <= 0 || c->bytesTotal <= 0) return 100;
    // 1500 of 2000 bytes give 75. The cap covers a loader that reports more bytes loaded than its
    // total.
    return std::min(
        100.0, static_cast<double>(c->bytesLoaded) * 100.0 / static_cast<double>(c->bytesTotal));
}

void GameRoot::startLoading(std::string barName) {
    root_.stop();
    // The secondary button shows no menu anywhere in the app: nothing to hide here.
    onTick("loading", [this, barName = std::move(barName)] {
        // The bar is looked up by name on each tick, so no reference to it is held between ticks.
        if (!preloadStep(find(barName))) return;
        offTick("loading");
        root_.gotoAndStop(1, "Game");
    });
}

bool GameRoot::preloadStep(const ClipRef& bar) {
    const double percent = percentLoaded();
    // Frames count from 1, so anything below 1 percent shows frame 1, and 57.9 shows frame 57.
    bar.gotoAndStop(std::max(1, static_cast<int>(std::floor(percent))));
    // Compares the unrounded percentage: at 99.9 the bar stands on frame 99 and loading goes on.
    if (percent < 100) return false;
    bar.setVisible(false);
    return true;
}

}  // namespace games
