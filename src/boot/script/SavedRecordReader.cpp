/*
 * Looks up one member of the saved record: the stored text is read from the preferences, decoded
 * into the record, encoded again and searched as JSON. Each stage that fails sets its own `error`
 * and ends the lookup.
 */
#include "boot/script/SavedRecordReader.hpp"

#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "core/GameDataCodec.hpp"
#include "runtime/Preferences.hpp"

namespace {
constexpr const char* kRecordKey = "GameData";
}

std::optional<std::string> ReadSavedMember(const std::filesystem::path& dataDir, const std::string& pointer,
                                           std::string& error) {
    std::ostringstream messages;
    std::optional<std::string> stored;
    {
        // The inner scope closes the preferences before decoding starts; only the copied text
        // outlives it.
        const std::unique_ptr<rt::Preferences> prefs = rt::Preferences::Open(dataDir, messages);
        if (!prefs) {
            error = "the saved data cannot be opened: " + messages.str();
            return std::nullopt;
        }
        stored = prefs->GetString(kRecordKey);
    }
    if (!stored) {
        error = "no saved record";
        return std::nullopt;
    }
    const StoredGameData read = FromStoredText(*stored);
    if (const auto* failure = std::get_if<StoredFailure>(&read)) {
        error = "the saved record is unusable: " + failure->Reason;
        return std::nullopt;
    }
    if (std::holds_alternative<StoredNull>(read)) {
        error = "no saved record";
        return std::nullopt;
    }
    // Searching the re-encoded record shows members as they stand after decoding, not as the raw
    // text had them.
    const nlohmann::json record = nlohmann::json::parse(ToStoredText(std::get<StoredRecord>(read).Data));
    try {
        // Inside the try because a malformed pointer throws here. An empty pointer names the whole
        // record.
        const nlohmann::json::json_pointer at(pointer);
        if (record.contains(at)) return record.at(at).dump();
    } catch (const nlohmann::json::exception&) {
        // An index past what a list can hold: no such member either.
    }
    error = "the saved record has no member " + pointer;
    return std::nullopt;
}
