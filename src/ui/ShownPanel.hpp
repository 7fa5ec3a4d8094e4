#pragma once
// The shown panel of one panel class, kept per runtime: its Show records it, its OnDisappear
// clears it, and its Instance() reads it (none while the panel is not shown).
#include <typeinfo>

#include "runtime/Ref.hpp"
#include "runtime/Runtime.hpp"
#include "ui/GUIManager.hpp"

template <class P>
rt::Ref<P>& ShownPanel() {
    return rt::Runtime::current().typeStates().get<rt::Ref<P>>(typeid(P));
}

// Opens panel `id` through the GUI manager and records it as the shown P; the caller runs its
// OnAppear.
template <class P>
P& OpenShown(GUIManager& gui, UI_PANEL id) {
    P& panel = static_cast<P&>(*gui.NewPanel(id));
    ShownPanel<P>() = &panel;
    return panel;
}
