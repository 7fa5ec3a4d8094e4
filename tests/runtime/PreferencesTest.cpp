/*
 * Runs the preference store against real SQLite files in a folder of the test's own. Values are
 * staged through one rt::Preferences, and a second instance on the same folder, or the raw bytes,
 * shows what reached the disk. A file with unusable content has to be moved aside and replaced,
 * while a healthy file that cannot be read has to stay put and make Open return null. Faults come
 * from damaged files, from a directory in the journal's place, or from a FaultyVfs that acts while
 * it is in scope. Messages gather in err_ for the tests to inspect.
 */
#include "runtime/Preferences.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "FaultyVfs.hpp"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder named after the test and the process id, so tests running side by side
// in several processes do not share files. The folder is only named here; whatever a test does
// first has to create it.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               (std::string("prefs-") + info->name() + "-" + std::to_string(::getpid()));
        // Process ids are reused, so a run that was killed before TearDown may have left this very
        // folder. Removing a path that does not exist is not an error.
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // ASSERT cannot be used in a function that returns a value, so a failed open is recorded with
    // the messages so far and null still goes to the caller.
    std::unique_ptr<rt::Preferences> OpenPrefs() {
        auto prefs = rt::Preferences::Open(dir_, err_);
        EXPECT_NE(prefs, nullptr) << err_.str();
        return prefs;
    }

    fs::path File() const { return dir_ / "prefs.sqlite3"; }

    // Replaces the whole content of an existing file. The parent folders are made first because
    // SetUp leaves dir_ missing. The stream is a temporary, so the bytes are flushed and the file
    // closed when the statement ends.
    void WriteFile(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A missing file reads as an empty string, the same as an empty one.
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs SQL on a database file directly, as another program would.
    static void RunSql(const fs::path& path, const char* sql) {
        sqlite3* db = nullptr;
        // A failed ASSERT returns from RunSql only; the calling test records the failure and
        // carries on.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    fs::path dir_;
    std::ostringstream err_;
};

TEST_F(PreferencesTest, FreshFolderIsCreatedEmpty) {
    auto prefs = OpenPrefs();
    ASSERT_TRUE(prefs);
    EXPECT_TRUE(fs::is_regular_file(File()));
    EXPECT_EQ(prefs->FilePath(), File());
    EXPECT_FALSE(prefs->MovedAsidePath());
    EXPECT_TRUE(prefs->Keys().empty());
    EXPECT_EQ(err_.str(), "");
}

TEST_F(PreferencesTest, SavedValuesReachTheDiskExactly) {
    // The quoted value would break any SQL statement it was pasted into. The last pair gives its
    // lengths because a string built from the bare literal would stop at the NUL: "nul" with 3
    // characters instead of 7.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain", "value"},
        {"empty", ""},
        {"quotes", "it's \"quoted\"'; DROP TABLE prefs; --"},
        {"unicode \xC3\xA9", "\xE2\x9C\x93 caf\xC3\xA9"},
        {"json", R"({"User":{"Money":5}})"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
    };
    auto prefs = OpenPrefs();
    for (const auto& [key, value] : cases) prefs->SetString(key, value);
    ASSERT_TRUE(prefs->Save());

    // A second instance reads only what is on disk.
    auto reopened = OpenPrefs();
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(reopened->GetString(key), value) << key;
    }
    // Equal counts show that no two keys were merged, for example by cutting one at its NUL, and
    // that nothing else was stored.
    EXPECT_EQ(reopened->Keys().size(), cases.size());
}

