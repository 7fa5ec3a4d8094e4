#pragma once
// Runs a parsed script against the running game, a little before every frame: commands that take
// no time run at once, a press or tap takes two frames (press, then release), joystick and wait
// hold for game time, and a press or an expectation with "within" is tried before every frame
// until it can be made or holds, or its time is up. The first failure stops the script with a message on `err` naming the
// file, the line, what was expected and what was found.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "boot/script/PanelProbe.hpp"
#include "boot/script/PointerTap.hpp"
#include "boot/script/ScriptCommand.hpp"

namespace rt {
class Runtime;
}

class ScriptRunner {
public:
    struct Hooks {
        // Turns the match pilot on or off.
        std::function<void(bool on)> setAutoplay;
        // Writes the window's current frame as PNG; unset for headless runs, which skip screenshots.
        std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;
        std::filesystem::path dataDir;  // where the game keeps the saved record
    };
    enum class State { Running, Finished, Failed };

    ScriptRunner(rt::Runtime& runtime, std::vector<ScriptCommand> commands, std::string file, Hooks hooks,
                 std::ostream& err);

    // Before every frame: runs commands until one needs frames to pass or the script ends.
    State BeforeFrame();
    State state() const { return state_; }
    // Reports a run that ended (for example by --seconds) before the script did.
    void StoppedEarly();

private:
    // One step of the current command: true when it is done.
    bool Step(const ScriptCommand& c);
    bool Begin(const ScriptCommand& c);
    // Checks an expectation; `found` tells what there is.
    bool Holds(const ScriptCommand& c, std::string& expected, std::string& found) const;
    void Fail(const ScriptCommand& c, const std::string& expected, const std::string& found);
    double Now() const;

    rt::Runtime& runtime_;
    std::vector<ScriptCommand> commands_;
    std::string file_;
    Hooks hooks_;
    std::ostream& err_;
    PanelProbe probe_;
    PointerTap tap_;
    size_t next_ = 0;
    bool started_ = false;   // the current command has begun
    bool pressed_ = false;   // the current press has put the pointer down
    double until_ = 0.0;     // game time a wait, joystick or "within" ends
    State state_ = State::Running;
};
