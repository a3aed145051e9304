#include "engine/platform/services.h"

#include "engine/audio/sdl_mixer.h"
#include "engine/platform/cups_print_job.h"
#include "engine/platform/desktop_save_dialog.h"

namespace engine {

namespace {
// The app shows its first frame before the sound device opens.
SdlMixerOptions appMixer() {
    SdlMixerOptions options;
    options.openLater = true;
    return options;
}
}  // namespace

DesktopServices::DesktopServices()
    : mixer_(std::make_unique<SdlMixer>(appMixer())),
      saveDialog_(std::make_unique<DesktopSaveDialog>()),
      printJobs_(std::make_unique<CupsPrintJobFactory>()),
      urlOpener_(std::make_unique<XdgUrlOpener>()),
      app_(std::make_unique<BasicAppControl>()) {}

DesktopServices::~DesktopServices() = default;

}  // namespace engine
