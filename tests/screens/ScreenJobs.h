#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace lumo::screens {

// One program run: its arguments (the program first), started without a shell, its output to a log.
struct Command {
    std::vector<std::string> argv;
};

// A job's commands run one after the other; the next starts only when the one before exited 0.
struct Job {
    std::string name;
    std::vector<Command> commands;
    std::filesystem::path log; // stdout and stderr of every command, appended
};

// Runs the jobs of `make screens`, a few at a time (the machine is shared), and names those that
// failed. Owns the child processes while they run.
class ScreenJobs {
public:
    // The names of the jobs that did not finish (a command that could not start, exited non-zero
    // or was killed), each with its log's path.
    static std::vector<std::string> Run(const std::vector<Job>& jobs, int atOnce);
};

} // namespace lumo::screens
