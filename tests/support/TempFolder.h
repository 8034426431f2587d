#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace lumo {

// A fresh folder under the system temp folder for one test; it goes away, contents and all, with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumo-prefs-XXXXXX").string();
        // mkdtemp fills in the X's, so parallel test processes never share a folder.
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path; // empty when the folder could not be made
};

} // namespace lumo
