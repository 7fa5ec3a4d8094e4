#pragma once
// Stand-ins for the desktop programs the notification service starts (systemd-run, systemctl,
// notify-send): small scripts written into a folder that is then the runner's whole search path.
// Each appends its name and arguments to one log, one call a line, and exits with the status it
// was written with.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class RecordingPrograms {
public:
    explicit RecordingPrograms(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
    }

    // Writes the stand-in `name`, which exits with `status`.
    void Add(const std::string& name, int status = 0) const {
        const std::filesystem::path script = folder_ / name;
        std::ofstream out(script);
        // Arguments are joined with the unit separator, so spaces and quotes inside one stay visible.
        out << "#!/bin/sh\n"
            << "{ printf '%s' '" << name << "'; for a in \"$@\"; do printf '\\037%s' \"$a\"; done; printf '\\n'; } >> '"
            << Log().string() << "'\n"
            << "exit " << status << "\n";
        out.close();
        ::chmod(script.c_str(), 0755);
    }
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path Log() const { return folder_ / "calls.log"; }

    // Every call so far: the program's name, then its arguments.
    std::vector<std::vector<std::string>> Calls() const {
        std::vector<std::vector<std::string>> calls;
        std::ifstream in(Log());
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> call(1);
            for (const char c : line) {
                if (c == '\037') call.emplace_back();
                else call.back() += c;
            }
            calls.push_back(std::move(call));
        }
        return calls;
    }
    std::vector<std::vector<std::string>> CallsOf(const std::string& name) const {
        std::vector<std::vector<std::string>> found;
        for (auto& call : Calls())
            if (call.front() == name) found.push_back(call);
        return found;
    }

private:
    std::filesystem::path folder_;
};
