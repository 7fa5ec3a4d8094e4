#include "screens/VictoryScreen.hpp"

#include "runtime/Runtime.hpp"

void VictoryScreen::Show(int killCount) {
    LastMatchResult() = MatchResult{true, killCount, rt::Runtime::current().time().time};
}
