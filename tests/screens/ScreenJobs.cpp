/*
 * Runs jobs as child processes, several at once, and returns a line for each one that failed. The
 * commands of a job run one after another: each exit with status 0 starts the next, and any other
 * end drops the rest. A map from process id to job and command tells which one a finished child
 * was.
 */
#include "ScreenJobs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

extern char** environ;

namespace lumo::screens {

namespace {

// Starts a command with its output appended to `log`; -1 when it could not start.
pid_t Start(const Command& command, const std::filesystem::path& log) {
    if (command.argv.empty()) return -1;
    // Borrows the strings of `command`, which must stay alive until the spawn; the list has to end
    // in a null.
    std::vector<char*> argv;
    for (const std::string& arg : command.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string logPath = log.string();
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // File actions run in the order added, so stdout already points at the log when stderr copies
    // it.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int status = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return status == 0 ? pid : -1;
}

struct Running {
    size_t job = 0;
    size_t command = 0;
};

} // namespace

// `atOnce` must be at least 1, or no job would start and the loop would not end.
std::vector<std::string> ScreenJobs::Run(const std::vector<Job>& jobs, int atOnce) {
    std::vector<std::string> failed;
    std::map<pid_t, Running> running;
    size_t nextJob = 0;
    auto launch = [&](size_t job, size_t command) {
        const pid_t pid = Start(jobs[job].commands[command], jobs[job].log);
        if (pid < 0) {
            failed.push_back(jobs[job].name + " (could not start " + jobs[job].commands[command].argv.front() + ")");
        } else {
            running[pid] = {job, command};
        }
    };
    while (nextJob < jobs.size() || !running.empty()) {
        while (nextJob < jobs.size() && static_cast<int>(running.size()) < atOnce) {
            // A job without commands is passed over and counts as no failure.
            if (!jobs[nextJob].commands.empty()) launch(nextJob, 0);
            ++nextJob;
        }
        // Reached with nothing running when each launch failed; waiting without children would be
        // pointless.
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        const auto found = running.find(pid);
        // waitpid(-1) may also return a child that was not started here; it is ignored.
        if (found == running.end()) continue;
        const Running done = found->second;
        running.erase(found);
        const Job& job = jobs[done.job];
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            failed.push_back(job.name + " (see " + job.log.string() + ")");
        } else if (done.command + 1 < job.commands.size()) {
            launch(done.job, done.command + 1);
        }
    }
    return failed;
}

} // namespace lumo::screens
