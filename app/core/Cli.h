#pragma once
// The command line of the one binary.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

struct Options {
    std::string lang;          // "", "en" or "zh"
    std::string ads = "none";  // "none" or "local"
    std::optional<unsigned long long> seed;
    std::vector<std::string> resources;
    std::string settingsFile;
    std::string logFile;
    bool headless = false;
    int playTheme = 0, playLevel = 0;  // 1-based as shown to players; 0 = not asked
    bool autoplay = false;
    bool autoplayMouse = false;  // the built-in player uses the window's mouse events
    int autoplayPairs = -1;
    int continueSlot = -1;
    std::string scene;
    int dumpTheme = 0, dumpLevel = 0;
    int style = -1;
    std::string screenshot;
    int frames = -1;
    float frameTime = 1.0f / 60.0f;
    bool frameTimeGiven = false;  // a window run then steps this fixed time too, as fast as it can draw
    float renderScale = 0;        // of the window the cameras draw at while they move; 0: chosen for the renderer
    int width = 0, height = 0;
    bool verbose = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
};

// One line of the option list; --help and the man page are both written from this table.
struct OptionHelp {
    std::string_view option;
    std::string_view argument;  // "" for a switch
    std::string_view text;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const std::vector<OptionHelp>& OptionTable();
std::string UsageText();
// The manual page, section 6, in roff.
std::string ManPageText(std::string_view version, std::string_view date);

}  // namespace tessera
