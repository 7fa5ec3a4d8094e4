/*
 * Searches from the back, so a template added later replaces an earlier one with the same
 * identifier.
 */
#include "ui/PanelInstance.hpp"

const PanelTemplate* PanelInstance::Find(UI_PANEL id) const {
    for (auto it = Instances.rbegin(); it != Instances.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}
