/*
 * Advances a script as a small state machine, once per frame. BeforeFrame hands the command at
 * next_ to Begin a single time, to act at once or set a deadline, and then to Step in this and
 * later frames until Step reports it done. Step asks Holds about expectations, and failures go
 * through Fail, which takes state_ out of Running and so ends the loop. until_ and tap_ are shared
 * by the commands, which works because one command is active at a time.
 */
#include "boot/script/ScriptRunner.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "boot/script/SavedRecordReader.hpp"
#include "runtime/Input.hpp"
#include "runtime/Runtime.hpp"

using Kind = ScriptCommand::Kind;

// The runtime and the error stream are kept by reference, so both must outlive the runner.
ScriptRunner::ScriptRunner(rt::Runtime& runtime, std::vector<ScriptCommand> commands, std::string file, Hooks hooks,
                           std::ostream& err)
    : runtime_(runtime),
      commands_(std::move(commands)),
      file_(std::move(file)),
      hooks_(std::move(hooks)),
      err_(err),
      probe_(runtime) {}

double ScriptRunner::Now() const { return runtime_.time().time; }

ScriptRunner::State ScriptRunner::BeforeFrame() {
    while (state_ == State::Running) {
        if (next_ >= commands_.size()) {
            state_ = State::Finished;
            break;
        }
        const ScriptCommand& c = commands_[next_];
        // started_ stays true while a command waits; otherwise Begin would run again each frame
        // and push the deadline back.
        if (!started_) {
            started_ = true;
            if (!Begin(c)) break;
        }
        // False means either more frames are needed or the command failed. In both cases next_
        // stays put, so StoppedEarly can still name the command.
        if (!Step(c)) break;
        started_ = false;
        ++next_;
    }
    return state_;
}

void ScriptRunner::StoppedEarly() {
    if (state_ != State::Running) return;
    state_ = State::Failed;
    // The place is left out when no command remains, as with an empty script that never got a
    // BeforeFrame call.
    const std::string where = next_ < commands_.size()
                                  ? fmt::format(" at line {}: {}", commands_[next_].line, commands_[next_].source)
                                  : std::string();
    err_ << "game: script " << file_ << ": the run ended before the script did" << where << "\n";
}

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& expected, const std::string& found) {
    state_ = State::Failed;
    err_ << "game: script " << file_ << " line " << c.line << ": " << c.source << "\n"
         << "  expected: " << expected << "\n"
         << "  found:    " << found << "\n";
}

// Starts the command: false when it failed at once.
bool ScriptRunner::Begin(const ScriptCommand& c) {
    rt::Input& input = runtime_.input();
    switch (c.kind) {
        case Kind::Press:
            // This limits how long Step may look for a pressable point; it is not how long the
            // pointer is held.
            until_ = Now() + c.seconds;
            return true;
        case Kind::Tap:
            tap_.Start({c.x, c.y});
            return true;
        case Kind::Joystick:
            input.setAxes(rt::AxisSource::Joystick, c.x, c.y);
            until_ = Now() + c.seconds;
            return true;
        case Kind::Wait:
        case Kind::ExpectScreen:
        case Kind::ExpectPopup:
        case Kind::ExpectText:
        case Kind::ExpectSave:
            until_ = Now() + c.seconds;
            return true;
        case Kind::Autoplay:
            if (hooks_.setAutoplay) hooks_.setAutoplay(c.on);
            return true;
        case Kind::Offline:
            runtime_.network().forceOffline(c.on);
            return true;
        case Kind::Screenshot: {
            if (!hooks_.screenshot) {
                err_ << "game: script " << file_ << " line " << c.line << ": screenshot skipped (headless run)\n";
                return true;
            }
            std::string error;
            if (!hooks_.screenshot(c.text, error)) {
                Fail(c, "a screenshot written to " + c.text, error);
                return false;
            }
            return true;
        }
        case Kind::Quit:
            // Finished together with false leaves the loop without a failure, and later commands
            // are not run.
            state_ = State::Finished;
            return false;
    }
    return true;
}

bool ScriptRunner::Step(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Press:
            if (tap_.Busy()) return !tap_.BeforeFrame(runtime_.input());
            if (pressed_) {
                pressed_ = false;
                return true;
            }
            {
                std::string error;
                // The point is looked up again on each try, since the node may become pressable
                // later. c.panel must be a name ParsePanelName accepts, because the result is
                // dereferenced directly.
                const auto point = probe_.PressPoint({*ParsePanelName(c.panel), c.node}, error);
                if (!point) {
                    // The small slack absorbs rounding: 0.1 + 0.2 gives a deadline of
                    // 0.30000000000000004, which a clock at 0.3 still counts as reached instead of
                    // waiting another frame.
                    if (Now() + 1e-9 >= until_) Fail(c, fmt::format("{}/{} can be pressed", c.panel, c.node), error);
                    return false;
                }
                tap_.Start(*point);
                pressed_ = true;
                return !tap_.BeforeFrame(runtime_.input());
            }
        case Kind::Tap:
            return !tap_.BeforeFrame(runtime_.input());
        case Kind::Joystick:
            if (Now() + 1e-9 < until_) return false;
            runtime_.input().setAxes(rt::AxisSource::Joystick, 0.0f, 0.0f);
            return true;
        case Kind::Wait:
            return Now() + 1e-9 >= until_;
        case Kind::ExpectScreen:
        case Kind::ExpectPopup:
        case Kind::ExpectText:
        case Kind::ExpectSave: {
            std::string expected, found;
            // Checked before the deadline, so an expectation with zero seconds still gets one try,
            // and one that comes true in the last frame passes.
            if (Holds(c, expected, found)) return true;
            if (Now() + 1e-9 < until_) return false;
            Fail(c, expected, found);
            return false;
        }
        // Begin has already done all the work of the remaining kinds.
        default:
            return true;
    }
}

bool ScriptRunner::Holds(const ScriptCommand& c, std::string& expected, std::string& found) const {
    switch (c.kind) {
        case Kind::ExpectScreen:
            expected = "screen " + c.panel;
            found = "screen " + probe_.CurrentScreen();
            return probe_.CurrentScreen() == c.panel;
        case Kind::ExpectPopup: {
            const std::vector<std::string> popups = probe_.ShowingPopups();
            found = fmt::format("popups [{}]", fmt::join(popups, ", "));
            if (c.panel == "none") {
                expected = "no popup";
                return popups.empty();
            }
            expected = "popup " + c.panel + " showing";
            const auto id = ParsePanelName(c.panel);
            // An unknown panel name simply does not hold, so it fails once the time is up.
            return id && probe_.ShowingPanel(*id) && std::find(popups.begin(), popups.end(), c.panel) != popups.end();
        }
        case Kind::ExpectText: {
            expected = fmt::format("text \"{}\"", c.text);
            std::string error;
            const auto text = probe_.LabelText({*ParsePanelName(c.panel), c.node}, error);
            // When the label cannot be read, the probe's reason is reported as what was found.
            found = text ? fmt::format("text \"{}\"", *text) : error;
            return text && *text == c.text;
        }
        case Kind::ExpectSave: {
            expected = fmt::format("{} = {}", c.text, c.value);
            std::string error;
            const auto value = ReadSavedMember(hooks_.dataDir, c.text, error);
            found = value ? fmt::format("{} = {}", c.text, *value) : error;
            // Compared as JSON values, so spacing and key order do not matter and 1 equals 1.0.
            // c.value must be valid JSON, as parse throws otherwise.
            return value && nlohmann::json::parse(*value) == nlohmann::json::parse(c.value);
        }
        default:
            return true;
    }
}
