/*
 * Checks which canvas layer each kind of panel is put on, and that the layers compare in drawing
 * order: screen below popup, notification below loading.
 */
#include "util/PanelLayer.hpp"

#include <gtest/gtest.h>

TEST(PanelLayer, EachKindHasItsLayerInDrawOrder) {
    struct Case {
        PANEL_TYPE type;
        rt::CanvasLayer layer;
    };
    // NONE and a value outside the enumeration, here 42, both fall back to the UI layer.
    const Case cases[] = {{PANEL_TYPE::NONE, rt::CanvasLayer::UI},          {PANEL_TYPE::UI, rt::CanvasLayer::UI},
                          {PANEL_TYPE::SCREEN, rt::CanvasLayer::Screen},    {PANEL_TYPE::POPUP, rt::CanvasLayer::Popup},
                          {PANEL_TYPE::NOTIFICATION, rt::CanvasLayer::Notification},
                          {PANEL_TYPE::LOADING, rt::CanvasLayer::Loading},   {static_cast<PANEL_TYPE>(42), rt::CanvasLayer::UI}};
    for (const Case& c : cases) EXPECT_EQ(PanelLayer(c.type), c.layer) << static_cast<int>(c.type);
    EXPECT_LT(PanelLayer(PANEL_TYPE::SCREEN), PanelLayer(PANEL_TYPE::POPUP));
    EXPECT_LT(PanelLayer(PANEL_TYPE::NOTIFICATION), PanelLayer(PANEL_TYPE::LOADING));
}
