#pragma once
// Base of the short notices (the no-internet notice, the warning): a popup that closes itself
// after a while, or earlier through any of its close controls, each press heard once.
#include <vector>

#include "ui/PanelButtons.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/UIPanel.hpp"

class PopupNotice : public UIPanel {
public:
    // The close controls every notice layout holds.
    static std::vector<PanelLayout::Need> Needs();

    // Close controls: the close button, the OK button and the dimmed background.
    rt::Button* CloseButton = nullptr;
    rt::Button* OkButton = nullptr;
    rt::Button* CloseBG = nullptr;

    void RegisterEvent() override;
    void UnregisterEvent() override;
    void Bind(const PanelNodes& nodes) override;

private:
    PanelButtons buttons_;
};
