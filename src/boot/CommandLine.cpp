/*
 * Turns the command line into launch options, or into an exit status when the program should not
 * go on. CLI11 parses the arguments and checks single values with the validators defined here.
 * Rules that span several options are tested afterwards, and the default folders are filled in
 * last. A result without options carries status 0 after the help text and 2 after a refused
 * argument, with the message already written to the stream passed in.
 */
#include "boot/CommandLine.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "services/AnalyticsSender.hpp"
#include "util/ShownText.hpp"

namespace {
constexpr const char* kGameFolder = "sticker-drop";
// Both limits apply to the width and to the height, and the limits themselves are allowed.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;
}

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask; it would make the save folder
    // depend on where the game was started.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / kGameFolder;
    const char* home = std::getenv("HOME");
    // With HOME set to /home/me this gives /home/me/.local/share/sticker-drop. An unset or empty
    // HOME falls back to the current folder.
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / kGameFolder;
}

std::filesystem::path DefaultContentDir(const char* argv0) {
    std::error_code ec;
    // Resolves the running program with its links followed, so a link to the game placed elsewhere
    // still finds the data beside the real file.
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    // If that fails, the folder part of argv[0] is used, which is empty when the game was started
    // by its bare name.
    const std::filesystem::path base = ec ? std::filesystem::path(argv0 ? argv0 : "").parent_path() : exe.parent_path();
    // Tries the program's folder and the two above it: for /opt/g/build/bin/game these are
    // /opt/g/build/bin/data, /opt/g/build/data and /opt/g/data. A folder counts only when it holds
    // levels.json.
    for (const auto& candidate : {base / "data", base.parent_path() / "data", base.parent_path().parent_path() / "data"})
        if (std::filesystem::is_regular_file(candidate / "levels.json", ec)) return candidate;
    // The last resort is the source folder fixed at build time, returned without a check for
    // levels.json.
    return std::filesystem::path(GAME_SOURCE_DIR) / "data";
}

namespace {
// Readable range messages ("must be greater than 0") instead of the library's full double range.
// Values quoted back are cut and escaped.
const CLI::Validator kAboveZero(
    [](std::string& text) -> std::string {
        // std::stod throws both for text that is no number and for one too large for a double;
        // either way the message below is returned.
        try {
            std::size_t used = 0;
            const double value = std::stod(text, &used);
            // An empty string tells CLI11 that the value is accepted. Comparing `used` with the
            // length refuses "5s", and the finite test refuses "inf", which std::stod would read.
            if (used == text.size() && std::isfinite(value) && value > 0.0) return {};
        } catch (const std::exception&) {
        }
        return "must be a number greater than 0, not " + util::ShownText(text);
    },
    "> 0");

// A whole number written in decimal digits only (no sign) that fits in [low, high].
CLI::Validator WholeNumber(uint64_t low, uint64_t high) {
    // The limits are captured by value, because the validator is called long after this function
    // has returned.
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [at, error] = std::from_chars(text.data(), end, value);
            const bool digits = !text.empty() && text.front() >= '0' && text.front() <= '9';
            // "12a" fails because reading stops before the end, and a number beyond 64 bits fails
            // through the error code instead of wrapping round.
            if (digits && error == std::errc() && at == end && value >= low && value <= high) return {};
            return fmt::format("must be a whole number from {} to {}, not {}", low, high, util::ShownText(text));
        },
        fmt::format("{}..{}", low, high));
}

// A frame time: a finite number of seconds in [low, high].
CLI::Validator Seconds(double low, double high) {
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            try {
                std::size_t used = 0;
                const double value = std::stod(text, &used);
                // Unlike the check for numbers above zero, both limits are themselves accepted, so
                // 0.1 passes and 0.11 does not.
                if (used == text.size() && std::isfinite(value) && value >= low && value <= high) return {};
            } catch (const std::exception&) {
            }
            return fmt::format("must be a number of seconds from {} to {}, not {}", low, high, util::ShownText(text));
        },
        fmt::format("{}..{}", low, high));
}

