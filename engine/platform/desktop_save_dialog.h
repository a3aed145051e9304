#pragma once
// The desktop's save dialog: zenity, started without a shell. Where no dialog can be shown
// (zenity missing, no display) the file goes to the pictures folder under the suggested name,
// made unique ("Picture (2).jpg") rather than overwriting, and a line on stderr says where.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/process.h"
#include "engine/platform/save_dialog.h"

namespace engine {

struct DesktopSaveDialogOptions {
    std::string zenity = "zenity";  // looked up on PATH unless it holds a '/'
    std::string xdgUserDir = "xdg-user-dir";
    std::string title = "Save";
    // The display and home folder; unset = $DISPLAY (or $WAYLAND_DISPLAY) and $HOME at each ask.
    std::optional<std::string> display;
    std::optional<std::filesystem::path> home;
};

class DesktopSaveDialog : public SaveDialog {
  public:
    explicit DesktopSaveDialog(DesktopSaveDialogOptions options = {})
        : options_(std::move(options)) {}

    // Runs `zenity --file-selection --save --confirm-overwrite --filename=<folder>/<name>`, the
    // folder being the pictures folder, and waits for the answer.
    Path askSavePath(const std::string& suggestedName) override;
    // The same without waiting: zenity runs beside the app's loop and poll() delivers its answer.
    bool ask(const std::string& suggestedName, Answer answer) override;
    bool waiting() const override { return static_cast<bool>(open_); }
    void poll() override { poll(0); }

  private:
    struct Open {
        std::unique_ptr<RunningProcess> zenity;
        std::string name;
        Answer answer;
    };
    void poll(int timeoutMs);
    Path answerOf(const ProcessResult& result, const std::string& name) const;
    Path fallbackPath(const std::string& name) const;
    std::optional<std::filesystem::path> homeFolder() const;

    DesktopSaveDialogOptions options_;
    std::unique_ptr<Open> open_;
};

// The user's pictures folder: `xdg-user-dir PICTURES` when it names a folder of its own, else
// <home>/Pictures (made when missing), else <home>. Empty when there is no home folder.
std::optional<std::filesystem::path> picturesFolder(
    const std::string& xdgUserDir, const std::optional<std::filesystem::path>& home);

// folder/name if nothing is there yet, else folder/"stem (2).ext", "(3)" and so on.
std::filesystem::path uniqueFilePath(const std::filesystem::path& folder, const std::string& name);

// The file name part of a suggested name, never empty, "." or "..".
std::string safeFileName(const std::string& suggestedName);

}  // namespace engine
