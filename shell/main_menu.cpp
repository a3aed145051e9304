/*
 * Builds the menu in the constructor and then runs one game at a time on top of it. A tap on an
 * icon reads the address of the loaded picture, turns it into a package name and passes through
 * clicked(), with a pause if an interstitial was ready, to clicked2(), which opens the package in
 * the play area. add1() closes the game and lets the icons work again. busy_ guards this whole
 * round, and the order of the addChild calls decides what lies above what.
 */
#include "shell/main_menu.h"

#include <cmath>

namespace shell {

using engine::ClipPtr;
using engine::PointerEvent;
using engine::PointerInfo;

// "image_main/111.png" is cut to "111.png" and then to "111". Without a slash the whole address is
// used, and without a dot nothing is cut off, since substr() takes npos as "to the end".
std::string packageNameOf(const std::string& address) {
    const size_t slash = address.find_last_of('/');
    const std::string file = slash == std::string::npos ? address : address.substr(slash + 1);
    return file.substr(0, file.find('.'));
}

// One or two icons fill a single tall row; from three on there are two rows. The scales are
// relative to a 512 x 512 picture. For 4 icons at W = 1280, h is 2, the gap is 128 / 3 = 42.67 and
// the scale across is 2432 / 2048 = 1.1875, so each icon is 608 wide.
std::vector<IconPlace> iconLayout(size_t count, double W, double H) {
    std::vector<IconPlace> out;
    const int n = static_cast<int>(count);
    if (n == 0) return out;
    const int h = n / 2;
    // The upper row rounds its position down at each step, the lower row keeps fractions. With 4
    // icons at W = 1280 the upper ones stand at 42 and 660, the lower ones at 42.67 and 661.33.
    double c = std::floor(0.1 * W / (h + 1));
    const double y1 = std::floor(0.25 * H);
    double Lx = 0.1 * W / (h + 1);
    const double Ly = 0.25 * H;
    const double w512 = Main::IMAGE_WIDTH;
    const double h512 = Main::IMAGE_HEIGHT;
    for (int i = 0; i < n; ++i) {
        if (n == 1) {
            // At W = 1280, c is 128, so x is 128 - 102.4 = 25.6 and the icon is 1216 wide.
            out.push_back({0.95 * W / w512, 0.66 * H / h512, c - 0.08 * W, y1});
        } else if (n == 2) {
            out.push_back({0.475 * W / w512, 0.66 * H / h512, c - 0.1 * W / 3, y1});
            c = std::floor(c + 0.45 * W + 0.1 * W / 3);
        } else if (n % 2 == 0) {
            const double sx = 1.9 * W / (n * w512);
            const double sy = 0.33 * H / h512;
            if (i < n / 2) {
                out.push_back({sx, sy, c, y1});
                c = std::floor(c + 1.8 * W / n + 0.1 * W / (h + 1));
            } else {
                out.push_back({sx, sy, Lx, Ly + 0.36 * H});
                Lx += 1.8 * W / n + 0.1 * W / (h + 1);
            }
        } else {
            const double sy = 0.33 * H / h512;
            // The upper row takes the extra icon: of 5, numbers 0 to 2 go up and 3 and 4 go down.
            if (2 * i < n) {
                out.push_back({1.8 * W / ((n + 1) * w512), sy, c, y1});
                c = std::floor(c + 1.8 * W / (n + 1) + 0.1 * W / (h + 2));
            } else {
                // The lower row has one icon fewer, so it is moved right by half a cell. For 5
                // icons at W = 1280 a cell is 384 and the shift 192.
                out.push_back(
                    {0.95 * W / ((h + 1) * w512), sy, Lx + 0.9 * W / (n + 1), Ly + 0.36 * H});
                Lx += 1.8 * W / (n + 1) + 0.1 * W / (h + 1);
            }
        }
    }
    return out;
}

// Later children lie above earlier ones, so the numbered steps also set the depth. root_ must
// exist before the key handler and the children are attached to it.
Main::Main(engine::Stage& stage, engine::Services services, AdService& ads, ShellAssets& assets,
           std::shared_ptr<engine::GameContext> library, MainConfig config)
    : stage_(stage),
      services_(services),
      assets_(assets),
      library_(std::move(library)),
      config_(std::move(config)) {
    const double W = config_.W;
    const double H = config_.H;
    icons_m = config_.icons;
    // 1. The root clip: two frames, each stopping.
    root_ = make("Main", "Main");
    // Without a "Main" clip in the library a plain container takes its place, so the rest of the
    // menu still has a parent.
    if (!root_) root_ = stage_.createContainer("Main");
    library_->root = root_;
    stage_.root()->addChild(root_);
    // 2. Display settings: one unit is one pixel, 24 frames a second (the stage's own).
    // 3. The advertising client starts the service.
    adManger_ = std::make_unique<AdManager>(ads, config_.bannerUnit, config_.interstitialUnit);
    // 4. The hardware keys.
    stage_.onKey(root_, "deviceKeypress", [this](const engine::KeyEvent& k) { deviceKeypress(k); });
    // 5. The background, first and lowest.
    ClipPtr bg = stage_.createContainer("background");
    bg->setScaleX(W / BACKGROUND_WIDTH);
    bg->setScaleY((H - AdManager::BANNER_HEIGHT) / BACKGROUND_HEIGHT);
    bg->setX(0);
    bg->setY(AdManager::BANNER_HEIGHT);
    root_->addChildAt(bg, 0);
    background_ = bg;
    // The holder already has its place and depth, so the picture may arrive at any later time
    // without covering the icons.
    loadInto(bg, "image_background/background1.png");
    // 6. The icons.
    const size_t count = icons_m.size();
    // The same start as the lower row in iconLayout(), with the same whole-number division;
    // loadericon() then moves it on.
    Lx = 0.1 * W / (static_cast<double>(count / 2) + 1);
    Ly = 0.25 * H;
    loadericon();
    // 7. The exit button, bottom right.
    if (ClipPtr q = make("Q", "q")) {
        const double side = 0.1 * H;
        q->setWidth(side);
        q->setHeight(side);
        q->setX(W - side);
        q->setY(0.9 * H);
        q->setButtonMode(true);
        q->setChildrenPressable(false);
        q->on(PointerEvent::Click, "close", [this](const PointerInfo&) { close(); });
        root_->addChild(q);
        q_ = q;
    }
    // 8. The play area, shown once a game opens.
    game1_ = std::make_unique<Game1>(stage_, assets_);
    // 9. The banner and the first interstitial.
    init();
    // 10, 11. The strip under the band and the band itself, over everything.
    addStrips();
}

// Callers test the result for null and leave out the button or strip concerned.
ClipPtr Main::make(const std::string& symbol, const std::string& name) {
    return stage_.instantiate(library_, symbol, name);
}

// Returns at once; the picture becomes a child of the holder when it arrives. The callback keeps
// only a weak reference, so a pending load doesn't keep a removed holder alive.
void Main::loadInto(const ClipPtr& holder, const std::string& address) {
    engine::ClipRef weak = holder;
    assets_.loadPicture(
        address,
        [this, weak, address](std::shared_ptr<const engine::Bitmap> picture) {
            auto h = weak.lock();
            if (!h || !picture || picture->empty()) return;
            auto g = std::make_shared<engine::Graphic>();
            g->kind = engine::GraphicKind::Picture;
            g->box = {0, 0, static_cast<double>(picture->width),
                      static_cast<double>(picture->height)};
            // The click handler in loadericon() reads the address back from here to find the
            // package name.
            g->art = address;
            g->picture = std::move(picture);
            h->addChild(stage_.createContainer("picture", std::move(g)));
        },
        [](const std::string&) {
            // A picture that fails to load is ignored: its place stays empty.
        });
}

void Main::loadericon() {
    const auto places = iconLayout(icons_m.size(), config_.W, config_.H);
    for (size_t i = 0; i < icons_m.size(); ++i) {
        ClipPtr holder = stage_.createContainer("icon" + icons_m[i]);
        holder->setButtonMode(true);
        holder->setScaleX(places[i].scaleX);
        holder->setScaleY(places[i].scaleY);
        holder->setX(places[i].x);
        holder->setY(places[i].y);
        root_->addChild(holder);
        const std::string address = "image_main/" + icons_m[i] + ".png";
        loadInto(holder, address);
        engine::ClipRef weak = holder;
        holder->on(PointerEvent::Click, "clicked", [this, weak](const PointerInfo&) {
            // The tap is on the loaded picture: its address gives the package name.
            auto h = weak.lock();
            // Until its picture has arrived the holder has no child, and a tap opens nothing.
            if (!h || h->children().empty() || !h->children().front()->graphic()) return;
            clicked(h->children().front()->graphic()->art);
        });
        holders_.push_back(holder);
    }
    // The second row's running position, as the layout leaves it.
    const int n = static_cast<int>(icons_m.size());
    const int h = n / 2;
    const double W = config_.W;
    // With one or two icons there is no lower row, and Lx keeps its start. With 4 icons at W =
    // 1280 it moves by 2 x 618.67, from 42.67 to 1280.
    if (n >= 3) {
        const int second = n % 2 == 0 ? n / 2 : h;
        const double step =
            n % 2 == 0 ? 1.8 * W / n + 0.1 * W / (h + 1) : 1.8 * W / (n + 1) + 0.1 * W / (h + 1);
        Lx += second * step;
    }
}

void Main::init() {
    adManger_->showBanner();
    adManger_->LoadInterstitial();
}

// Runs once for the menu and again from clicked2(), because the play area added there would
// otherwise lie above the strip and the band. n_ and AD_ refer to the latest pair.
void Main::addStrips() {
    const double W = config_.W;
    if (ClipPtr n = make("N", "N")) {
        n->setHeight(31);
        n->setWidth(W + 100);
        n->setX(0);
        n->setY(AdManager::BANNER_HEIGHT);
        root_->addChild(n);
        n_ = n;
    }
    if (ClipPtr ad = make("ad", "ad")) {
        ad->setHeight(AdManager::BANNER_HEIGHT);
        ad->setWidth(W + 100);
        ad->setX(0);
        ad->setY(0);
        root_->addChild(ad);
        AD_ = ad;
    }
}

void Main::close() {
    services_.mixer.stopAll();
    services_.app.quit();
}

// Every key silences the sound, but only Menu, Back and Search also quit.
void Main::deviceKeypress(const engine::KeyEvent& key) {
    services_.mixer.stopAll();
    if (key.key == engine::Key::Menu || key.key == engine::Key::Back ||
        key.key == engine::Key::Search) {
        services_.mixer.stopAll();
        services_.app.quit();
    }
}

void Main::clicked(const std::string& pictureAddress) {
    // One game at a time: while one waits, loads or is open, the icons open nothing.
    if (busy_) return;
    // Set before the 800 ms wait, so a second tap during the wait can't open another game. add1()
    // clears it.
    busy_ = true;
    // Asked before showInterstitial(), because showing can use up the ready ad, as it does in
    // LocalAdService.
    const int ready = adManger_->test();
    path = packageNameOf(pictureAddress);
    adManger_->showInterstitial();
    if (ready == 1) {
        // The path is already stored, so clicked1() needs no argument. The timer runs once and
        // belongs to root_.
        wait800_ = stage_.startTimer({800, 1, root_}, [this](int) { clicked1(); });
    } else {
        clicked2();
    }
}

void Main::clicked1() {
    wait800_.reset();
    clicked2();
}

// Adds the play area first, then the close button, then the strips, so that the button stays
// reachable above the game.
void Main::clicked2() {
    const double W = config_.W;
    const double H = config_.H;
    // Requests at 60 s and 120 s after the opening; it runs on after the game is closed.
    stage_.startTimer({60000, 2, root_}, [this](int) { timerHandler(); });
    ClipPtr s2 = make("S2", "s2");
    game1_->path1 = path;
    game1_->dd();
    const ClipPtr& area = game1_->clip();
    // The two scales are independent: 1280 / 800 gives 1.6 across, while the height is fitted to
    // what the band leaves.
    area->setScaleX(W / Game1::GAME_WIDTH);
    area->setScaleY((H - AdManager::BANNER_HEIGHT) / Game1::GAME_HEIGHT);
    area->setX(0);
    area->setY(AdManager::BANNER_HEIGHT);
    root_->addChild(area);
    if (s2) {
        const double side = 0.11 * H;
        s2->setWidth(side);
        s2->setHeight(side);
        s2->setX(0);
        s2->setY(H - side);
        s2->setButtonMode(true);
        s2->setChildrenPressable(false);
        s2->on(PointerEvent::Click, "add1", [this](const PointerInfo&) { add1(); });
        root_->addChild(s2);
        s2_ = s2;
    }
    addStrips();
}

void Main::timerHandler() {
    adManger_->LoadInterstitial();
}

// Asks for the next interstitial while closing, so that one may be ready by the next tap. The
// icons are freed last, after the game and its button are gone.
void Main::add1() {
    adManger_->LoadInterstitial();
    services_.mixer.stopAll();
    game1_->unloadAndStop();
    if (auto s2 = s2_.lock()) s2->removeFromParent();
    s2_ = {};
    busy_ = false;
}

}  // namespace shell
