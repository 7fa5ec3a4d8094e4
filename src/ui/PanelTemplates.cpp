/*
 * Gathers the templates of the main and play screens into one PanelInstance, filled in turn.
 */
#include "ui/PanelTemplates.hpp"

#include "screens/MainScreen.hpp"
#include "screens/PlayScreen.hpp"

PanelInstance LoadPanelTemplates(const std::filesystem::path& contentDir) {
    PanelInstance templates;
    MainScreen::AddTemplate(templates, contentDir);
    PlayScreen::AddTemplate(templates, contentDir);
    return templates;
}
