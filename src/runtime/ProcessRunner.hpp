#pragma once
// Runs another program and waits for it: the program is found through a search path and started
// directly with its arguments (no shell, so no argument is ever read as a command). Its standard
// input and output are closed off; what it writes to standard error goes to ours.
#include <string>
#include <utility>
#include <vector>

namespace rt {

struct ProcessResult {
    int exitStatus = -1;  // the program's exit status; -1 when it could not run or did not exit
    std::string problem;  // why it could not run, or how it ended when it did not exit; empty otherwise
    bool ok() const { return exitStatus == 0; }
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // argv[0] names the program: a bare name is looked up in the search path, a name with a
    // slash is used as it is.
    virtual ProcessResult run(const std::vector<std::string>& argv) = 0;
};

// The system's runner. `searchPath`: folders separated by ':' (empty folders are skipped, as is
// any folder that is not absolute).
class SystemProcessRunner final : public ProcessRunner {
public:
    explicit SystemProcessRunner(std::string searchPath) : searchPath_(std::move(searchPath)) {}
    // The search path of this process's PATH, or the system's usual folders when it is unset.
    static std::string DefaultSearchPath();
    ProcessResult run(const std::vector<std::string>& argv) override;

private:
    std::string searchPath_;
};

}  // namespace rt