TEST_F(PreferencesTest, ChangesAreStagedUntilSave) {
    auto prefs = OpenPrefs();
    prefs->SetString("kept", "1");
    prefs->SetString("dropped", "2");
    ASSERT_TRUE(prefs->Save());

    // One overwrite, one deletion and one new key: each kind of change has to be visible in memory
    // now and absent from the disk until the next save.
    prefs->SetString("kept", "changed");
    prefs->DeleteKey("dropped");
    prefs->SetString("added", "3");
    // Reads see staged changes at once...
    EXPECT_EQ(prefs->GetString("kept"), "changed");
    EXPECT_FALSE(prefs->HasKey("dropped"));
    EXPECT_TRUE(prefs->HasKey("added"));
    // ...while the disk still holds the last save.
    {
        auto onDisk = OpenPrefs();
        EXPECT_EQ(onDisk->GetString("kept"), "1");
        EXPECT_EQ(onDisk->GetString("dropped"), "2");
        EXPECT_FALSE(onDisk->HasKey("added"));
    }

    ASSERT_TRUE(prefs->Save());
    auto onDisk = OpenPrefs();
    EXPECT_EQ(onDisk->GetString("kept"), "changed");
    EXPECT_FALSE(onDisk->HasKey("dropped"));
    EXPECT_EQ(onDisk->GetString("added"), "3");
    // The comparison includes the order: "added" was set last yet is expected first, so the keys
    // come sorted and not in the order they were set.
    EXPECT_EQ(onDisk->Keys(), (std::vector<std::string>{"added", "kept"}));
}

