#include "core/GameDataStorage.hpp"

#include <chrono>
#include <string>
#include <variant>

#include "core/GameDataCodec.hpp"
#include "util/IsoDateTime.hpp"

namespace {

constexpr const char* kKey = "GameData";
constexpr const char* kCorruptKey = "GameData.corrupt";

// Keeps stored text that could not be used as it stands under kCorruptKey, after moving an
// earlier copy found there to a key of its own, so no stored text is ever lost.
void KeepCorruptCopy(rt::Preferences& prefs, const std::string& text) {
    if (const auto earlier = prefs.GetString(kCorruptKey)) {
        const std::string base = std::string(kCorruptKey) + "." +
                                 util::FormatCompactUtc(std::chrono::system_clock::now());
        std::string key = base;
        for (int n = 2; prefs.HasKey(key); ++n) key = base + "-" + std::to_string(n);
        prefs.SetString(key, *earlier);
    }
    prefs.SetString(kCorruptKey, text);
}

}  // namespace

std::optional<GameData> LoadStoredGameData(rt::Preferences& prefs, std::ostream& err) {
    const auto text = prefs.GetString(kKey);
    if (!text) return std::nullopt;

    StoredGameData stored = FromStoredText(*text);
    const std::string file = "\"" + prefs.FilePath().string() + "\"";

    if (auto* failure = std::get_if<StoredFailure>(&stored)) {
        KeepCorruptCopy(prefs, *text);
        // The game now has no record; a crash before its fresh record is stored must not find the
        // same text again and keep a second copy.
        prefs.DeleteKey(kKey);
        const bool saved = prefs.Save();
        err << "Saved game in " << file << " is unusable (" << failure->Reason
            << "); its text is kept under the key \"" << kCorruptKey << "\""
            << (saved ? "" : " (written to disk with the next successful save)")
            << " and the game starts from a fresh record.\n";
        return std::nullopt;
    }
    if (auto* record = std::get_if<StoredRecord>(&stored)) {
        if (!record->Repairs.empty()) {
            // The original text and the repaired record reach the disk together, so the next
            // start neither repairs again nor keeps a second copy.
            KeepCorruptCopy(prefs, *text);
            prefs.SetString(kKey, ToStoredText(record->Data));
            const bool saved = prefs.Save();
            for (const std::string& repair : record->Repairs) {
                err << "Saved game in " << file << ": " << repair << " (the stored text is kept under the key \""
                    << kCorruptKey << "\"" << (saved ? "" : ", written to disk with the next successful save")
                    << ").\n";
            }
        }
        return std::move(record->Data);
    }
    return std::nullopt;
}

bool StoreGameData(rt::Preferences& prefs, const GameData& data) {
    prefs.SetString(kKey, ToStoredText(data));
    return prefs.Save();
}

void CompleteSkinStatus(UserData& user) {
    for (auto i = user.SkinStatus.size(); i < static_cast<std::size_t>(kSkinCount); ++i) {
        user.SkinStatus.push_back(i == 0 ? 1 : 0);
    }
}
