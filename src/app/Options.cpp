/*
 * Turns the command line into an Options value in one left-to-right pass, stopping at the first
 * mistake with a message in error and no result. Two local helpers fetch an option's value,
 * advancing the loop's index as they do, and number options go on through ParseInt for the range
 * check. Choices that depend on several options are settled after the loop, so the order in which
 * they were typed does not matter. The help text is written by hand beside the parser and repeats
 * its defaults.
 */
#include "app/Options.h"

#include <charconv>
#include <string_view>

#include "platform/locale/DesktopLocale.h"

namespace app {

namespace {
// Accepts the text only if all of it is one decimal number of at least min: "12" passes, while
// "12x", "+5", an empty text and a number too large for int fail. On failure out keeps its old
// value.
bool ParseInt(std::string_view text, int min, int& out) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < min) return false;
    out = v;
    return true;
}
}  // namespace

// An autoplay run opens no window even without --headless. A demo run needs no test here because
// ParseOptions sets headless for it.
bool OpensWindow(const Options& options) { return !options.headless && options.autoplay == 0; }

// On failure the options read so far are dropped and error says why. When an option is repeated,
// the later value replaces the earlier one.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i past the value it returns, so the loop does not read that value as an option. It
        // must therefore be called once per option; a second call would take the next argument
        // too. Null means the command line ended, and error is already set.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        // Fails with error set in both cases: by value() when nothing follows, or here when the
        // text is not a number in range.
        auto intValue = [&](const char* name, int min, int& out) {
            const char* v = value(name);
            if (!v) return false;
            if (!ParseInt(v, min, out)) {
                error = std::string(name) + " needs a whole number of at least " + std::to_string(min) + ", not '" + v +
                        "'";
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad option later in the line still ends in an
            // error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--demo-ui") {
            o.demoUi = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--frames") {
            // The minimum of 1 keeps 0 free to mean that no frame count was given, which the
            // screenshot default below tests for. The autoplay count works the same way for --demo
            // and OpensWindow.
            if (!intValue("--frames", 1, o.frames)) return std::nullopt;
        } else if (a == "--autoplay") {
            if (!intValue("--autoplay", 1, o.autoplay)) return std::nullopt;
        } else if (a == "--seed") {
            // Read as an int because intValue writes one; the minimum of 0 makes the cast to
            // unsigned lossless.
            int s = 0;
            if (!intValue("--seed", 0, s)) return std::nullopt;
            o.seed = static_cast<unsigned>(s);
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--remote-config") {
            const char* v = value("--remote-config");
            if (!v) return std::nullopt;
            o.remoteConfig = v;
        } else if (a == "--assets") {
            const char* v = value("--assets");
            if (!v) return std::nullopt;
            o.assetsDir = v;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--screenshot-dir") {
            const char* v = value("--screenshot-dir");
            if (!v) return std::nullopt;
            o.screenshotDir = v;
        } else if (a == "--show-dialog") {
            const char* v = value("--show-dialog");
            if (!v) return std::nullopt;
            o.showDialog = v;
            // Checked here because ShowDialogWhenConsentIsDone ignores a name it does not know, so
            // a typing mistake would otherwise pass without a word.
            if (o.showDialog != "rate" && o.showDialog != "update" && o.showDialog != "busy") {
                error = "--show-dialog takes rate, update or busy, not '" + o.showDialog + "'";
                return std::nullopt;
            }
        } else if (a == "--lang") {
            const char* v = value("--lang");
            if (!v) return std::nullopt;
            o.lang = v;
            if (o.lang != "en" && o.lang != "ja" && o.lang != "zh") {
                error = "--lang takes en, ja or zh, not '" + o.lang + "'";
                return std::nullopt;
            }
        } else if (a == "--region") {
            const char* v = value("--region");
            if (!v) return std::nullopt;
            const std::optional<std::string> region = platform::locale::DesktopLocale::RegionCode(v);
            if (!region) {
                error = "--region takes two letters or three digits (US, JP, 419), not '" + std::string(v) + "'";
                return std::nullopt;
            }
            // Keeps the code that RegionCode returned, not the text as typed.
            o.region = *region;
        } else if (a == "--attribution") {
            const char* v = value("--attribution");
            if (!v) return std::nullopt;
            const std::string_view text = v;
            // Splits at the first colon only: "net:a:b" gives network "net" and campaign "a:b".
            // Without a colon, substr(0, npos) takes the whole text as the network and the
            // campaign is left alone. ":a" has an empty network and is refused.
            const std::size_t colon = text.find(':');
            o.attributionNetwork = std::string(text.substr(0, colon));
            if (colon != std::string_view::npos) o.attributionCampaign = std::string(text.substr(colon + 1));
            if (o.attributionNetwork.empty()) {
                error = "--attribution takes NETWORK or NETWORK:CAMPAIGN, not '" + std::string(text) + "'";
                return std::nullopt;
            }
        } else if (a == "--ad-network") {
            const char* v = value("--ad-network");
            if (!v) return std::nullopt;
            const std::string_view network = v;
            if (network != "plain" && network != "harsh") {
                error = "--ad-network takes plain or harsh, not '" + std::string(network) + "'";
                return std::nullopt;
            }
            // Assigned for both names, so a later "plain" undoes an earlier "harsh".
            o.harshAdNetwork = network == "harsh";
        } else if (a == "--collector-url") {
            const char* v = value("--collector-url");
            if (!v) return std::nullopt;
            o.collectorUrl = v;
        } else {
            // Values are separate arguments, so "--frames=10" ends here, as does any stray word.
            error = "unknown option '" + std::string(a) + "' (see --help)";
            return std::nullopt;
        }
    }
    // The demonstration is the auto-player at work, headless.
    if (o.demo) {
        o.headless = true;
        // An explicit count wins wherever it stands: "--demo --autoplay 5" and "--autoplay 5
        // --demo" both play 5 levels.
        if (o.autoplay == 0) o.autoplay = 3;
    }
    // A screenshot needs a frame to be taken at: --screenshot alone gives 60, while adding
    // --frames 10 keeps 10.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    return o;
}

