#pragma once
// A sound by name, with the file it is read from. An empty name is no clip.
#include <filesystem>
#include <string>

namespace rt {

struct AudioClip {
    std::string name;
    std::filesystem::path file;

    bool empty() const { return name.empty(); }
    bool operator==(const AudioClip& other) const { return name == other.name; }
};

}  // namespace rt
