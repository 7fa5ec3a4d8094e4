#pragma once
// The interface's own pictures, drawn from shapes: icons (white or coloured glyphs inside one
// dark outline, with the stickers' soft shadow) and plain white shapes the interface tints
// (the nine-slice button, the joystick's circle and ring).
#include <functional>
#include <string>
#include <vector>

#include "Canvas.hpp"

struct InterfacePicture {
    std::string name;
    std::function<Canvas()> draw;
};

std::vector<InterfacePicture> InterfacePictures();
