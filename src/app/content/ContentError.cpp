#include "app/content/ContentError.hpp"

ContentError::ContentError(std::string_view file, std::string_view problem)
    : std::runtime_error(std::string(file) + ": " + std::string(problem)) {}

ContentError::ContentError(std::string_view file, std::string_view field, std::string_view problem)
    : std::runtime_error(std::string(file) + ": " + std::string(field) + ": " + std::string(problem)) {}
