#pragma once
// The stored form of the saved record: compact JSON text with the members in record order.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/GameData.hpp"

// The stored text was the JSON null literal: there is no record.
struct StoredNull {};

// A record read from stored text. Every member that fits was kept; a member of the wrong type
// or out of range was set to its default or to the nearest valid value, and each such repair is
// described by one short text naming the member, what was stored and what it became.
struct StoredRecord {
    GameData Data;
    std::vector<std::string> Repairs;
};

// Stored text that is not valid JSON, or whose top level is not an object, and why.
struct StoredFailure {
    std::string Reason;
};

using StoredGameData = std::variant<StoredNull, StoredRecord, StoredFailure>;

std::string ToStoredText(const GameData& data);

// Reading starts from a default record: members missing in the text keep their defaults and
// members the record does not have are ignored.
StoredGameData FromStoredText(std::string_view text);
