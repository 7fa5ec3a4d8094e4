#pragma once
// The stored form of the saved record: compact JSON text with the members in record order.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/GameData.hpp"

// The stored text was the JSON null literal: there is no record.
struct StoredNull {};

// A record read from stored text. Values out of range were set to the nearest valid value;
// each such repair is described by one short text.
struct StoredRecord {
    GameData Data;
    std::vector<std::string> Repairs;
};

// Stored text that is not valid JSON or does not fit the record, and why.
struct StoredFailure {
    std::string Reason;
};

using StoredGameData = std::variant<StoredNull, StoredRecord, StoredFailure>;

std::string ToStoredText(const GameData& data);

// Reading starts from a default record: members missing in the text keep their defaults and
// members the record does not have are ignored.
StoredGameData FromStoredText(std::string_view text);