TEST_F(PreferencesTest, UnusableFileIsMovedAsideAndAFreshOneStarted) {
    // make leaves an unusable file at File(); the loop below then expects the same handling
    // whatever the damage was.
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Case> cases{
        {"random bytes",
         [this] { WriteFile(File(), std::string(3000, '\x5a') + "\x01\xff"); }},
        {"text file", [this] { WriteFile(File(), "Money=100\n"); }},
        {"truncated database",
         [this] {
             {
                 // The inner block closes the store before its bytes are read. The 200 values of
                 // 100 characters take at least 20,000 bytes, so the file spans several pages and
                 // cutting it in half loses real content while the header at its start survives.
                 auto prefs = OpenPrefs();
                 for (int i = 0; i < 200; ++i) {
                     prefs->SetString("key" + std::to_string(i), std::string(100, 'v'));
                 }
                 ASSERT_TRUE(prefs->Save());
             }
             const std::string bytes = ReadFile(File());
             WriteFile(File(), bytes.substr(0, bytes.size() / 2));
         }},
        {"table of the wrong shape",
         [this] {
             // SQLite creates a missing database file but not a missing folder. The result is a
             // valid database, so the store has to look at the tables to see that it is not its
             // own.
             fs::create_directories(dir_);
             RunSql(File(), "CREATE TABLE prefs(id INTEGER, data BLOB)");
         }},
        {"database of another program",
         [this] {
             fs::create_directories(dir_);
             RunSql(File(), "CREATE TABLE scores(name TEXT, points INTEGER)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder and an empty report; otherwise files and message
        // lines of the case before would be counted again.
        fs::remove_all(dir_);
        err_.str("");
        c.make();
        // Taken before the open, as the bytes that the moved file must still hold.
        const std::string original = ReadFile(File());

        auto prefs = OpenPrefs();
        ASSERT_TRUE(prefs);
        ASSERT_TRUE(prefs->MovedAsidePath());
        const fs::path aside = *prefs->MovedAsidePath();
        EXPECT_EQ(aside.parent_path(), dir_);
        // rfind with start position 0 can only match at the very beginning, so a result of 0 means
        // the name starts with this prefix. What follows the prefix is left open.
        EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite3.unreadable-", 0), 0u);
        EXPECT_EQ(ReadFile(aside), original);
        // One line naming where the old file went.
        const std::string report = err_.str();
        EXPECT_NE(report.find(aside.string()), std::string::npos) << report;
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;

        EXPECT_TRUE(prefs->Keys().empty());
        prefs->SetString("after", "yes");
        ASSERT_TRUE(prefs->Save());
        // Closes the store so that the reopening below works from the file alone. It must find the
        // replacement usable and move nothing aside a second time.
        prefs.reset();
        auto reopened = OpenPrefs();
        EXPECT_FALSE(reopened->MovedAsidePath());
        EXPECT_EQ(reopened->GetString("after"), "yes");
    }
}

TEST_F(PreferencesTest, MovedAsideFilesAreNeverOverwritten) {
    // The three rounds follow each other at once, so a name that depended on a coarse clock alone
    // would repeat. Each round overwrites the fresh database left by the round before with new
    // broken bytes, and all three moved files must survive with their own content.
    std::vector<fs::path> asides;
    for (const char* bytes : {"first broken file", "second broken file", "third broken file"}) {
        WriteFile(File(), bytes);
        auto prefs = OpenPrefs();
        ASSERT_TRUE(prefs && prefs->MovedAsidePath());
        asides.push_back(*prefs->MovedAsidePath());
    }
    EXPECT_EQ(ReadFile(asides[0]), "first broken file");
    EXPECT_EQ(ReadFile(asides[1]), "second broken file");
    EXPECT_EQ(ReadFile(asides[2]), "third broken file");
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_NE(asides[1], asides[2]);
    EXPECT_NE(asides[0], asides[2]);
}

TEST_F(PreferencesTest, CrashDuringSaveLeavesThePreviousSave) {
    // 200 values of 1000 characters make about 200,000 bytes, far more than the one-page cache
    // used below can hold, so the update has to spill pages into the file before any commit.
    const std::string committedValue(1000, 'c');
    {
        auto prefs = OpenPrefs();
        for (int i = 0; i < 200; ++i) prefs->SetString("key" + std::to_string(i), committedValue);
        ASSERT_TRUE(prefs->Save());
    }
    const std::string committed = ReadFile(File());

    // Another connection writes half a save, with a cache so small that changed pages already
    // reach the database file; copying the files then is what a crash leaves on disk.
    const fs::path crashed = dir_ / "crashed";
    fs::create_directories(crashed);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE prefs SET value = 'half written'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Both copies must be made while the transaction is open: the rollback restores the database
    // file and removes the journal. The copies keep their names because SQLite finds a journal by
    // adding "-journal" to the database's name, and uses the old pages in it to undo the half
    // save.
    fs::copy_file(File(), crashed / "prefs.sqlite3");
    fs::copy_file(dir_ / "prefs.sqlite3-journal", crashed / "prefs.sqlite3-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Without a changed page in the copy there would be nothing to recover and the rest would
    // prove nothing. The comparison sits inside ASSERT_TRUE so that a failure does not print both
    // files.
    ASSERT_TRUE(ReadFile(crashed / "prefs.sqlite3") != committed) << "no page reached the file";

    // Opens the copied folder directly, since OpenPrefs works on dir_. Recovery has to happen
    // within this open, and the leftover journal must not make the file count as unusable.
    auto prefs = rt::Preferences::Open(crashed, err_);
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->MovedAsidePath()) << err_.str();
    EXPECT_EQ(prefs->Keys().size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(prefs->GetString("key" + std::to_string(i)) == committedValue) << i;
}

TEST_F(PreferencesTest, FailedSaveIsReportedAndRetried) {
    auto prefs = OpenPrefs();
    prefs->SetString("before", "1");
    ASSERT_TRUE(prefs->Save());

    // A directory where the rollback journal must go makes every write fail, even for root.
    const fs::path journal = dir_ / "prefs.sqlite3-journal";
    fs::create_directory(journal);
    prefs->SetString("after", "2");
    EXPECT_FALSE(prefs->Save());
    EXPECT_NE(err_.str().find(File().string()), std::string::npos) << err_.str();
    // The failed save must not drop the staged value; reads go on seeing it.
    EXPECT_EQ(prefs->GetString("after"), "2");

    // The directory is empty, so a plain remove is enough. The value is not set again before the
    // second save, which therefore succeeds only if the change stayed staged.
    fs::remove(journal);
    EXPECT_TRUE(prefs->Save());
    auto onDisk = OpenPrefs();
    EXPECT_EQ(onDisk->GetString("before"), "1");
    EXPECT_EQ(onDisk->GetString("after"), "2");
}

// Names in the data folder other than the preferences file itself.
std::vector<std::string> OtherFiles(const fs::path& dir) {
    std::vector<std::string> names;
    // Iterating a missing folder throws, so a caller also relies on the folder itself still being
    // there.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename() != "prefs.sqlite3") names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(PreferencesTest, AHealthyFileThatCannotBeReadStaysInPlace) {
    const std::string record = R"({"User":{"Level":7}})";
    {
        auto prefs = OpenPrefs();
        prefs->SetString("GameData", record);
        ASSERT_TRUE(prefs->Save());
    }
    const std::string original = ReadFile(File());
    // fault switches on one failure in the VFS, and cause is the text that the single line of the
    // report must contain.
    struct Case {
        const char* name;
        std::function<void(FaultyVfs&)> fault;
        const char* cause;
    };
    const std::vector<Case> cases{
        {"no permission", [](FaultyVfs& vfs) { vfs.openErrno = EACCES; }, "Permission denied"},
        {"input/output error", [](FaultyVfs& vfs) { vfs.readError = SQLITE_IOERR_READ; }, "disk I/O error"},
        // Every save of the session would fail: the start says so instead.
        {"no file may be created in the folder", [](FaultyVfs& vfs) { vfs.journalOpenErrno = EACCES; },
         "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        err_.str("");
        {
            // The VFS is not handed to Open; it takes effect by being alive. The block ends it
            // before the checks, so the last one can open the same file normally and find the
            // record.
            FaultyVfs vfs;
            c.fault(vfs);
            EXPECT_EQ(rt::Preferences::Open(dir_, err_), nullptr);
        }
        const std::string report = err_.str();
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        EXPECT_NE(report.find(File().string()), std::string::npos) << report;
        EXPECT_NE(report.find(c.cause), std::string::npos) << report;
        // Unlike damaged content, a failing read says nothing about the file, so neither its bytes
        // nor the folder's other entries may change.
        EXPECT_EQ(ReadFile(File()), original);
        EXPECT_EQ(OtherFiles(dir_), std::vector<std::string>{});
        EXPECT_EQ(OpenPrefs()->GetString("GameData"), record);  // once the fault is gone
    }
}

TEST_F(PreferencesTest, AFullDiskAtTheFirstStartLeavesNothingBehind) {
    {
        FaultyVfs vfs;
        vfs.writeError = SQLITE_FULL;
        EXPECT_EQ(rt::Preferences::Open(dir_, err_), nullptr);
    }
    const std::string report = err_.str();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find(File().string()), std::string::npos) << report;
    EXPECT_NE(report.find("disk is full"), std::string::npos) << report;
    // An empty or half-made database left here would meet the next start as an existing file.
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(OtherFiles(dir_), std::vector<std::string>{});
}

TEST_F(PreferencesTest, AFullDiskDuringASaveIsReportedWithItsCause) {
    // Declared before prefs so that it is destroyed after it: the store may still use the VFS
    // while closing. The open itself succeeds because no fault is set until later.
    FaultyVfs vfs;
    auto prefs = OpenPrefs();
    prefs->SetString("kept", "1");
    vfs.writeError = SQLITE_FULL;
    EXPECT_FALSE(prefs->Save());
    // After a failure the changes still count as unsaved, and only the successful save below
    // clears that.
    EXPECT_TRUE(prefs->HasUnsavedChanges());
    EXPECT_NE(err_.str().find("disk is full"), std::string::npos) << err_.str();
    vfs.writeError = SQLITE_OK;
    EXPECT_TRUE(prefs->Save());
    EXPECT_FALSE(prefs->HasUnsavedChanges());
}

TEST_F(PreferencesTest, ASaveIsCommittedOnlyOnceTheFolderIsSynced) {
    // No fault is set here; the VFS serves as a recorder of the files SQLite deletes and of
    // whether a folder sync was asked for.
    FaultyVfs vfs;
    auto prefs = OpenPrefs();
    for (int i = 0; i < 3; ++i) {
        prefs->SetString("save", std::to_string(i));
        ASSERT_TRUE(prefs->Save());
    }
    // The journal's removal commits a save; it must reach the disk with the folder's entries.
    int journals = 0;
    for (const auto& removal : vfs.removals) {
        if (removal.path != File().string() + "-journal") continue;
        ++journals;
        EXPECT_TRUE(removal.syncFolder);
    }
    // One removal for each of the three saves at least, since creating the database may add its
    // own. This also keeps the loop above from passing with no journal seen.
    EXPECT_GE(journals, 3);
}

TEST_F(PreferencesTest, FolderThatCannotBeCreatedIsReported) {
    // A regular file stands where a parent folder is needed, so creating the path fails whatever
    // rights the user has, root included.
    WriteFile(dir_ / "file", "not a folder");
    const fs::path dataDir = dir_ / "file" / "game";
    EXPECT_EQ(rt::Preferences::Open(dataDir, err_), nullptr);
    EXPECT_NE(err_.str().find(dataDir.string()), std::string::npos) << err_.str();
    EXPECT_EQ(ReadFile(dir_ / "file"), "not a folder");
}

}  // namespace
