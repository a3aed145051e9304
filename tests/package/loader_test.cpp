// Loading packages: the sample loads whole with its art, texts, sounds and address; loading in
// the background reports progress on the polling thread and then completes; broken packages are
// refused whole with one message; two loads are independent; the sample plays on a stage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/sound_library.h"
#include "engine/package/library_builder.h"
#include "engine/package/package_loader.h"
#include "engine/stage/stage.h"
#include "package_fixture.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(Loader, TheSampleLoadsWhole) {
    const auto p = test::loadSample();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->info.name, "sample");
    EXPECT_EQ(p->info.game, "sample");
    EXPECT_EQ(p->info.root, "main");
    EXPECT_EQ(p->library->symbols().size(), 4u);
    // The address is built from the absolute path, so it doesn't depend on how the test names the
    // file.
    EXPECT_EQ(p->address, "file://" + std::filesystem::absolute(test::samplePack()).string());
    // The size of the archive as it lies on disk, not of its unpacked contents.
    EXPECT_EQ(p->bytes, std::filesystem::file_size(test::samplePack()));
    EXPECT_EQ(p->sounds.at("click"), test::readBytes(test::sampleSource() / "sounds/click.wav"));
    ASSERT_TRUE(p->soundLibrary);
    EXPECT_TRUE(p->soundLibrary->contains("click"));
    EXPECT_TRUE(p->art->hasFile("bar.svg"));
    const auto main = p->library->find("main");
    EXPECT_EQ(main->className, "SampleRoot");
    EXPECT_EQ(main->frameCount, 310);
    EXPECT_EQ(main->labelFrame("ready"), 301);
    // Scene frames count from 1. The scene "play" starts at 301, so its frame 5 is 301 + 5 - 1 =
    // 305.
    EXPECT_EQ(main->sceneFrame("play", 5), 305);
}

TEST(Loader, TheFillIsThreeHundredFramesFromTwoKeyframes) {
    const auto p = test::loadSample();
    ASSERT_TRUE(p);
    const auto fill = p->library->find("fill");
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->frameCount, 300);
    const Layer& layer = fill->layers.at(1);
    // Asserted because both keys are indexed below.
    ASSERT_EQ(layer.keys.size(), 2u);
    EXPECT_EQ(layer.keys[0].frame, 1);
    EXPECT_EQ(layer.keys[1].frame, 300);
    const Element& from = *layer.keys[0].element;
    const Element& to = *layer.keys[1].element;
    // The tween is marked on the earlier keyframe and runs to the next one, here from scale 0 at
    // frame 1 to scale 1 at frame 300.
    EXPECT_TRUE(from.tween);
    EXPECT_EQ(from.props.scaleX, 0);
    EXPECT_EQ(to.props.scaleX, 1);
    // One graphic for the span, so it stays one instance; its box and mask come from the art.
    EXPECT_EQ(from.graphic, to.graphic);
    EXPECT_EQ(layer.keys[1].span, layer.keys[0].span);
    EXPECT_EQ(from.graphic->kind, GraphicKind::Art);
    EXPECT_EQ(from.graphic->art, "bar.svg#fill");
    const Rect box = *p->art->box("bar.svg#fill");
    EXPECT_EQ(from.graphic->box.x, box.x);
    EXPECT_EQ(from.graphic->box.w, box.w);
    EXPECT_NEAR(box.w, 388, 1);
    EXPECT_TRUE(from.graphic->mask);
}

// The SVG store, counting the hit masks asked of it.
class CountingMasks : public ArtStore {
  public:
    // The counter belongs to the test and must outlive the store, which keeps a bare pointer to
    // it.
    explicit CountingMasks(int* masks) : masks_(masks) {}
    std::optional<std::string> addSvg(std::string fileName, std::vector<uint8_t> bytes) override {
        return inner_->addSvg(std::move(fileName), std::move(bytes));
    }
    bool hasFile(std::string_view fileName) const override { return inner_->hasFile(fileName); }
    std::optional<Rect> box(std::string_view ref) const override { return inner_->box(ref); }
    std::shared_ptr<const HitMask> mask(std::string_view ref) const override {
        // Counted before the call, so a request that yields no mask counts as well. The method may
        // be const because the count lies outside the object.
        ++*masks_;
        return inner_->mask(ref);
    }
    bool render(cairo_t* cr, std::string_view ref) const override {
        return inner_->render(cr, ref);
    }

  private:
    // The real store does the work, so a package loaded with this one behaves as usual.
    std::unique_ptr<ArtStore> inner_ = makeSvgArtStore();
    int* masks_;
};

