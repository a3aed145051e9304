#pragma once
// The launcher: builds the menu once (background, icons, exit button, banner, strips), opens
// the game of a tapped icon in the play area, closes it again, and quits.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/services.h"
#include "engine/stage/stage.h"
#include "shell/ad_manager.h"
#include "shell/game_host.h"
#include "shell/shell_assets.h"

namespace shell {

struct MainConfig {
    double W = 1280;  // the screen, in pixels
    double H = 838;
    std::vector<std::string> icons{"111", "112", "113", "114"};
    std::string bannerUnit;
    std::string interstitialUnit;
};

// The package name in a picture's address: after the last "/", up to the first ".".
std::string packageNameOf(const std::string& address);

struct IconPlace {
    double scaleX, scaleY, x, y;
};
// Where each of n icons goes on a W x H screen.
std::vector<IconPlace> iconLayout(size_t n, double W, double H);

class Main {
  public:
    static constexpr double IMAGE_WIDTH = 512;
    static constexpr double IMAGE_HEIGHT = 512;
    static constexpr double BACKGROUND_WIDTH = 1601;
    static constexpr double BACKGROUND_HEIGHT = 1201;

    // `library` holds the shell's own clips: "Main" (its root), "Q", "S2", "N" and "ad".
    Main(engine::Stage& stage, engine::Services services, AdService& ads, ShellAssets& assets,
         std::shared_ptr<engine::GameContext> library, MainConfig config);

    void loadericon();
    void init();
    void close();
    void deviceKeypress(const engine::KeyEvent& key);
    void clicked(const std::string& pictureAddress);
    void clicked1();
    void clicked2();
    void timerHandler();
    void add1();

    const engine::ClipPtr& root() const { return root_; }
    Game1& game1() { return *game1_; }
    AdManager& adManger() { return *adManger_; }
    engine::ClipRef q() const { return q_; }
    engine::ClipRef s2() const { return s2_; }
    engine::ClipRef n() const { return n_; }
    engine::ClipRef AD() const { return AD_; }
    const std::vector<engine::ClipRef>& iconHolders() const { return holders_; }
    engine::ClipRef background() const { return background_; }
    bool busy() const { return busy_; }

    std::vector<std::string> icons_m;
    double Lx = 0;
    double Ly = 0;
    std::string path;

  private:
    engine::ClipPtr make(const std::string& symbol, const std::string& name);
    void addStrips();
    void loadInto(const engine::ClipPtr& holder, const std::string& address);

    engine::Stage& stage_;
    engine::Services services_;
    ShellAssets& assets_;
    std::shared_ptr<engine::GameContext> library_;
    MainConfig config_;
    engine::ClipPtr root_;
    std::unique_ptr<AdManager> adManger_;
    std::unique_ptr<Game1> game1_;
    engine::ClipRef background_;
    std::vector<engine::ClipRef> holders_;
    engine::ClipRef q_, s2_, n_, AD_;
    std::optional<engine::TimerId> wait800_;
    bool busy_ = false;  // a game is waiting, loading or open: icon taps open nothing
};

}  // namespace shell
