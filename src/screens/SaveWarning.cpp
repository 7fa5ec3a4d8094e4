#include "screens/SaveWarning.hpp"

#include "core/EventGlobalManager.hpp"
#include "core/content/CodeTexts.hpp"
#include "core/content/StringTable.hpp"
#include "runtime/Runtime.hpp"
#include "screens/PopupWarning.hpp"

void SaveWarning::start() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnSaveFailed.Subscribe(this, &SaveWarning::Warn);
}

void SaveWarning::onDestroy() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnSaveFailed.Unsubscribe(this, &SaveWarning::Warn);
}

void SaveWarning::Warn() {
    // While quitting there is no one left to read it; the run's exit status says it.
    if (!runtime().quitting()) PopupWarning::Show(StringTable::Game().Text(code_text::kSaveFailed), kSeconds);
}
