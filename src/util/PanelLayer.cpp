/*
 * Maps a panel's kind to its canvas layer in one switch; NONE, UI and values outside the enum all
 * reach the final return.
 */
#include "util/PanelLayer.hpp"

rt::CanvasLayer PanelLayer(PANEL_TYPE type) {
    switch (type) {
        case PANEL_TYPE::SCREEN:
            return rt::CanvasLayer::Screen;
        case PANEL_TYPE::POPUP:
            return rt::CanvasLayer::Popup;
        case PANEL_TYPE::NOTIFICATION:
            return rt::CanvasLayer::Notification;
        case PANEL_TYPE::LOADING:
            return rt::CanvasLayer::Loading;
        case PANEL_TYPE::NONE:
        case PANEL_TYPE::UI:
            break;
    }
    return rt::CanvasLayer::UI;
}
