/*
 * Checks that a data folder has one lock holder at a time and that a failed Acquire returns null
 * with a single line of explanation naming the folder. Each test works in its own temporary folder
 * and reads the messages from a shared string stream.
 */
#include "runtime/DataFolderLock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = MakeTempFolder("datafolderlock"); }
    void TearDown() override { fs::remove_all(root_); }

    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    fs::path root_;
    std::ostringstream err_;
};

TEST_F(DataFolderLockTest, OneHolderAtATime) {
    const fs::path dataDir = root_ / "data";
    // The returned pointer is the lock: it stays held until the reset below.
    auto first = rt::DataFolderLock::Acquire(dataDir, err_);
    ASSERT_NE(first, nullptr) << err_.str();
    EXPECT_TRUE(fs::is_regular_file(dataDir / "game.lock"));

    // Another open of the lock file conflicts even within one process, as a second game would.
    EXPECT_EQ(rt::DataFolderLock::Acquire(dataDir, err_), nullptr);
    EXPECT_EQ(Lines(err_.str()), 1) << err_.str();
    EXPECT_NE(err_.str().find("already running"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find(dataDir.string()), std::string::npos) << err_.str();

    first.reset();
    // Emptied so that the last check sees only what the third attempt writes.
    err_.str("");
    EXPECT_NE(rt::DataFolderLock::Acquire(dataDir, err_), nullptr) << err_.str();
    EXPECT_EQ(err_.str(), "");
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeMadeIsReported) {
    // The temporary stream closes at the end of this statement, leaving a regular file where the
    // data folder's parent should be.
    std::ofstream(root_ / "file") << "not a folder";
    const fs::path dataDir = root_ / "file" / "data";
    EXPECT_EQ(rt::DataFolderLock::Acquire(dataDir, err_), nullptr);
    EXPECT_EQ(Lines(err_.str()), 1) << err_.str();
    EXPECT_NE(err_.str().find(dataDir.string()), std::string::npos) << err_.str();
}

}  // namespace