// Longer paths are refused by the system anyway, and would fill every message that names them.
constexpr std::size_t kLongestPath = 4096;
constexpr uint64_t kLargestCount = std::numeric_limits<uint64_t>::max();
// Keeps --level and --matches within the int variables they are stored in.
constexpr uint64_t kLargestInt = std::numeric_limits<int>::max();
}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    LaunchOptions o;
    CLI::App app{"Sticker Drop: keep to the tiles that show the round's sticker and shove the bots off."};
    app.get_formatter()->column_width(34);
    // These values are parsed into plain locals and copied into the options only when the option
    // was given, so that a missing option can be told from one set to its default.
    uint64_t frames = 0;
    double seconds = 0.0;
    uint64_t seed = 0;
    std::string dataDir;
    std::string contentDir;
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames (through the normal quit path)")
                          ->check(WholeNumber(1, kLargestCount));
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds of game time (normal quit path)")
                           ->check(kAboveZero);
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator (same seed, same game)")
                        ->check(WholeNumber(0, kLargestCount));
    // Written straight into the options, so the default stays when it is absent; whether it was
    // given is recorded separately after parsing.
    auto* fixedDtOpt = app.add_option("--fixed-dt", o.fixedDt,
                                      "Frame time in seconds of a headless run, or of every window frame (0 < S <= 0.1)")
                           ->check(Seconds(0.0001, 0.1));
    auto* dataDirOpt =
        app.add_option("--data-dir", dataDir, "Folder of the saved data (default: $XDG_DATA_HOME/sticker-drop)");
    auto* contentOpt = app.add_option("--content", contentDir, "Folder of the designer data (default: the game's data/)");
    app.add_flag("--headless", o.headless, "Run without window or sound");
    app.add_flag("--offline", o.offline, "Behave as if there were no network");
    app.add_flag("--deliver-notifications", o.deliverNotifications,
                 "Show the notifications of --data-dir that are due, remove them and exit (no window)");
    auto* analyticsOpt = app.add_option("--analytics-url", o.analyticsUrl,
                                        "Send analytics to the collector at URL (default: $STICKER_DROP_ANALYTICS_URL)");
    app.add_flag("--debug-log", o.debugLog, "Write the game's diagnostic log to standard error");
    app.add_flag("--debug-keys", o.debugKeys, "Development shortcuts: W raises every tile, S drops every tile");
    app.add_flag("--autoplay", o.autoplay, "Let a simple policy steer the player");
    int level = 0;
    int matches = 0;
    std::string traceFile;
    auto* levelOpt = app.add_option("--level", level, "With --autoplay: play level N, built afresh for every match")
                         ->check(WholeNumber(1, kLargestInt));
    auto* matchesOpt = app.add_option("--matches", matches, "With --autoplay: stop after M matches")
                           ->check(WholeNumber(1, kLargestInt));
    app.add_option("--max-match-seconds", o.maxMatchSeconds,
                   "With --autoplay: a match longer than this (game seconds) ends as a timeout (default 300)")
        ->check(kAboveZero);
    auto* traceOpt =
        app.add_option("--trace", traceFile, "Write what happens in matches to FILE, one JSON object per line");
    std::string script;
    auto* scriptOpt = app.add_option("--script", script,
                   "Drive the game with the commands of FILE, one a line (see README.md, Scripts); exit status 1 "
                   "when one fails");
    std::string windowSize;
    std::string screenshot;
    auto* windowSizeOpt = app.add_option("--window-size", windowSize, "Size of the window, WxH (default 540x960)");
    app.add_flag("--play", o.play, "Start the match on the built level at once (skips the main screen)");
    app.add_flag("--stats", o.stats, "At exit print the frame figures: frames, mean and p99 frame ms, work ms, draw calls");
    auto* screenshotOpt = app.add_option("--screenshot", screenshot, "At exit write the last drawn frame to FILE (PNG)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The request for help arrives as an exception that is itself a ParseError, so this
        // handler has to stand before the general one.
        out << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        // The library's message can quote what the user typed, so it is escaped and cut before it
        // reaches the terminal.
        err << "game: " << util::ShownText(e.what()) << "\n" << "Run 'game --help' for the options.\n";
        return {std::nullopt, 2};
    }
    // An empty path would quietly mean the default (the player's own saved data) or nothing.
    for (const auto& [option, value] : {std::pair{dataDirOpt, &dataDir}, std::pair{contentOpt, &contentDir},
                                        std::pair{traceOpt, &traceFile}, std::pair{scriptOpt, &script},
                                        std::pair{screenshotOpt, &screenshot}}) {
        // Only an option that was really given can fail here; one left out also has an empty
        // value, but that is allowed.
        if (*option && value->empty()) {
            err << "game: " << option->get_name() << ": the path is empty\n"
                << "Run 'game --help' for the options.\n";
            return {std::nullopt, 2};
        }
        if (value->size() > kLongestPath) {
            err << "game: " << option->get_name() << ": the path is longer than " << kLongestPath << " bytes\n"
                << "Run 'game --help' for the options.\n";
            return {std::nullopt, 2};
        }
    }
    // Checks the address only when it came from the command line; `problem` receives the reason
    // for a refusal.
    if (std::string problem; *analyticsOpt && !analytics::IsCollectorAddress(o.analyticsUrl, problem)) {
        err << "game: --analytics-url: " << problem << "\n" << "Run 'game --help' for the options.\n";
        return {std::nullopt, 2};
    }
    if (*framesOpt) o.frames = frames;
    o.fixedDtGiven = fixedDtOpt->count() > 0;
    if (*secondsOpt) o.seconds = seconds;
    if (*seedOpt) o.seed = seed;
    if (*levelOpt) o.level = level;
    if (*matchesOpt) o.matches = matches;
    // The paths are copied without asking whether they were given: empty values were refused
    // above, so empty now means not asked for.
    o.traceFile = traceFile;
    o.script = script;
    o.screenshot = screenshot;
    // A level makes sense in both modes, a match count only under autoplay: "--play --level 3"
    // passes, while "--play --matches 3" is refused.
    if ((o.level && !o.autoplay && !o.play) || (o.matches && !o.autoplay)) {
        err << "game: --level needs --autoplay or --play, --matches needs --autoplay\n"
            << "Run 'game --help' for the options.\n";
        return {std::nullopt, 2};
    }
    // Autoplay is not in this list, so it may be combined with a script.
    if (!o.script.empty() && (o.level || o.matches || o.play)) {
        err << "game: --script drives the screens itself: leave out --level, --matches and --play\n"
            << "Run 'game --help' for the options.\n";
        return {std::nullopt, 2};
    }
    // These options need a running game, and would otherwise be ignored without a word.
    if (o.deliverNotifications && (o.autoplay || o.play || !o.script.empty() || !o.screenshot.empty() || o.stats)) {
        err << "game: --deliver-notifications runs no game: leave out --autoplay, --play, --script, --screenshot and --stats\n"
            << "Run 'game --help' for the options.\n";
        return {std::nullopt, 2};
    }
    if (*windowSizeOpt) {
        int w = 0, h = 0;
        char x = 0, rest = 0;
        // Exactly three conversions must succeed: "540x960" gives three, while "540x960px" gives
        // four because `rest` catches the first extra character. The separator may be a small or a
        // capital x.
        if (std::sscanf(windowSize.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < kMinWindowSide ||
            h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
            err << "game: --window-size: expected WxH with each side from " << kMinWindowSide << " to " << kMaxWindowSide
                << ", not " << util::ShownText(windowSize) << "\n";
            return {std::nullopt, 2};
        }
        // Reached only with a valid size; otherwise the default width and height of the options
        // remain.
        o.windowWidth = w;
        o.windowHeight = h;
    }
    if (o.headless && (o.stats || !o.screenshot.empty())) {
        err << "game: --stats and --screenshot need a window (leave out --headless)\n";
        return {std::nullopt, 2};
    }
    // Left until the checks on the options have passed, so a refused command line never searches
    // for the folders.
    o.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    // argv[0] may be read only when argc is above 0, since a program can be started with no
    // arguments at all.
    o.contentDir = contentDir.empty() ? DefaultContentDir(argc > 0 ? argv[0] : nullptr) : std::filesystem::path(contentDir);
    std::error_code ec;
    // A folder that does not exist yet is accepted; only a path already taken by something else,
    // such as a plain file, is refused.
    if (std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec)) {
        err << "game: --data-dir: " << util::ShownText(o.dataDir.string()) << " exists and is not a folder\n";
        return {std::nullopt, 2};
    }
    return {o, 0};
}
