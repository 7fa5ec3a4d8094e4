#pragma once
// Runs the real game binary as a child process; its output streams go to files in `folder`.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

struct RunResult {
    int status = -1;  // exit status, or -1 when the process did not exit normally
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts the game with `args` and returns at once with its process id. `environment`: variables
// set in the child only; `fileSizeLimit`: the largest file the child may write, in bytes (0: no limit).
inline pid_t StartGameProcess(const std::vector<std::string>& args, const std::filesystem::path& folder,
                              const std::vector<std::pair<std::string, std::string>>& environment = {},
                              rlim_t fileSizeLimit = 0) {
    const std::filesystem::path outFile = folder / "stdout.txt";
    const std::filesystem::path errFile = folder / "stderr.txt";
    std::vector<std::string> all = {GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) ::_exit(127);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        if (fileSizeLimit > 0) {
            const rlimit fileSize{fileSizeLimit, fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Waits for a started game to end and reads what it wrote.
inline RunResult WaitGameProcess(pid_t pid, const std::filesystem::path& folder) {
    RunResult result;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(folder / "stdout.txt");
    result.err = ReadFile(folder / "stderr.txt");
    return result;
}

inline RunResult RunGameProcess(const std::vector<std::string>& args, const std::filesystem::path& folder,
                                const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    return WaitGameProcess(StartGameProcess(args, folder, environment), folder);
}
