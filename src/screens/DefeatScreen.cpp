#include "screens/DefeatScreen.hpp"

#include "runtime/Runtime.hpp"

void DefeatScreen::Show() { LastMatchResult() = MatchResult{false, 0, rt::Runtime::current().time().time}; }
