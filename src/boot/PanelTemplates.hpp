#pragma once
// Every panel's template, read from its layout under the designer data. A layout that lacks a
// node its panel needs throws a ContentError naming the file and the node.
#include <filesystem>

#include "ui/PanelInstance.hpp"

PanelInstance LoadPanelTemplates(const std::filesystem::path& contentDir);
