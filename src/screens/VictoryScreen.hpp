#pragma once
#include "screens/MatchResult.hpp"

class VictoryScreen {
public:
    // Opens the victory screen for a won match.
    static void Show(int killCount);
};
