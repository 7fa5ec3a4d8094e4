/*
 * Checks how a game record is kept in a Preferences store: loading, saving, repairing and setting
 * aside text that cannot be used. A test usually puts text under "GameData", calls
 * LoadStoredGameData, then looks at the returned record, the error stream and the keys. What must
 * have reached the disk is checked through a second Preferences opened on the same folder, since
 * the first would also show values held only in memory. Damaged text is kept under
 * "GameData.corrupt", and older copies move on to time-stamped keys.
 */
#include "core/GameDataStorage.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/GameDataCodec.hpp"

namespace fs = std::filesystem;

namespace {

class GameDataStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time in separate folders.
        dir_ = fs::temp_directory_path() /
               (std::string("gamedata-") + info->name() + "-" + std::to_string(::getpid()));
        // Must come before the store is opened, or files left by an earlier run would be loaded as
        // this test's data.
        fs::remove_all(dir_);
        prefs_ = OpenPrefs();
    }
    void TearDown() override {
        // The store is released before the folder beneath it is deleted.
        prefs_.reset();
        fs::remove_all(dir_);
    }

    // Every call gives an independent instance that reads the folder afresh. The check is an
    // EXPECT because a fatal assertion cannot be used in a function that returns a value; on
    // failure the result is null.
    std::unique_ptr<rt::Preferences> OpenPrefs() {
        std::ostringstream openErr;
        auto prefs = rt::Preferences::Open(dir_, openErr);
        EXPECT_NE(prefs, nullptr) << openErr.str();
        return prefs;
    }

    // Puts `text` on disk under "GameData", as an earlier run would have left it.
    void StoreText(const std::string& text) {
        // SetString alone is not enough for OpenPrefs to see the text; Save puts it on disk.
        prefs_->SetString("GameData", text);
        ASSERT_TRUE(prefs_->Save());
    }

    // Counts line ends, so a last line without one would not be included.
    std::size_t ErrLines() const {
        const std::string text = err_.str();
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    fs::path dir_;
    std::unique_ptr<rt::Preferences> prefs_;
    // Gathers the reports of all loads in a test; a test that counts lines per load has to clear
    // it.
    std::ostringstream err_;
};

TEST_F(GameDataStorageTest, NoRecordWhenKeyIsAbsentOrNull) {
    EXPECT_EQ(LoadStoredGameData(*prefs_, err_), std::nullopt);
    StoreText("null");
    EXPECT_EQ(LoadStoredGameData(*prefs_, err_), std::nullopt);
    // A stored null counts as no record and not as damage: it stays as it is, no copy is made and
    // nothing is reported.
    EXPECT_EQ(prefs_->GetString("GameData"), "null");
    EXPECT_FALSE(prefs_->HasKey("GameData.corrupt"));
    EXPECT_EQ(err_.str(), "");
}

TEST_F(GameDataStorageTest, StoreWritesThroughToDisk) {
    GameData data;
    data.User.Money = 120;
    data.User.Level = 4;
    data.User.SkinStatus = {1, 0, 1};
    data.Setting.AndroidPNIndexes[PushNotificationType::REMIND_COMEBACK] = 77;
    ASSERT_TRUE(StoreGameData(*prefs_, data));

    // Nothing here calls Save, so finding the text in a fresh instance proves that StoreGameData
    // does so itself.
    auto onDisk = OpenPrefs();
    EXPECT_EQ(onDisk->GetString("GameData"), ToStoredText(data));
    const auto loaded = LoadStoredGameData(*onDisk, err_);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->User.Money, 120);
    EXPECT_EQ(loaded->User.Level, 4);
    EXPECT_EQ(loaded->User.SkinStatus, (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(loaded->Setting.AndroidPNIndexes.at(PushNotificationType::REMIND_COMEBACK), 77);
    EXPECT_EQ(err_.str(), "");
}

TEST_F(GameDataStorageTest, FirstStartStoresEmptySkinsAndNextSaveStoresAllEighteen) {
    ASSERT_TRUE(StoreGameData(*prefs_, GameData{}));
    EXPECT_NE(prefs_->GetString("GameData")->find(R"("SkinStatus":[],)"), std::string::npos);

    // Loading leaves the empty skin list alone; filling it is a separate step that the caller
    // takes before the next save.
    auto loaded = LoadStoredGameData(*prefs_, err_);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->User.Level, 1);
    CompleteSkinStatus(loaded->User);
    ASSERT_TRUE(StoreGameData(*prefs_, *loaded));
    // The first skin is owned from the start, so the list is a 1 followed by seventeen zeros.
    EXPECT_NE(prefs_->GetString("GameData")->find(R"("SkinStatus":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"),
              std::string::npos);
}