TEST(Loader, HitMasksAreMadeWhenAHitTestFirstNeedsThem) {
    // Declared before the options and the package, so it is destroyed after the store that points
    // to it.
    int masks = 0;
    LoadOptions options;
    options.makeArtStore = [&masks] { return std::make_unique<CountingMasks>(&masks); };
    const auto p = loadPackageFile(test::samplePack(), options).value;
    ASSERT_TRUE(p);
    EXPECT_EQ(masks, 0);  // loading rasterises none
    const Layer& layer = p->library->find("fill")->layers.at(1);
    const Graphic& fill = *layer.keys[0].element->graphic;
    const Rect box = fill.box;
    const Point middle{box.x + box.w / 2, box.y + box.h / 2};
    // The first point inside the box can't be settled by the box alone, so this call has the mask
    // made and the count goes to 1.
    EXPECT_TRUE(fill.covers(middle));
    EXPECT_EQ(masks, 1);
    EXPECT_FALSE(fill.covers({box.right() + 1, middle.y}));       // outside the box: no mask needed
    EXPECT_TRUE(layer.keys[1].element->graphic->covers(middle));  // the span shares it
    // Copying the reference after the mask was made must bring the finished mask along and not a
    // request for a new one.
    const HitMaskRef copy = fill.mask;
    ASSERT_TRUE(copy);
    EXPECT_GT(copy->width, 0);
    EXPECT_EQ(masks, 1);  // made once, kept, shared by copies
}

TEST(Loader, TextsAndFlipBooks) {
    const auto p = test::loadSample();
    ASSERT_TRUE(p);
    const auto main = p->library->find("main");
    const Element& text = *main->layers.at(2).keys.at(0).element;
    ASSERT_EQ(text.graphic->kind, GraphicKind::Text);
    EXPECT_EQ(text.graphic->text, "Loading...");
    EXPECT_EQ(text.graphic->style.align, "center");
    EXPECT_EQ(text.graphic->style.size, 28);
    // The width of 400 comes from the manifest, while the height follows from the text and its
    // style. It is measured again here and not written as a number, because it depends on the
    // font.
    const Rect expected = textBox("Loading...", text.graphic->style, 400);
    EXPECT_EQ(text.graphic->box.w, 400);
    EXPECT_EQ(text.graphic->box.h, expected.h);
    // A flip-book has a graphic of its own on every frame.
    const auto sparkle = p->library->find("sparkle");
    const Layer& frames = sparkle->layers.at(0);
    // Four frames and four keys, so no frame borrows the picture of the one before. The fourth key
    // is read next and shows the element "s4".
    ASSERT_EQ(frames.keys.size(), 4u);
    EXPECT_EQ(frames.keys[3].element->graphic->art, "sparkle.svg#s4");
    EXPECT_NE(frames.keys[0].element->graphic, frames.keys[1].element->graphic);
}

TEST(Loader, BackgroundLoadReportsProgressThenCompletesOnThePollingThread) {
    PackageLoader loader;
    std::vector<LoadProgress> progress;
    std::shared_ptr<const LoadedPackage> done;
    // Notes the thread on which each progress and completion handler runs. The list needs no lock,
    // since the handlers are expected on the thread that polls.
    std::vector<std::thread::id> threads;
    ASSERT_TRUE(
        loader.load(test::samplePack(), {[&](const LoadProgress& p) {
                                             progress.push_back(p);
                                             threads.push_back(std::this_thread::get_id());
                                         },
                                         [&](std::shared_ptr<const LoadedPackage> p) {
                                             done = std::move(p);
                                             threads.push_back(std::this_thread::get_id());
                                         },
                                         [&](const LoadError& e) { ADD_FAILURE() << e.message; }}));
    EXPECT_TRUE(loader.loading());
    // Refused with false while the first load runs, and the first load goes on undisturbed.
    EXPECT_FALSE(loader.load(test::samplePack(), {}));  // one load at a time
    // Handlers run from within poll(), so nothing would arrive if the test merely waited.
    test::pollUntil(loader, [&] { return done != nullptr; });
    EXPECT_FALSE(loader.loading());
    const uint64_t size = std::filesystem::file_size(test::samplePack());
    // There is at least a report at 0 bytes and one at the full size. How many come between
    // depends on the timing, so the number isn't fixed.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front().loaded, 0u);
    EXPECT_EQ(progress.back().loaded, size);
    EXPECT_EQ(progress.back().total, size);
    EXPECT_EQ(progress.back().address, done->address);
    // The last progress can still be read after the load has been delivered.
    EXPECT_EQ(loader.progress().loaded, size);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    // The loader takes the next load once the first is delivered.
    EXPECT_TRUE(loader.load(test::samplePack(), {}));
}

