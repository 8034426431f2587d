// Where the player's folders are (the XDG rule) and what ReadTextFile refuses to read.
#include "platform/FileSystem.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace lumo {
namespace {

// Sets (or, with null, unsets) an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : key(name) {
        if (const char* old = std::getenv(name)) saved = old;
        if (value != nullptr) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~EnvVar() {
        if (saved) ::setenv(key, saved->c_str(), 1); else ::unsetenv(key);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* key;
    std::optional<std::string> saved;
};

// A relative XDG variable is ignored as the XDG rule says; without an absolute HOME either there
// is no folder at all, rather than one under the working folder.
TEST(FileSystemFolders, OnlyAbsolutePathsNameTheUsersFolders) {
    struct Case { const char* name; const char* xdgData; const char* xdgCache; const char* home;
                  std::optional<std::string> data; std::optional<std::string> cache; };
    const Case cases[] = {
        {"xdg", "/x/data", "/x/cache", "/home/p", "/x/data/lumo-tower", "/x/cache/lumo-tower"},
        {"home", nullptr, nullptr, "/home/p", "/home/p/.local/share/lumo-tower", "/home/p/.cache/lumo-tower"},
        {"empty xdg", "", "", "/home/p", "/home/p/.local/share/lumo-tower", "/home/p/.cache/lumo-tower"},
        {"relative xdg", "rel/data", "./cache", "/home/p", "/home/p/.local/share/lumo-tower", "/home/p/.cache/lumo-tower"},
        {"no home", nullptr, nullptr, nullptr, std::nullopt, std::nullopt},
        {"empty home", nullptr, nullptr, "", std::nullopt, std::nullopt},
        {"relative home", nullptr, nullptr, "home/p", std::nullopt, std::nullopt},
        {"relative all", "d", "c", ".", std::nullopt, std::nullopt},
        {"xdg without home", "/x/data", "/x/cache", nullptr, "/x/data/lumo-tower", "/x/cache/lumo-tower"},
    };
    for (const Case& c : cases) {
        const EnvVar data("XDG_DATA_HOME", c.xdgData);
        const EnvVar cache("XDG_CACHE_HOME", c.xdgCache);
        const EnvVar home("HOME", c.home);
        const std::optional<std::filesystem::path> gotData = FileSystem::DefaultDataFolder();
        const std::optional<std::filesystem::path> gotCache = FileSystem::UserFolder("XDG_CACHE_HOME", ".cache");
        EXPECT_EQ(gotData ? std::optional<std::string>(gotData->string()) : std::nullopt, c.data) << c.name;
        EXPECT_EQ(gotCache ? std::optional<std::string>(gotCache->string()) : std::nullopt, c.cache) << c.name;
    }
}

// Only a file holds text: a folder reads as nothing, a device may never end, and a limit stops
// a file that is too long before it fills the memory.
TEST(FileSystemRead, RefusesWhatIsNoFileOrTooLong) {
    const TempFolder temp;
    std::ofstream(temp.Path() / "ten.txt") << "0123456789";
    std::filesystem::create_directory(temp.Path() / "folder");
    std::filesystem::create_symlink("/dev/zero", temp.Path() / "zero-link");
    struct Case { std::filesystem::path path; std::uintmax_t limit; const char* why; bool noFile; };
    const Case cases[] = {
        {temp.Path() / "missing.txt", 100, "does not exist", true},
        {temp.Path() / "folder", 100, "is a folder, not a file", true},
        {"/dev/zero", 1u << 30, "is not a regular file", true},
        {temp.Path() / "zero-link", 1u << 30, "is not a regular file", true},
        {temp.Path() / "ten.txt", 9, "is larger than 9 bytes", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(FileSystem::ReadTextFile(c.path, c.limit, &why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        // The reader with no limit refuses the same (on /dev/zero it would otherwise never return).
        if (c.noFile) {
            EXPECT_FALSE(FileSystem::ReadTextFile(c.path)) << c.path;
        }
    }
    std::string why;
    EXPECT_EQ(FileSystem::ReadTextFile(temp.Path() / "ten.txt", 10, &why), "0123456789") << why;
    EXPECT_EQ(FileSystem::ReadTextFile(temp.Path() / "ten.txt"), "0123456789");
}

} // namespace
} // namespace lumo
