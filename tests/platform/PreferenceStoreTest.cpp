/*
 * Runs PreferenceStore against real files in temporary folders and checks typed reads, unusual
 * keys, batches, refused files and flushing. Two case tables drive the parameterised tests, while
 * the rest stand alone. A typical test writes, lets the store go out of scope so that its
 * connection closes, then opens the same path again to see what reached the disk. RawDatabase goes
 * round the store with plain SQLite to plant a trigger, build foreign files or hold a read
 * transaction. The flush tests instead copy the main file while the store is still open, because
 * closing could finish the work that Flush is meant to do.
 */
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace lumo {
namespace {

using namespace std::string_literals;

// A plain SQLite connection, for making files the store has to cope with.
class RawDatabase {
public:
    // sqlite3_open creates a missing file, so a refused case can begin from an empty folder. A
    // failed open is recorded as a test failure, but the constructor still returns.
    explicit RawDatabase(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK) << file;
    }
    // Closing ends any transaction still open. The scopes around RawDatabase objects matter: the
    // connection must be gone before a test compares file bytes or folder listings.
    ~RawDatabase() { sqlite3_close(db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // One string may hold several statements; SQLite runs them in order and stops at the first
    // error.
    void Exec(const std::string& sql) {
        char* message = nullptr;
        // The message is read after sqlite3_exec has filled it in, since the streamed part is
        // evaluated once the comparison has failed.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message ? message : "");
        // SQLite allocated the text, so SQLite must free it; a null pointer, as after a success,
        // is accepted.
        sqlite3_free(message);
    }

private:
    sqlite3* db = nullptr;
};

// A file that cannot be read gives a marker text instead of an error, so a before-and-after
// comparison also fails when the file has vanished.
std::string ReadBytes(const std::filesystem::path& file) {
    return FileSystem::ReadTextFile(file).value_or("<missing>");
}

// Replaces the whole content. The stream closes on return, so a store or a raw connection opened
// next finds the bytes in the file.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lists names directly inside the folder, without descending. Directory order is unspecified, so
// sorting is what makes two listings comparable.
std::vector<std::string> FolderListing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Every byte value, many times over: about the size of a real save text.
std::string AllBytes(std::size_t repeat) {
    std::string bytes;
    for (std::size_t r = 0; r < repeat; ++r) {
        // The counter is an int because a char could not reach 256 to end the loop. One pass adds
        // 256 bytes, so AllBytes(80) is 20,480 bytes long, zero bytes included.
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    }
    return bytes;
}

// A NaN is any NaN; otherwise the bits must match, so -0 is not +0.
bool SameFloat(float a, float b) {
    // NaN compares unequal even to itself, so it is settled before the bits are looked at. One NaN
    // against a number gives false.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// The caller owns the store, and dropping the pointer closes it. A failed open is reported here
// but still returns null, so callers assert on the result before using it.
std::unique_ptr<PreferenceStore> OpenStore(const std::filesystem::path& file) {
    std::string error;
    auto store = PreferenceStore::Open(file, &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

// ---- typed values ------------------------------------------------------------------------------

constexpr const char* kKey = "key";
// No case in the table stores these three defaults, so a default coming back cannot be mistaken
// for a stored value.
constexpr int32_t kIntDefault = -77;
constexpr float kFloatDefault = -7.25f;
const std::string kStringDefault = "fallback";

// Writes done to `key`, then what each typed read must give; an empty expectation means the default.
struct TypedCase {
    const char* name;
    std::function<bool(PreferenceStore&)> write; // true when every write returned true
    // An empty optional is not the same as an empty value: EmptyString expects \"\" back, while
    // Missing expects the fallback text.
    std::optional<int32_t> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
    bool has;
};

// After the write come the expected int, float and string, then whether the key exists. Reads do
// not convert between types: FloatWhole stores 3.0f, yet GetInt must give -77. Writes joined with
// && stop at the first one that returns false, which fails the test before any read. Names become
// part of the test names, so they must be unique and use characters that GoogleTest accepts.
const TypedCase kTypedCases[] = {
    {"Missing", [](PreferenceStore&) { return true; }, {}, {}, {}, false},
    {"Int", [](PreferenceStore& s) { return s.SetInt(kKey, 42); }, 42, {}, {}, true},
    {"IntMin", [](PreferenceStore& s) { return s.SetInt(kKey, INT32_MIN); }, INT32_MIN, {}, {}, true},
    {"IntMax", [](PreferenceStore& s) { return s.SetInt(kKey, INT32_MAX); }, INT32_MAX, {}, {}, true},
    {"IntZero", [](PreferenceStore& s) { return s.SetInt(kKey, 0); }, 0, {}, {}, true},
    {"Float", [](PreferenceStore& s) { return s.SetFloat(kKey, 0.1f); }, {}, 0.1f, {}, true},
    {"FloatNegativeZero", [](PreferenceStore& s) { return s.SetFloat(kKey, -0.0f); }, {}, -0.0f, {}, true},
    {"FloatWhole", [](PreferenceStore& s) { return s.SetFloat(kKey, 3.0f); }, {}, 3.0f, {}, true},
    {"FloatInfinity",
     [](PreferenceStore& s) { return s.SetFloat(kKey, -std::numeric_limits<float>::infinity()); }, {},
     -std::numeric_limits<float>::infinity(), {}, true},
    {"FloatNaN", [](PreferenceStore& s) { return s.SetFloat(kKey, std::nanf("")); }, {}, std::nanf(""), {}, true},
    {"FloatSubnormal",
     [](PreferenceStore& s) { return s.SetFloat(kKey, std::numeric_limits<float>::denorm_min()); }, {},
     std::numeric_limits<float>::denorm_min(), {}, true},
    {"String", [](PreferenceStore& s) { return s.SetString(kKey, "hello"); }, {}, {}, "hello", true},
    {"StringOfDigitsIsNoInt", [](PreferenceStore& s) { return s.SetString(kKey, "12"); }, {}, {}, "12", true},
    {"EmptyString", [](PreferenceStore& s) { return s.SetString(kKey, ""); }, {}, {}, "", true},
    {"IntReplacedByString",
     [](PreferenceStore& s) { return s.SetInt(kKey, 5) && s.SetString(kKey, "five"); }, {}, {}, "five", true},
    {"StringReplacedByFloat",
     [](PreferenceStore& s) { return s.SetString(kKey, "x") && s.SetFloat(kKey, 2.5f); }, {}, 2.5f, {}, true},
    {"Deleted", [](PreferenceStore& s) { return s.SetInt(kKey, 5) && s.DeleteKey(kKey); }, {}, {}, {}, false},
    {"DeleteMissing", [](PreferenceStore& s) { return s.DeleteKey(kKey); }, {}, {}, {}, false},
    {"DeleteOtherKey",
     [](PreferenceStore& s) { return s.SetInt(kKey, 5) && s.DeleteKey("key2") && s.DeleteKey("Key"); }, 5, {}, {},
     true},
    {"DeleteAll",
     [](PreferenceStore& s) { return s.SetInt(kKey, 5) && s.SetString("other", "y") && s.DeleteAll(); }, {}, {}, {},
     false},
    {"SetAfterDeleteAll",
     [](PreferenceStore& s) { return s.SetInt(kKey, 5) && s.DeleteAll() && s.SetInt(kKey, 6); }, 6, {}, {}, true},
    {"ApplyLastWriteWins",
     [](PreferenceStore& s) {
         // Three types are written to one key in a single batch. The float comes last, so it reads
         // 1.5 while the int and string reads fall back to their defaults.
         return s.Apply({PreferenceWrite::Int(kKey, 1), PreferenceWrite::String(kKey, "x"),
                         PreferenceWrite::Float(kKey, 1.5f)});
     },
     {}, 1.5f, {}, true},
    {"ApplySetThenDelete",
     [](PreferenceStore& s) { return s.Apply({PreferenceWrite::Int(kKey, 1), PreferenceWrite::Delete(kKey)}); }, {},
     {}, {}, false},
    {"ApplyDeleteThenSet",
     [](PreferenceStore& s) {
         // The reverse order of the case before: the delete must not swallow the set that follows
         // it in the same batch.
         return s.SetInt(kKey, 1) && s.Apply({PreferenceWrite::Delete(kKey), PreferenceWrite::String(kKey, "back")});
     },
     {}, {}, "back", true},
    {"ApplyEmpty", [](PreferenceStore& s) { return s.SetInt(kKey, 9) && s.Apply({}); }, 9, {}, {}, true},
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class PreferenceStoreTypedTest : public ::testing::TestWithParam<TypedCase> {
protected:
    // Asks for the key through all three typed getters, so a value that leaks into another type is
    // caught too. Floats go through SameFloat because a plain equality check would reject a
    // matching NaN and accept +0 for -0.
    void ExpectReads(const PreferenceStore& store) const {
        const TypedCase& c = GetParam();
        EXPECT_EQ(store.GetInt(kKey, kIntDefault), c.asInt.value_or(kIntDefault));
        const float f = store.GetFloat(kKey, kFloatDefault);
        EXPECT_TRUE(SameFloat(f, c.asFloat.value_or(kFloatDefault))) << "read " << f;
        EXPECT_EQ(store.GetString(kKey, kStringDefault), c.asString.value_or(kStringDefault));
        EXPECT_EQ(store.HasKey(kKey), c.has);
    }

    // GoogleTest builds a new fixture for each case, so no case sees a file left by another.
    TempFolder folder;
};

// Runs the same reads twice. The inner scope closes the first store, so the second pass depends on
// what the file kept and not on anything held in memory.
TEST_P(PreferenceStoreTypedTest, ReadsBackTheTypeWrittenAndDefaultsOtherwise) {
    const std::filesystem::path file = folder.Path() / "prefs.db";
    {
        const auto store = OpenStore(file);
        ASSERT_TRUE(store);
        ASSERT_TRUE(GetParam().write(*store));
        SCOPED_TRACE("while open");
        ExpectReads(*store);
    }
    const auto reopened = OpenStore(file);
    ASSERT_TRUE(reopened);
    SCOPED_TRACE("after reopening");
    ExpectReads(*reopened);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreTypedTest, ::testing::ValuesIn(kTypedCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PreferenceStoreTest, DefaultArgumentsAreZeroAndEmpty) {
    const TempFolder folder;
    const auto store = OpenStore(folder.Path() / "prefs.db");
    ASSERT_TRUE(store);
    // A key holding a string sends GetInt and GetFloat down the wrong-type path, while the last
    // read below takes the missing-key path.
    ASSERT_TRUE(store->SetString("text", "t"));
    EXPECT_EQ(store->GetInt("text"), 0);
    EXPECT_EQ(store->GetFloat("text"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
}

// ---- odd keys and values -----------------------------------------------------------------------

TEST(PreferenceStoreTest, KeysAndValuesKeepEveryByte) {
    // The s suffix keeps the bytes after an embedded zero. Without it \"a\\0b\" would shrink to
    // \"a\" and repeat an earlier key. Neighbouring entries differ by case, by a trailing zero or
    // by what follows that zero, so a lookup that folds case or stops at a zero makes two of them
    // collide.
    const std::vector<std::string> keys = {
        "plain",
        "",
        "it's",
        "say \"hi\"",
        "'); DROP TABLE preference; --",
        "?1",
        "%s%n",
        "back\\slash",
        "a",
        "a\0"s,
        "a\0b"s,
        "A",
        "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 \xF0\x9F\x99\x82",
        "\xFF\xFE broken utf-8 \xC0",
        "line\nbreak\ttab",
        std::string(5000, 'k'),
    };
    // Each key gets its own value, so two keys that collide would show as one overwriting the other.
    auto valueOf = [](std::size_t i) { return AllBytes(80) + "\"'\0"s + std::to_string(i); };
    const TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.db";
    {
        const auto store = OpenStore(file);
        ASSERT_TRUE(store);
        // The writes finish before the first read. Checking each key straight after its own write
        // would miss a later key overwriting it.
        for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store->SetString(keys[i], valueOf(i))) << i;
    }
    const auto store = OpenStore(file);
    ASSERT_TRUE(store);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetString(keys[i], "missing"), valueOf(i)) << "key #" << i;
    }
    // Neither key was written. The first differs from a stored key only after the zero byte, the
    // second only by a trailing space.
    EXPECT_FALSE(store->HasKey("a\0c"s));
    EXPECT_FALSE(store->HasKey("plain "));
}

// ---- batches -----------------------------------------------------------------------------------

// A store whose table refuses one key, so a batch can fail halfway through.
class PreferenceStoreBatchTest : public ::testing::Test {
protected:
    // The store must be opened first, because that creates the preference table the trigger is
    // attached to.
    void SetUp() override {
        {
            const auto store = OpenStore(file);
            ASSERT_TRUE(store);
            ASSERT_TRUE(store->Apply({PreferenceWrite::String("save", "old save"), PreferenceWrite::Int("coins", 1)}));
        }
        RawDatabase raw(file);
        // SQLite never treats a TEXT value as equal to a BLOB, hence the cast in the comparison.
        // RAISE(ABORT) undoes just the failing statement and leaves the transaction open, so
        // removing the batch's earlier writes is left to the store, which is what the test looks
        // at.
        raw.Exec("CREATE TRIGGER refuse_poison BEFORE INSERT ON preference WHEN NEW.key = CAST('poison' AS BLOB) "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }

    TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path file = folder.Path() / "prefs.db";
};

// Three acceptable writes come before the refused key and one after it. The old save and coins = 1
// must still read back, and neither new key may exist. The later coins = 3 then has to survive a
// reopen, which shows that the failed transaction was ended.
TEST_F(PreferenceStoreBatchTest, FailingBatchLeavesNoTraceAndTheStoreKeepsWorking) {
    {
        const auto store = OpenStore(file);
        ASSERT_TRUE(store);
        const LogCapture log;
        EXPECT_FALSE(store->Apply({PreferenceWrite::String("save", "new save"), PreferenceWrite::Delete("coins"),
                                   PreferenceWrite::Int("fresh", 7), PreferenceWrite::Int("poison", 0),
                                   PreferenceWrite::Int("after", 1)}));
        EXPECT_TRUE(log.Contains("W: PreferenceStore"));
        EXPECT_EQ(store->GetString("save"), "old save");
        EXPECT_EQ(store->GetInt("coins"), 1);
        EXPECT_FALSE(store->HasKey("fresh"));
        EXPECT_FALSE(store->HasKey("poison"));
        EXPECT_FALSE(store->HasKey("after"));
        EXPECT_FALSE(store->SetInt("poison", 1));
        // A batch left open would swallow this write and lose it on close.
        ASSERT_TRUE(store->SetInt("coins", 3));
    }
    const auto reopened = OpenStore(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetString("save"), "old save");
    EXPECT_EQ(reopened->GetInt("coins"), 3);
    EXPECT_FALSE(reopened->HasKey("fresh"));
}

// ---- opening -----------------------------------------------------------------------------------

// A file the store must refuse, made by `make`, and a piece of the message that says why.
struct RefusedCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    // Searched for as a piece of the error text, so the rest of the wording may change freely.
    const char* reason;
};

const RefusedCase kRefusedCases[] = {
    {"TextFile",
     [](const std::filesystem::path& f) {
         // The 300 lines come to 9,190 bytes, far more than SQLite's 100-byte file header, while
         // TinyFile below is shorter than that header.
         std::string diary;
         for (int i = 0; i < 300; ++i) diary += "day " + std::to_string(i) + ": not a database at all\n";
         WriteBytes(f, diary);
     },
     "not a database"},
    {"TinyFile", [](const std::filesystem::path& f) { WriteBytes(f, "0123456789"); }, "not a database"},
    {"BinaryFile", [](const std::filesystem::path& f) { WriteBytes(f, AllBytes(32)); }, "not a database"},
    {"OtherProgramsDatabase",
     [](const std::filesystem::path& f) {
         // A valid database with a foreign table but no application id. The case after it is the
         // opposite, an id with no tables, so neither sign alone may be relied on.
         RawDatabase raw(f);
         raw.Exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 3)");
     },
     "another program"},
    {"EmptyDatabaseMarkedByOtherProgram",
     [](const std::filesystem::path& f) {
         RawDatabase raw(f);
         raw.Exec("PRAGMA application_id = 1234");
     },
     "another program"},
    {"StoreFromNewerGame",
     [](const std::filesystem::path& f) {
         // The store makes the file first, so it carries the store's own marks and differs just in
         // its version. The temporary store is closed at the end of this statement, before the raw
         // connection opens.
         ASSERT_TRUE(OpenStore(f));
         RawDatabase raw(f);
         raw.Exec("PRAGMA user_version = 99");
     },
     "newer version"},
    {"DamagedStore",
     [](const std::filesystem::path& f) {
         {
             // This scope closes the store before the bytes are read, so the values have moved
             // from the WAL into the main file.
             const auto store = OpenStore(f);
             ASSERT_TRUE(store);
             for (int i = 0; i < 50; ++i) ASSERT_TRUE(store->SetString("k" + std::to_string(i), "some value"));
         }
         // Page 2 holds the values; scribbling over it leaves the header valid and the table broken.
         std::string bytes = ReadBytes(f);
         // Guards the overwrite below, which covers bytes 4096 to 8191, and confirms that the file
         // has grown to at least three pages of 4096 bytes.
         ASSERT_GE(bytes.size(), 3u * 4096u);
         std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xAB');
         WriteBytes(f, bytes);
     },
     "damaged"},
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class PreferenceStoreRefusedTest : public ::testing::TestWithParam<RefusedCase> {
protected:
    TempFolder folder;
};

TEST_P(PreferenceStoreRefusedTest, RefusesAndLeavesTheFileUntouched) {
    const std::filesystem::path file = folder.Path() / "prefs.db";
    GetParam().make(file);
    // An ASSERT inside make leaves only that function, so the test has to ask whether the setup
    // failed.
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = ReadBytes(file);
    // Taken after the setup has closed its connections, so any journal or WAL file that appears
    // later comes from the refused open.
    const std::vector<std::string> listing = FolderListing(folder.Path());
    // Starts after make, so a warning logged during the setup cannot satisfy the check below.
    const LogCapture log;
    std::string error;
    EXPECT_EQ(PreferenceStore::Open(file, &error), nullptr);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("W: PreferenceStore")) << "no warning logged";
    EXPECT_EQ(ReadBytes(file), before) << "the refused file was changed";
    EXPECT_EQ(FolderListing(folder.Path()), listing) << "files were left beside the refused one";
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PreferenceStoreTest, OpenCreatesMissingFolders) {
    const TempFolder folder;
    // Neither a nor b exists yet, so opening has to create two levels.
    const std::filesystem::path file = folder.Path() / "a" / "b" / "prefs.db";
    const auto store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Path(), file);
    ASSERT_TRUE(store->SetInt("x", 1));
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(PreferenceStoreTest, OpenFailsWhereNoFileCanBe) {
    const TempFolder folder;
    WriteBytes(folder.Path() / "plain", "a file, not a folder");
    std::filesystem::create_directory(folder.Path() / "folder");
    // The first path has a plain file where its parent folder should be; the second is itself a
    // folder.
    for (const std::filesystem::path& file : {folder.Path() / "plain" / "prefs.db", folder.Path() / "folder"}) {
        SCOPED_TRACE(file.string());
        std::string error;
        EXPECT_EQ(PreferenceStore::Open(file, &error), nullptr);
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    EXPECT_EQ(ReadBytes(folder.Path() / "plain"), "a file, not a folder");
}

// Leaves out the error argument, so the refusal has to work with nowhere to put its message.
TEST(PreferenceStoreTest, OpenWithoutErrorOutputStillFailsCleanly) {
    const TempFolder folder;
    WriteBytes(folder.Path() / "prefs.db", "not a database");
    EXPECT_EQ(PreferenceStore::Open(folder.Path() / "prefs.db"), nullptr);
}

// ---- flushing ----------------------------------------------------------------------------------

// Copies only the main file, leaving the WAL behind: what a power loss keeps when nothing else synced.
std::filesystem::path CopyMainFileOnly(const std::filesystem::path& file, const std::filesystem::path& folder) {
    // SQLite looks for a WAL named after the database file, so under the name copy.db it cannot
    // pick up the original's WAL, even in the same folder.
    const std::filesystem::path copy = folder / "copy.db";
    WriteBytes(copy, ReadBytes(file));
    return copy;
}

TEST(PreferenceStoreTest, FlushPutsEveryCommittedWriteIntoTheMainFile) {
    const TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.db";
    const auto store = OpenStore(file);
    ASSERT_TRUE(store);
    const std::string save = AllBytes(80);
    ASSERT_TRUE(store->SetString("save", save));
    ASSERT_TRUE(store->Apply({PreferenceWrite::Int("coins", 12), PreferenceWrite::Float("speed", 1.5f)}));
    ASSERT_TRUE(store->Flush());
    // The first store is still open here on purpose. Closing it could move the WAL into the main
    // file and hide a Flush that did nothing.
    const auto copy = OpenStore(CopyMainFileOnly(file, folder.Path()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetString("save"), save);
    EXPECT_EQ(copy->GetInt("coins"), 12);
    EXPECT_EQ(copy->GetFloat("speed"), 1.5f);
}

TEST(PreferenceStoreTest, FlushFailsWhileAnotherReaderHoldsAnOlderSnapshot) {
    const TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.db";
    const auto store = OpenStore(file);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("coins", 1));
    ASSERT_TRUE(store->Flush());
    {
        RawDatabase reader(file);
        // BEGIN alone takes no snapshot; the SELECT does, and the open transaction then holds it
        // until COMMIT.
        reader.Exec("BEGIN; SELECT count(*) FROM preference;");
        ASSERT_TRUE(store->SetInt("coins", 2));
        const LogCapture log;
        // The reader still needs the old page, so the new one cannot reach the main file yet.
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(log.Contains("W: PreferenceStore"));
        reader.Exec("COMMIT");
    }
    // The failed flush must not have lost the write: once the reader is gone, a retry brings coins
    // = 2 into the main file.
    ASSERT_TRUE(store->Flush());
    const auto copy = OpenStore(CopyMainFileOnly(file, folder.Path()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetInt("coins"), 2);
}

} // namespace
} // namespace lumo
