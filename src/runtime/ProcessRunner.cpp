/*
 * Starts a program with posix_spawn and blocks the calling thread until it ends, reducing the
 * outcome to a ProcessResult. run() turns argv[0] into a path with Resolve, and the child inherits
 * this process's environment.
 */
#include "runtime/ProcessRunner.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern char** environ;

namespace rt {

namespace {

constexpr const char* kUsualSearchPath = "/usr/local/bin:/usr/bin:/bin";

// The executable file `name` names, or empty when there is none.
std::string Resolve(const std::string& name, std::string_view searchPath) {
    // A name with a slash skips the search, so a relative one such as "tools/x" is taken from the
    // current directory.
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    while (!searchPath.empty()) {
        const std::size_t colon = searchPath.find(':');
        const std::string_view folder = searchPath.substr(0, colon);
        // The last folder has no colon after it, which empties the path and ends the loop:
        // "/a::/b" gives "/a", "" (skipped) and "/b".
        searchPath = colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
        if (folder.empty() || folder.front() != '/') continue;
        std::string candidate = std::string(folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

std::string SystemProcessRunner::DefaultSearchPath() {
    const char* path = std::getenv("PATH");
    return path && *path ? std::string(path) : std::string(kUsualSearchPath);
}

ProcessResult SystemProcessRunner::run(const std::vector<std::string>& argv) {
    ProcessResult result;
    if (argv.empty() || argv.front().empty()) {
        result.problem = "no program named";
        return result;
    }
    const std::string program = Resolve(argv.front(), searchPath_);
    if (program.empty()) {
        result.problem = argv.front() + " was not found";
        return result;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The array borrows argv's character buffers, which outlive the call; the closing null marks
    // its end for posix_spawn.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so the message is built from rc and not errno.
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.problem = program + " could not be started: " + std::strerror(rc);
        return result;
    }
    int status = 0;
    pid_t waited = -1;
    // A signal handler can interrupt the wait; giving up then would leave the child unreaped.
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid) {
        result.problem = program + " could not be waited for: " + std::strerror(errno);
    } else if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
        // A failed exec may show up only as status 127 from the child, so a program that itself
        // exits with 127 gets this text too.
        if (result.exitStatus == 127) result.problem = program + " could not be run";
    } else if (WIFSIGNALED(status)) {
        result.problem = program + " was ended by signal " + std::to_string(WTERMSIG(status));
    }
    return result;
}

}  // namespace rt
