#pragma once
#include "screens/MatchResult.hpp"

class DefeatScreen {
public:
    // Opens the defeat screen for a lost match.
    static void Show();
};
