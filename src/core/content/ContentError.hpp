#pragma once
// A designer data file that cannot be used. The message is one line of valid UTF-8 (control
// characters and broken bytes from the data are escaped, long values cut):
// "<file>: <field path>: <problem>", or "<file>: <problem>" when no field is involved.
#include <stdexcept>
#include <string>
#include <string_view>

class ContentError : public std::runtime_error {
public:
    ContentError(std::string_view file, std::string_view problem);
    ContentError(std::string_view file, std::string_view field, std::string_view problem);
};
