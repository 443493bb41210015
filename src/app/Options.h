#pragma once
#include <optional>
#include <string>

namespace app {

/// The command line of the `pigmentus` executable.
struct Options {
    bool headless = false;
    bool demo = false;    // headless demonstration run (what ./run.sh does without a display)
    bool demoUi = false;  // the widget showcase scene
    bool dev = false;     // development mode: dummy ads, diagnostic logs
    bool help = false;
    int frames = 0;    // frames to run before a screenshot or exit (0 = until quit)
    int autoplay = 0;  // levels the auto-player plays
    unsigned seed = 1;
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;     // PNG path written after `frames` frames
    std::string screenshotDir;  // one PNG per finished level
    std::string lang;           // en, ja or zh
    std::string remoteConfig;   // URL of the remote-config document (default: the shipped one)
    std::string region;         // two capital letters or three digits; "" = the locale variables'
    std::string collectorUrl;   // http(s) address the analytics records are uploaded to; "" = none
    std::string attributionNetwork;   // the install attribution the attribution service reports;
    std::string attributionCampaign;  // "" = organic
    std::string showDialog;     // a framework dialog opened once consent is done: rate, update, busy
    bool harshAdNetwork = false;  // the simulated ad network's harsh settings (soaks)
};

/// Whether the run opens a window (not --headless, --demo or --autoplay).
bool OpensWindow(const Options& options);

/// Parses argv; on bad input returns nullopt and sets `error` to a one-line explanation.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

/// The --help text.
std::string UsageText();

}  // namespace app
