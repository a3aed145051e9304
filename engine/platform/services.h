#pragma once
// The platform services a game and the shell use, bundled: Services is a non-owning view that
// is handed around; DesktopServices owns the real ones and FakeServices the headless ones.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/mixer.h"
#include "engine/audio/recording_mixer.h"
#include "engine/platform/app_control.h"
#include "engine/platform/print_job.h"
#include "engine/platform/save_dialog.h"
#include "engine/platform/url_opener.h"

namespace engine {

struct Services {
    Mixer& mixer;
    SaveDialog& saveDialog;
    PrintJobFactory& printJobs;
    UrlOpener& urlOpener;
    AppControl& app;
};

// The desktop's services: SDL_mixer, the zenity dialog, CUPS, xdg-open.
class DesktopServices {
  public:
    DesktopServices();
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    Services services() { return {*mixer_, *saveDialog_, *printJobs_, *urlOpener_, *app_}; }

  private:
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<SaveDialog> saveDialog_;
    std::unique_ptr<PrintJobFactory> printJobs_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<AppControl> app_;
};

// All the headless fakes in one place, for tests. The mixer's times come from `clock` (ms).
struct FakeServices {
    explicit FakeServices(std::function<int64_t()> clock = {}) : mixer(std::move(clock)) {}
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    Services services() { return {mixer, saveDialog, printJobs, urlOpener, app}; }

    RecordingMixer mixer;
    FakeSaveDialog saveDialog;
    FakePrintJobFactory printJobs;
    FakeUrlOpener urlOpener;
    BasicAppControl app;
};

}  // namespace engine