TEST_F(GameDataStorageTest, CompleteSkinStatusFillsUpToEveryKnownSkin) {
    std::vector<int32_t> oneThenZeros(18, 0);
    oneThenZeros[0] = 1;
    // The leading 0 must survive: only missing entries are filled, and a stored first entry is not
    // turned into 1.
    std::vector<int32_t> fiveKept{0, 1, 1, 0, 1};
    fiveKept.resize(18, 0);
    // Longer than the eighteen known skins, and expected back uncut.
    std::vector<int32_t> twenty(20, 1);
    twenty[3] = 0;
    struct Case {
        std::vector<int32_t> stored, expected;
    };
    const Case cases[] = {
        {{}, oneThenZeros},
        {{0, 1, 1, 0, 1}, fiveKept},
        {oneThenZeros, oneThenZeros},
        {twenty, twenty},
    };
    for (const auto& c : cases) {
        UserData user;
        user.SkinStatus = c.stored;
        CompleteSkinStatus(user);
        EXPECT_EQ(user.SkinStatus, c.expected) << c.stored.size();
    }
}

TEST_F(GameDataStorageTest, RepairsAreReportedOneLineEach) {
    StoreText(R"({"User":{"Level":-3,"SkinStatus":[1,7,-2],"CurrentSkin":40}})");
    const auto loaded = LoadStoredGameData(*prefs_, err_);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->User.Level, 1);
    EXPECT_EQ(loaded->User.SkinStatus, (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(loaded->User.CurrentSkin, SKIN::CHICA);
    // Level, the second and third skin flags, and CurrentSkin: two bad elements in one list make
    // two lines.
    EXPECT_EQ(ErrLines(), 4u) << err_.str();
    EXPECT_NE(err_.str().find(R"("User.Level" was -3, set to 1)"), std::string::npos) << err_.str();
    // The report names the preferences file, so a reader of the log knows which one held the bad
    // values.
    EXPECT_NE(err_.str().find(prefs_->FilePath().string()), std::string::npos);
}

TEST_F(GameDataStorageTest, RepairedRecordKeepsItsProgressAndTheOriginalText) {
    // Contains four problems: a fractional Money, a null Name, a PlayTime too large for a float
    // and an unknown notification kind. The missing members are not counted, since they simply
    // take their defaults.
    const std::string text =
        R"({"User":{"Money":5.5,"Level":7,"Name":null,"PlayTime":1e39,"SkinStatus":[1,0,1]},)"
        R"("Setting":{"Sound":0,"AndroidPNIndexes":{"LATER":3}}})";
    StoreText(text);
    const auto loaded = LoadStoredGameData(*prefs_, err_);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->User.Level, 7);
    EXPECT_EQ(loaded->User.Money, 0);
    EXPECT_EQ(loaded->User.Name, "Player");
    EXPECT_EQ(loaded->User.SkinStatus, (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(loaded->Setting.Sound, 0);
    EXPECT_EQ(ErrLines(), 4u) << err_.str();
    EXPECT_NE(err_.str().find(R"("User.Money" was 5.5, set to 0)"), std::string::npos) << err_.str();

    // The original text and the repaired record are on disk already; a second load repairs nothing.
    auto onDisk = OpenPrefs();
    EXPECT_EQ(onDisk->GetString("GameData.corrupt"), text);
    const auto stored = onDisk->GetString("GameData");
    ASSERT_TRUE(stored);
    // The load wrote the repaired record back by itself, as no StoreGameData call was made here.
    EXPECT_EQ(*stored, ToStoredText(*loaded));
    // A separate stream, because err_ still holds the first load's four lines.
    std::ostringstream again;
    const auto reloaded = LoadStoredGameData(*onDisk, again);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->User.Level, 7);
    EXPECT_EQ(again.str(), "");
}

TEST_F(GameDataStorageTest, ExtraMembersLoadAndDisappearAtNextSave) {
    StoreText(R"({"User":{"Money":9,"Pet":"cat"},"Bonus":[1]})");
    const auto loaded = LoadStoredGameData(*prefs_, err_);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->User.Money, 9);
    // Unknown members go away only through this save; they are no reason for a repair, so the
    // error stream stays empty.
    ASSERT_TRUE(StoreGameData(*prefs_, *loaded));
    const std::string stored = *OpenPrefs()->GetString("GameData");
    EXPECT_EQ(stored.find("Pet"), std::string::npos);
    EXPECT_EQ(stored.find("Bonus"), std::string::npos);
    EXPECT_EQ(err_.str(), "");
}

