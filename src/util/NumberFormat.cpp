/*
 * Takes a separator and group sizes from a named locale and applies them to integers without
 * changing the process-wide locale. A default-constructed object already holds the invariant form,
 * so lookups that fail simply return it untouched.
 */
#include "util/NumberFormat.hpp"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

const NumberFormat& NumberFormat::User() {
    // The static is initialised once, so later changes to the environment have no effect. An empty
    // variable counts as unset and the next one is tried.
    static const NumberFormat user = [] {
        const char* name = std::getenv("LC_ALL");
        if (!name || !*name) name = std::getenv("LC_NUMERIC");
        if (!name || !*name) name = std::getenv("LANG");
        return ForLocale(name ? name : "C");
    }();
    return user;
}

NumberFormat NumberFormat::Invariant() { return NumberFormat(); }

NumberFormat NumberFormat::ForLocale(const char* name) {
    NumberFormat format;
    if (!name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) return format;
    locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (!loc) return format;
    // The locale's conventions are read on this thread only, then the thread's locale is put back.
    const locale_t previous = uselocale(loc);
    const lconv* conventions = localeconv();
    const char* separator = conventions->thousands_sep;
    const char* grouping = conventions->grouping;
    // Separator and grouping are taken together or not at all; a locale lacking either keeps the
    // invariant pair.
    if (separator && *separator && grouping && *grouping && grouping[0] > 0 && grouping[0] != CHAR_MAX) {
        // Copied into strings here, because the locale that owns the texts is freed below.
        format.separator_ = separator;
        format.groups_ = grouping;
    }
    uselocale(previous);
    freelocale(loc);
    return format;
}

void NumberFormat::Format(int64_t value, std::string& out) const {
    char digits[24];
    int count = 0;
    // Work on the magnitude as unsigned so the most negative value has a positive form.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The loop body runs at least once, so zero yields the digit 0. Digits are stored lowest
    // first.
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);

    out.clear();
    if (value < 0) out.push_back('-');
    // Mark where separators go, counting groups from the right.
    bool separatorBefore[24] = {};
    size_t groupIndex = 0;
    int size = groups_[0];
    // The last group size repeats. With sizes 3 and 2, 1234567 gets marks at positions 3 and 5 and
    // is written as 12,34,567.
    for (int pos = size; pos < count;) {
        separatorBefore[pos] = true;
        if (groupIndex + 1 < groups_.size() && groups_[groupIndex + 1] > 0 && groups_[groupIndex + 1] != CHAR_MAX)
            size = groups_[++groupIndex];
        pos += size;
    }
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(digits[i]);
        if (i > 0 && separatorBefore[i]) out.append(separator_);
    }
}
