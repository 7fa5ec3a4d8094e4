#pragma once
// The application-wide hub of the global signals.
#include "core/Signal.hpp"
#include "core/Singleton.hpp"

class EventGlobalManager : public Singleton<EventGlobalManager> {
public:
    Signal OnStartLoadScene;
    Signal OnFinishLoadScene;
    Signal OnUpdateSetting;
    Signal OnOpenShop;
    Signal OnCloseShop;
    Signal OnChangeSkin;
    // A save of the record failed; the record stays staged for the next save.
    Signal OnSaveFailed;
};
