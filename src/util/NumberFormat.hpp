#pragma once
// Thousands grouping of whole numbers with the user's numeric locale (LC_ALL, LC_NUMERIC or
// LANG). Where that locale is C or POSIX, or not installed, the invariant form is used:
// 12345 -> "12,345".
#include <cstdint>
#include <string>

class NumberFormat {
public:
    // The grouping of the user's locale, read once.
    static const NumberFormat& User();
    // The invariant culture: "," every three digits.
    static NumberFormat Invariant();
    // A locale by name ("de_DE.UTF-8"); the invariant form when it is C, POSIX or unknown.
    static NumberFormat ForLocale(const char* name);

    // Writes the grouped number into `out`, reusing its buffer (no allocation when it has room).
    void Format(int64_t value, std::string& out) const;

private:
    std::string separator_ = ",";
    std::string groups_ = "\3";  // sizes of the digit groups from the right, as in the C locale's grouping
};