TEST(Loader, BrokenPackagesAreRefusedWithOneMessage) {
    test::TempFolder folder;
    const std::vector<uint8_t> whole = test::readBytes(test::samplePack());
    // Saves the bytes under the given name in the temporary folder. The name matters, because the
    // loader compares it with the package name in the manifest.
    auto write = [&](const std::string& name, std::vector<uint8_t> bytes) {
        const auto path = folder / name;
        test::writeText(path, std::string(bytes.begin(), bytes.end()));
        return path;
    };
    // A package whose manifest fails the check.
    PackageFiles files = readSourceFolder(test::sampleSource());
    std::string error;
    auto faulty = writeArchive(
        "package fix\ngame g\nroot main\nsymbol main frames=2\n  action 2 gotoAndStop nowhere\n"
        "  label 5 late\n",
        files, &error);
    ASSERT_TRUE(faulty) << error;

    struct Case {
        std::filesystem::path file;
        std::string message;  // the whole message, or its beginning
        size_t faults;
    };
    // A package with several faults gives one message, made of the first fault and the number of
    // the rest: two faults read as "and 1 more fault". The missing file fails before there is
    // anything to check, so it has a message but no faults.
    const std::vector<Case> cases = {
        {write("sample.pack", {whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)}),
         "sample.pack: the archive is truncated or corrupt (", 1},
        {write("fix.pack", *faulty),
         "fix.pack: manifest.txt:5: unknown label \"nowhere\" in symbol \"main\" (the target "
         "\"self\") (and 1 more fault)",
         2},
        {write("other.pack", whole),
         "other.pack: manifest.txt:2: the package is named \"sample\" but its file is named "
         "\"other.pack\"",
         1},
        {folder / "absent.pack", "absent.pack: no such file", 0},
    };
    for (const Case& c : cases) {
        PackageLoader loader;
        std::optional<LoadError> failed;
        bool completed = false;
        loader.load(c.file, {{},
                             [&](std::shared_ptr<const LoadedPackage>) { completed = true; },
                             [&](const LoadError& e) { failed = e; }});
        // Waits for either outcome, so a package that is wrongly accepted fails at the next
        // assertion and doesn't keep the loop running.
        test::pollUntil(loader, [&] { return failed.has_value() || completed; });
        ASSERT_TRUE(failed) << c.file;
        // The message starts with the file's full path. Joining the folder with the expected text
        // gives that beginning, since the text starts with the file name.
        EXPECT_THAT(failed->message, StartsWith((folder / c.message).string())) << c.file;
        EXPECT_EQ(failed->faults.size(), c.faults) << c.file;
        EXPECT_EQ(failed->address, fileAddress(c.file));
    }
}

TEST(Loader, OneSoundFileUnderTwoNamesGivesTheSameSoundUnderEach) {
    const PackageFiles files = readSourceFolder(test::sampleSource());
    Faults faults;
    Manifest manifest = parseManifest(
        kManifestFile, [&](const std::string& name) { return files.text(name); }, faults);
    ASSERT_TRUE(faults.empty());
    // A second name for the sound file that "click" already uses. No new file is packed.
    manifest.sounds.push_back({"tap", "click.wav", {}});
    std::string error;
    const auto bytes = writeArchive(writeManifest(manifest), files, &error);
    ASSERT_TRUE(bytes) << error;
    // The name passed in must be "sample.pack", because the manifest still calls the package
    // "sample".
    const auto out = loadPackageBytes(*bytes, "sample.pack", "file:///sample.pack");
    ASSERT_TRUE(out.value) << out.error.message;
    const SoundLibrary& sounds = *out.value->soundLibrary;
    const SoundRef click = sounds.find("click"), tap = sounds.find("tap");
    ASSERT_TRUE(click && tap);
    EXPECT_EQ(click->name(), "click");
    EXPECT_EQ(tap->name(), "tap");
    EXPECT_EQ(tap->durationMs(), click->durationMs());
    EXPECT_EQ(tap->frames(), click->frames());
    // Compares the bytes and not their addresses, so the two sounds may share their data or each
    // have a copy.
    EXPECT_TRUE(std::ranges::equal(tap->encoded(), click->encoded()));
    EXPECT_EQ(out.value->sounds.at("tap"), out.value->sounds.at("click"));
}

// Compares pointers and not contents: the two packages hold equal data, so only different objects
// show that nothing is shared or cached between loads. This goes down to the single graphic.
TEST(Loader, TwoLoadsGiveIndependentPackages) {
    const auto a = test::loadSample();
    const auto b = test::loadSample();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->library, b->library);
    EXPECT_NE(a->library->find("fill"), b->library->find("fill"));
    EXPECT_NE(a->art, b->art);
    EXPECT_NE(a->soundLibrary, b->soundLibrary);
    EXPECT_NE(a->library->find("fill")->layers[1].keys[0].element->graphic,
              b->library->find("fill")->layers[1].keys[0].element->graphic);
}

