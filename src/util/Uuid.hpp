#pragma once
// Random identifiers in the UUID text form (version 4): "3f2b9c1e-8d4a-4f6b-9e21-0c5d7a8b9f10".
#include <random>
#include <string>

namespace util {

std::string RandomUuid(std::mt19937_64& random);

}  // namespace util
