#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace lumo::test {

// Runs a shell command line (built by the test from fixed parts and temporary paths), capturing
// its standard error into a file; returns the exit status.
inline int RunCommand(const std::string& commandLine, std::string* errorOutput) {
    // Tests run in parallel processes: the file is named after this process and a count.
    static int runs = 0;
    const std::filesystem::path errFile = std::filesystem::temp_directory_path() /
                                          ("lumo-run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".err");
    const int raw = std::system((commandLine + " 2>" + errFile.string()).c_str());
    if (errorOutput != nullptr) {
        std::ifstream in(errFile);
        std::ostringstream text;
        text << in.rdbuf();
        *errorOutput = text.str();
    }
    std::error_code ec;
    std::filesystem::remove(errFile, ec);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace lumo::test
