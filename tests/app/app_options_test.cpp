// The app program as a user starts it: its options, and its refusals without a display or with
// a window larger than the screen. Each run ends at once; none opens a window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/platform/process.h"

namespace {

const std::string kApp = std::string(TT_BUILD_DIR) + "/app/tidytown";

// Sets (or, for nullptr, unsets) environment variables for one run and restores them after.
class Environment {
  public:
    explicit Environment(const std::map<std::string, const char*>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            if (value) {
                ::setenv(name.c_str(), value, 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

struct AppRun {
    const char* label;
    std::vector<std::string> args;
    std::map<std::string, const char*> env;
    int status;
    const char* says;  // on stdout or stderr
    bool oneLine;      // everything said fits one line
};

TEST(AppOptions, EachRunEndsWithItsStatusAndWords) {
    const std::map<std::string, const char*> noDisplay = {
        {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}};
    const AppRun runs[] = {
        {"help", {"--help"}, {}, 0, "1280x838 where it fits", false},
        {"version", {"--version"}, {}, 0, "tidytown 1.0.0", true},
        {"size without a value", {"--size"}, {}, 2, "--size is missing its value", true},
        {"size unreadable", {"--size", "big"}, {}, 2, "--size wants WxH", true},
        {"unknown option", {"--bigger"}, {}, 2, "unknown option --bigger", false},
        {"no display", {}, noDisplay, 1, "no display", true},
        {"no display, fullscreen", {"--fullscreen"}, noDisplay, 1, "no display", true},
        {"larger than the screen",
         {"--size", "16384x16384"},
         {{"SDL_VIDEODRIVER", "offscreen"}},
         2,
         "larger than the screen",
         true},
    };
    for (const AppRun& r : runs) {
        SCOPED_TRACE(r.label);
        const Environment env(r.env);
        std::vector<std::string> argv = {kApp};
        argv.insert(argv.end(), r.args.begin(), r.args.end());
        const auto result = engine::runProcess(argv);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->exited);
        EXPECT_EQ(result->exitCode, r.status);
        const std::string said = result->out + result->err;
        EXPECT_NE(said.find(r.says), std::string::npos) << said;
        if (r.oneLine) {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
    }
}

// The launcher's package is read while the window opens, when the display's probing keeps stderr
// quiet; what is wrong with it is still said.
TEST(AppOptions, ABrokenLauncherPackageIsSaidAfterTheWindowOpens) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tt-app-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directories(folder / "shell");
    std::ofstream(folder / "shell" / "shell.pack") << "not a package";
    std::filesystem::copy_file(kApp, folder / "tidytown");
    {
        const Environment env(std::map<std::string, const char*>{{"SDL_VIDEODRIVER", "offscreen"}});
        const auto result = engine::runProcess({(folder / "tidytown").string()});
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->exited);
        EXPECT_EQ(result->exitCode, 1);
        const std::string said = result->out + result->err;
        EXPECT_NE(said.find((folder / "shell" / "shell.pack").string() +
                            ": the archive is truncated or corrupt"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("the launcher's own files are missing in"), std::string::npos) << said;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
