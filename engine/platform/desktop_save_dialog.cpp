/*
 * Asks the user where to save a file by running zenity, and picks a path itself when no dialog can
 * be shown. ask either answers at once through fallbackPath or stores the running process in
 * open_; poll later takes its result, and answerOf turns exit code and output into a path or
 * nothing. askSavePath is the same route with a loop that waits. While open_ is set, further
 * requests are turned away, so there is at most one dialog per object.
 */
#include "engine/platform/desktop_save_dialog.h"

#include <cstdlib>
#include <iostream>

#include "engine/platform/process.h"

namespace engine {
namespace {

// A variable that is set but empty counts as unset.
std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// Programs end their output with one newline. Just that one is taken off, so a file name that
// itself ends in a newline keeps its own.
std::string withoutFinalNewline(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

bool cannotOpenDisplay(const std::string& err) {
    // Leaving out the first letter matches both "cannot" and "Cannot".
    return err.find("annot open display") != std::string::npos;
}

}  // namespace

// Dropping the folders keeps a suggestion inside the folder it is joined to: "../a/b.png" becomes
// "b.png", while "a/" has no file name and becomes "picture".
std::string safeFileName(const std::string& suggestedName) {
    const std::string name = std::filesystem::path(suggestedName).filename().string();
    if (name.empty() || name == "." || name == "..") return "picture";
    return name;
}

std::optional<std::filesystem::path> picturesFolder(
    const std::string& xdgUserDir, const std::optional<std::filesystem::path>& home) {
    std::error_code ec;
    if (const auto result = runProcess({xdgUserDir, "PICTURES"});
        result && result->exited && result->exitCode == 0) {
        // Without a configuration xdg-user-dir answers with the home folder itself.
        const std::filesystem::path folder = withoutFinalNewline(result->out);
        // equivalent compares the folders themselves, not their spelling, so a link to the home
        // folder is recognised too. With ec it gives false instead of throwing when the folder
        // does not exist.
        const bool isHome = home && std::filesystem::equivalent(folder, *home, ec);
        if (folder.is_absolute() && isFolder(folder) && !isHome) return folder;
    }
    if (!home || !isFolder(*home)) return std::nullopt;
    const std::filesystem::path pictures = *home / "Pictures";
    if (isFolder(pictures)) return pictures;
    // This fails if, say, an ordinary file has the name Pictures; the home folder is then used.
    if (std::filesystem::create_directory(pictures, ec) && !ec) return pictures;
    return *home;
}

std::filesystem::path uniqueFilePath(const std::filesystem::path& folder, const std::string& name) {
    std::error_code ec;
    std::filesystem::path candidate = folder / name;
    const std::filesystem::path plain(name);
    const std::string stem = plain.stem().string();
    const std::string extension = plain.extension().string();
    // symlink_status does not follow links, so a link to nothing also counts as taken. With
    // "a.tar.gz" present the next try is "a.tar (2).gz", as the extension is the last part alone.
    for (int n = 2; std::filesystem::symlink_status(candidate, ec).type() !=
                    std::filesystem::file_type::not_found;
         ++n) {
        candidate = folder / (stem + " (" + std::to_string(n) + ")" + extension);
    }
    return candidate;
}

std::optional<std::filesystem::path> DesktopSaveDialog::homeFolder() const {
    if (options_.home) return options_.home;
    if (auto home = environmentValue("HOME")) return std::filesystem::path(*home);
    return std::nullopt;
}

SaveDialog::Path DesktopSaveDialog::fallbackPath(const std::string& name) const {
    const auto home = homeFolder();
    const auto folder = picturesFolder(options_.xdgUserDir, home);
    if (!folder) {
        std::cerr << "No file dialog and no home folder: " << name << " is not saved\n";
        return std::nullopt;
    }
    std::filesystem::path path = uniqueFilePath(*folder, name);
    std::cerr << "No file dialog available; saving to " << path.string() << "\n";
    return path;
}

SaveDialog::Path DesktopSaveDialog::askSavePath(const std::string& suggestedName) {
    if (waiting()) return std::nullopt;
    Path chosen;
    // ask may fill chosen before it returns, and then the loop below does not run. The reference
    // stays valid because this function does not return while the dialog is open.
    ask(suggestedName, [&chosen](Path p) { chosen = std::move(p); });
    while (waiting()) poll(-1);
    return chosen;
}

bool DesktopSaveDialog::ask(const std::string& suggestedName, Answer answer) {
    // The answer is not called in this case; false is the caller's sole sign that nothing was
    // asked.
    if (waiting()) return false;
    const std::string name = safeFileName(suggestedName);
    std::optional<std::string> display = options_.display;
    if (!display) display = environmentValue("DISPLAY");
    if (!display) display = environmentValue("WAYLAND_DISPLAY");
    // An empty display in the options skips the environment and leads straight here, without a
    // dialog. The answer is called before ask returns.
    if (!display || display->empty()) {
        answer(fallbackPath(name));
        return true;
    }

    const auto home = homeFolder();
    const auto folder = picturesFolder(options_.xdgUserDir, home);
    // Without a folder the dialog still opens, with the bare name as its suggestion.
    const std::filesystem::path suggested = folder ? *folder / name : std::filesystem::path(name);

    std::string error;
    auto zenity =
        RunningProcess::start({options_.zenity, "--file-selection", "--save", "--confirm-overwrite",
                               "--title=" + options_.title, "--filename=" + suggested.string()},
                              &error);
    if (!zenity) {
        answer(fallbackPath(name));  // not installed
        return true;
    }
    open_ = std::make_unique<Open>(Open{std::move(zenity), name, std::move(answer)});
    return true;
}

void DesktopSaveDialog::poll(int timeoutMs) {
    // The process's own poll gives true once there is a result to collect; until then open_ stays
    // set.
    if (!open_ || !open_->zenity->poll(timeoutMs)) return;
    // Closed before the answer is given, so that the answer may ask again.
    const std::unique_ptr<Open> done = std::move(open_);
    done->answer(answerOf(done->zenity->result(), done->name));
}

SaveDialog::Path DesktopSaveDialog::answerOf(const ProcessResult& result,
                                             const std::string& name) const {
    if (result.exited && result.exitCode == 0) {
        std::string chosen = withoutFinalNewline(result.out);
        if (chosen.empty()) return std::nullopt;
        return std::filesystem::path(std::move(chosen));
    }
    // Exit code 1 covers both a cancelled dialog and one that had no display, so the error text
    // decides: the first saves nothing, the second falls back to a folder.
    if (result.exited && result.exitCode == 1) {
        if (cannotOpenDisplay(result.err)) return fallbackPath(name);
        return std::nullopt;  // cancelled
    }
    std::cerr << "The file dialog failed; " << name << " is not saved\n";
    return std::nullopt;
}

}  // namespace engine