TEST_F(GameDataStorageTest, UnusableTextIsKeptOnDiskAndReported) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{\"User\":{\"Money\":12", "invalid JSON"},
        {R"([{"User":{"Money":12}}])", R"("GameData" must be an object)"},
        {R"("Level 7")", R"("GameData" must be an object)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Removes the copy left by the previous row, which would otherwise be moved to a stamped
        // key and make the rows depend on each other.
        prefs_->DeleteKey("GameData.corrupt");
        StoreText(c.text);
        err_.str("");

        EXPECT_EQ(LoadStoredGameData(*prefs_, err_), std::nullopt);
        const std::string line = err_.str();
        // An unusable text gives a single line holding the file path, the reason and the note that
        // a fresh record is used.
        EXPECT_EQ(ErrLines(), 1u) << line;
        EXPECT_NE(line.find(prefs_->FilePath().string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find("fresh record"), std::string::npos) << line;

        // Already on disk, byte for byte.
        auto onDisk = OpenPrefs();
        EXPECT_EQ(onDisk->GetString("GameData.corrupt"), c.text);
        // The bad text has been moved, not just copied, so the next start finds no record instead
        // of failing again.
        EXPECT_FALSE(onDisk->HasKey("GameData"));
    }
}

// "GameData.corrupt.20261223T112914Z", optionally followed by "-<n>".
bool IsStampedCorruptKey(const std::string& key) {
    const std::string prefix = "GameData.corrupt.";
    // Each d stands for a digit, while T and Z must match literally.
    const std::string shape = "ddddddddTddddddZ";
    // The length is checked first so that the indexing below stays inside the key: 17 characters
    // of prefix and 16 of stamp need at least 33. The plain "GameData.corrupt" is turned away
    // here.
    if (key.size() < prefix.size() + shape.size() || key.rfind(prefix, 0) != 0) return false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = key[prefix.size() + i];
        if (shape[i] == 'd' ? !isDigit(c) : c != shape[i]) return false;
    }
    const std::string rest = key.substr(prefix.size() + shape.size());
    // Either nothing follows the stamp or a dash with at least one digit does, so "-2" passes and
    // a lone "-" does not. The stamp is only exact to the second, and copies moved within the same
    // second need the number to stay apart.
    return rest.empty() ||
           (rest.size() > 1 && rest[0] == '-' && std::all_of(rest.begin() + 1, rest.end(), isDigit));
}

TEST_F(GameDataStorageTest, EarlierCorruptCopiesMoveToStampedKeys) {
    // None of these can be used: two are broken JSON and the last is a number instead of an
    // object.
    const std::vector<std::string> texts{"first {", "second [", "7"};
    for (const auto& text : texts) {
        StoreText(text);
        EXPECT_EQ(LoadStoredGameData(*prefs_, err_), std::nullopt);
    }
    auto onDisk = OpenPrefs();
    // The plain key holds the newest copy; each later failure moves the one before it out of the
    // way.
    EXPECT_EQ(onDisk->GetString("GameData.corrupt"), texts[2]);

    std::vector<std::string> earlier;
    for (const auto& key : onDisk->Keys()) {
        if (IsStampedCorruptKey(key)) earlier.push_back(*onDisk->GetString(key));
    }
    // Sorted by text so that the check does not depend on the order of the keys.
    std::sort(earlier.begin(), earlier.end());
    EXPECT_EQ(earlier, (std::vector<std::string>{texts[0], texts[1]}));
    // The newest copy and two stamped ones, with no "GameData" left and nothing overwritten.
    EXPECT_EQ(onDisk->Keys().size(), 3u);
}

}  // namespace