TEST(Loader, CancelledOrDestroyedLoadsDeliverNothing) {
    int calls = 0;
    // The same three handlers serve both loads below, so one counter shows whether either of them
    // delivered anything.
    const PackageLoader::Handlers count{[&](const LoadProgress&) { ++calls; },
                                        [&](std::shared_ptr<const LoadedPackage>) { ++calls; },
                                        [&](const LoadError&) { ++calls; }};
    {
        PackageLoader loader;
        loader.load(test::samplePack(), count);
    }  // destroyed while loading: the thread is joined, nothing is delivered
    PackageLoader loader;
    loader.load(test::samplePack(), count);
    loader.cancel();
    EXPECT_FALSE(loader.loading());
    // Reports may already have been waiting when the load was cancelled, and this poll must not
    // hand them out.
    loader.poll();
    EXPECT_EQ(calls, 0);
    std::shared_ptr<const LoadedPackage> done;
    // A cancelled loader isn't used up and takes a new load to its end.
    ASSERT_TRUE(loader.load(test::samplePack(),
                            {{}, [&](std::shared_ptr<const LoadedPackage> p) { done = p; }, {}}));
    test::pollUntil(loader, [&] { return done != nullptr; });
}

TEST(Loader, AHandlerMayDestroyTheLoader) {
    auto loader = std::make_unique<PackageLoader>();
    // Polling goes through this plain pointer because `loader` becomes null while poll() is still
    // running.
    PackageLoader* raw = loader.get();
    int progressAfter = 0;
    bool done = false;
    loader->load(test::samplePack(), {[&](const LoadProgress&) {
                                          // Counts reports that come after completion. Any would
                                          // mean that poll() went on delivering from a destroyed
                                          // loader.
                                          if (done) ++progressAfter;
                                      },
                                      [&](std::shared_ptr<const LoadedPackage>) {
                                          done = true;
                                          // Destroys the loader from inside its own poll(). After
                                          // this handler returns, poll() must not touch its
                                          // members again.
                                          loader.reset();
                                      },
                                      {}});
    // `loader` is tested before each poll, so `raw` isn't used once the loader is gone. The limit
    // of 100000 rounds with a pause of 200 microseconds ends the test after some 20 seconds or
    // more if nothing arrives.
    for (int i = 0; i < 100000 && loader; ++i) {
        raw->poll();
        if (loader) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(progressAfter, 0);
}

TEST(Loader, TheSamplePlaysOnAStage) {
    const auto p = test::loadSample();
    ASSERT_TRUE(p);
    auto context = makeGameContext(*p);
    EXPECT_EQ(context->address, p->address);
    EXPECT_EQ(context->bytesTotal, static_cast<int64_t>(p->bytes));
    EXPECT_EQ(context->sounds, p->soundLibrary);
    int started = 0;
    // Registered before the root is made, so that the method is in place whenever the package's
    // script calls it.
    context->methods.add("startGame", [&] { ++started; });
    Stage stage;
    ClipPtr root = stage.instantiate(context, p->info.root, "game");
    context->root = root;
    stage.root()->addChild(root);

    ClipRef bar = root->child("bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar.totalFrames(), 300);
    // The bar starts on frame 1, so 149 ticks bring it to frame 150.
    stage.advanceTicks(149);
    EXPECT_EQ(bar.currentFrame(), 150);
    // The fill art is the bar's second child, half grown.
    ClipPtr fillArt = bar.lock()->childAt(1);
    ASSERT_TRUE(fillArt);
    // The scale runs from 0 at frame 1 to 1 at frame 300, which is 299 steps. At frame 150 there
    // are 149 behind it, a little less than half.
    EXPECT_NEAR(fillArt->scaleX(), 149.0 / 299.0, 1e-9);
    ClipPtr sameArt = fillArt;
    stage.advanceTicks(100);
    EXPECT_EQ(bar.lock()->childAt(1), sameArt);  // one instance through the span

    // Frame 300 goes on to the label "ready": the bar is gone, the button waits hidden.
    stage.advanceTicks(50);
    EXPECT_EQ(root->currentFrame(), 301);
    EXPECT_EQ(root->currentLabel(), "ready");
    EXPECT_FALSE(root->child("bar"));
    ClipRef button = root->child("playBtn");
    ASSERT_TRUE(button);
    // The button is on the stage from frame 301 but hidden, and it stands still on its first frame
    // until it is shown at 305, four ticks later.
    EXPECT_FALSE(button.visible());
    EXPECT_EQ(button.currentFrame(), 1);
    EXPECT_FALSE(button.isPlaying());
    stage.advanceTicks(4);
    EXPECT_TRUE(button.visible());
    stage.advanceTicks(5);
    EXPECT_EQ(root->currentFrame(), 310);
    // Frame 310 is the last one, and the timeline rests there.
    EXPECT_FALSE(root->isPlaying());
    // Reaching the last frame doesn't start the game by itself. The call comes within the next 500
    // ms, and just once.
    EXPECT_EQ(started, 0);
    stage.advanceMs(500);
    EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace engine
