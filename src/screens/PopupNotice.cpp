/*
 * Binds the three close controls that the notices share and wires each of them to Close while
 * events are registered.
 */
#include "screens/PopupNotice.hpp"

#include "ui/PanelNodes.hpp"

std::vector<PanelLayout::Need> PopupNotice::Needs() {
    using Kind = PanelLayout::NodeKind;
    // A derived popup's template must include these needs, since Bind looks up all three nodes by
    // name.
    return {{"CloseButton", Kind::Button}, {"OkButton", Kind::Button}, {"CloseBG", Kind::Button}};
}

void PopupNotice::Bind(const PanelNodes& nodes) {
    UIPanel::Bind(nodes);
    CloseButton = &PanelButtons::Bind(nodes, "CloseButton");
    OkButton = &PanelButtons::Bind(nodes, "OkButton");
    CloseBG = &PanelButtons::Bind(nodes, "CloseBG", PanelButtons::Look::Still);
}

void PopupNotice::RegisterEvent() {
    UIPanel::RegisterEvent();
    for (rt::Button* control : {CloseButton, OkButton, CloseBG}) buttons_.Wire(*control, [this] { Close(); });
}

void PopupNotice::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    buttons_.UnwireAll();
}
