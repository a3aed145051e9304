/*
 * Loads pictures and game packages in the background and delivers the results from poll(). Each
 * request wraps the caller's callbacks in a loader's handlers and lists the loader if its load
 * starts; poll() drives the listed loaders and drops the finished ones. A game root is built only
 * at delivery, so a package that was read without error can still end in the failure callback. The
 * free functions at the end locate the app's folder and read the launcher's own package directly.
 */
#include "shell/desktop_assets.h"

#include <iostream>

namespace shell {

namespace {
// Removes the finished loaders; a loader is finished once its result was delivered.
template <class L>
void pollAll(std::list<std::unique_ptr<L>>& loaders) {
    // A callback run by poll() may request another load, which appends to this same list. A
    // std::list keeps the iterator valid then, and the new loader is visited in the same pass.
    for (auto it = loaders.begin(); it != loaders.end();) {
        (*it)->poll();
        if ((*it)->loading()) {
            ++it;
        } else {
            it = loaders.erase(it);
        }
    }
}
}  // namespace

DesktopAssets::DesktopAssets(std::filesystem::path appDir, engine::GameEnv env,
                             const engine::GameModules& modules)
    : appDir_(std::move(appDir)), env_(env), modules_(modules) {}

void DesktopAssets::loadPicture(const std::string& address, PictureDone done, Failed failed) {
    auto loader = std::make_unique<engine::PictureLoader>();
    engine::PictureLoader::Handlers h;
    h.complete = [done](std::shared_ptr<const engine::LoadedPicture> p) {
        if (p && p->bitmap) done(p->bitmap);
    };
    h.error = [failed](const engine::LoadError& e) { failed(e.message); };
    if (loader->load(appDir_ / address, std::move(h))) pictures_.push_back(std::move(loader));
}

void DesktopAssets::loadGame(const std::string& packageName, GameDone done, Failed failed) {
    auto loader = std::make_unique<engine::PackageLoader>();
    engine::PackageLoader::Handlers h;
    const std::filesystem::path file =
        appDir_ / kGameFolder / (packageName + engine::kPackageExtension);
    // The callbacks and the path are captured by copy because loadGame() returns before the
    // handler runs. The path serves only the error text.
    h.complete = [this, done, failed, file](std::shared_ptr<const engine::LoadedPackage> p) {
        if (!p) return;
        auto context = engine::makeGameContext(*p);
        std::string error;
        engine::ClipPtr root =
            engine::makeGameRoot(context, p->info.game, p->info.root, modules_, env_, error);
        if (!root) {
            failed(file.string() + ": " + error);
            return;
        }
        done(root);
    };
    h.error = [failed](const engine::LoadError& e) { failed(e.message); };
    if (loader->load(file, std::move(h))) packages_.push_back(std::move(loader));
}

void DesktopAssets::poll() {
    pollAll(pictures_);
    pollAll(packages_);
}

namespace {
// findAppData() recognises the app's folder by this file and loadShellLibrary() reads it, so both
// take the path from here.
std::filesystem::path shellPackage(const std::filesystem::path& appDir) {
    return appDir / "shell" / ("shell" + std::string(engine::kPackageExtension));
}
}  // namespace

std::optional<std::filesystem::path> findAppData(const std::filesystem::path& programDir,
                                                 const std::filesystem::path& installed) {
    std::error_code ec;
    // With programDir "/usr/bin" and installed "../share/tidytown", the second candidate is
    // "/usr/share/tidytown". Through ec, a folder that does not exist counts as no match instead
    // of throwing.
    for (const auto& folder : {programDir, (programDir / installed).lexically_normal()}) {
        if (std::filesystem::is_regular_file(shellPackage(folder), ec)) return folder;
    }
    return std::nullopt;
}

std::shared_ptr<engine::GameContext> loadShellLibrary(const std::filesystem::path& appDir,
                                                      std::string* error) {
    const auto file = shellPackage(appDir);
    auto outcome = engine::loadPackageFile(file);
    if (!outcome.value) {
        if (error) {
            *error = outcome.error.message;
        } else {
            std::cerr << outcome.error.message << "\n";
        }
        return nullptr;
    }
    return engine::makeGameContext(*outcome.value);
}

}  // namespace shell
