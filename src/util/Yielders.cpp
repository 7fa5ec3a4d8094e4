#include "util/Yielders.hpp"

#include <cfenv>
#include <cmath>

Yielders::Cache& Yielders::cache() {
    static Cache c;
    return c;
}

float Yielders::RoundKey(float seconds) {
    // Rounded in double precision from the float's exact value; nearbyint rounds half to even.
    const double scaled = static_cast<double>(seconds) * 100.0;
    return static_cast<float>(std::nearbyint(scaled) / 100.0);
}

const rt::WaitAwaiter& Yielders::Get(float seconds) {
    const float key = RoundKey(seconds);
    auto& map = cache().timeInterval;
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, rt::seconds(key)).first;
    return it->second;
}

const rt::WaitAwaiter& Yielders::EndOffFrame() { return cache().endOfFrame; }
