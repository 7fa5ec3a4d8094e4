#pragma once
// Writes a canvas as an 8-bit straight-alpha RGBA PNG file (the form the game loads).
#include <filesystem>

class Canvas;

void SavePng(const Canvas& canvas, const std::filesystem::path& file);
