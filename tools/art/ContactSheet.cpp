/*
 * Lays the cells out row by row on one opaque sheet, in squares as large as the biggest picture
 * side. Each square gets a rounded backing first and its picture centred on top. The optional grey
 * pass runs last, so it covers backings and pictures alike.
 */
#include "ContactSheet.hpp"

#include <algorithm>

#include "Sdf.hpp"
#include "ShapePainter.hpp"

namespace {

constexpr int kGap = 12;
constexpr float kBackingCorner = 14.0f;
const glm::vec4 kSheetColour(0.55f, 0.57f, 0.62f, 1.0f);

}  // namespace

Canvas ContactSheet(const std::vector<SheetCell>& cells, int columns, bool grey) {
    int cell = 0;
    for (const SheetCell& c : cells) cell = std::max({cell, c.picture.width(), c.picture.height()});
    const int count = static_cast<int>(cells.size());
    // Rounds up, and needs `columns` to be at least 1: 7 cells in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (count + columns - 1) / columns;
    const int pitch = cell + kGap;
    ShapePainter painter(columns * pitch + kGap, rows * pitch + kGap);
    // A distance of -1 everywhere means every point is inside, so the colour covers the whole
    // sheet.
    painter.fill([](glm::vec2) { return -1.0f; }, kSheetColour);
    Canvas sheet = painter.canvas();
    for (int i = 0; i < count; ++i) {
        const int x = kGap + (i % columns) * pitch;
        const int y = kGap + (i / columns) * pitch;
        const glm::vec2 centre(static_cast<float>(x) + 0.5f * cell, static_cast<float>(y) + 0.5f * cell);
        ShapePainter backing(sheet.width(), sheet.height());
        backing.fill([&](glm::vec2 p) { return sdf::roundBox(p, centre, glm::vec2(0.5f * cell), kBackingCorner); },
                     cells[i].backing);
        sheet.drawOver(backing.canvas(), 0, 0);
        sheet.drawOver(cells[i].picture, x + (cell - cells[i].picture.width()) / 2, y + (cell - cells[i].picture.height()) / 2);
    }
    if (grey) {
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < sheet.width(); ++x) {
                glm::vec4& p = sheet.at(x, y);
                const float luma = 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
                p = glm::vec4(luma, luma, luma, p.a);
            }
        }
    }
    return sheet;
}
