#pragma once
// The runtime log: messages of the runtime and the game. Errors go to standard error; info and
// warnings only when verbose (the developer switch). A sink, when set, receives everything.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    void write(LogLevel level, std::string_view message) const;
    void info(std::string_view message) const { write(LogLevel::Info, message); }
    void warning(std::string_view message) const { write(LogLevel::Warning, message); }
    void error(std::string_view message) const { write(LogLevel::Error, message); }
    void setSink(Sink sink) { sink_ = std::move(sink); }
    void setVerbose(bool verbose) { verbose_ = verbose; }

private:
    Sink sink_;
    bool verbose_ = false;
};

}  // namespace rt