std::string UsageText() {
    // The defaults of 3 levels and 60 frames are typed out in this text, so a change to them in
    // ParseOptions has to be repeated here.
    return R"(Usage: pigmentus [options]

Plays Pigmentus, the colour-mixing painting game. Without options it opens a window.

  --headless             run without a window (drawing into memory)
  --demo                 headless demonstration: the auto-player plays 3 levels (or --autoplay N)
  --autoplay N           let the auto-player play N levels from the stored progress, headless and
                         as fast as the machine allows; one line per level and a summary
  --frames N             run N frames, then take the screenshot (if any) and quit
  --screenshot PATH      write the frame to PATH as PNG after --frames N (default 60);
                         with --autoplay, frame N of the run (mid-level, say)
  --screenshot-dir DIR   with --autoplay: write each finished level's result screen into DIR as PNG;
                         with --dev in a window: F12 writes what the window shows into DIR
  --data-dir DIR         keep progress and settings in DIR (default: $XDG_DATA_HOME/pigmentus)
  --assets DIR           read the game's assets from DIR
  --lang en|ja|zh        the game's language for this run
  --remote-config URL    fetch remote values from URL (http, https or file://; default: the
                         document shipped in the assets)
  --region XX            the device's region for this run (US, JP, 419), instead of the one
                         of LC_ALL, LC_MESSAGES or LANG
  --attribution NETWORK[:CAMPAIGN]
                         the install attribution the attribution service reports (default organic)
  --collector-url URL    upload the analytics records (DATA/analytics/*.jsonl) to this http(s)
                         address; lines not yet acknowledged wait in DATA/analytics/outbox.jsonl
  --ad-network plain|harsh
                         the simulated ad network of release runs: plausible (default) or harsh
                         (half the loads fill, a tenth of the shows fail, callbacks in any order)
  --show-dialog NAME     once consent is done, open a framework dialog (rate, update or busy),
                         to look at it or take its screenshot
  --seed K               seed of the random generator (default 1; --autoplay runs repeat with it)
  --demo-ui              show every widget of the UI toolkit
  --dev                  development mode: dummy ads and diagnostic logs
  --help                 this text

Exit status: 0 done; 1 a run failed; 2 bad options, or no display for the window;
3 another game is running with the same data folder.
)";
}

}  // namespace app
