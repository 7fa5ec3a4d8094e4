#pragma once
// The application-wide hub of the global signals.
#include "app/Signal.hpp"
#include "app/Singleton.hpp"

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
