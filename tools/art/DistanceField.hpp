#pragma once
// Euclidean distance, in pixels, from every pixel to the nearest pixel of a mask (0 on the
// mask): the white die-cut border is the mask grown by a distance.
#include <vector>

std::vector<float> DistanceToMask(const std::vector<bool>& mask, int width, int height);
