#pragma once
// The saved record as stored on disk, read back the way the game reads it at start-up (stored
// text decoded into the record, members that do not fit repaired), as JSON in stored form.
#include <filesystem>
#include <optional>
#include <string>

// The member at `pointer` of the stored record as compact JSON; none, with `error`, when there
// is no record or no such member.
std::optional<std::string> ReadSavedMember(const std::filesystem::path& dataDir, const std::string& pointer,
                                           std::string& error);
