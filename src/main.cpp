// Entry point: parse the command line and run the game.
#include <chrono>
#include <iostream>

#include "boot/CommandLine.hpp"
#include "boot/GameApp.hpp"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    CommandLineResult parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    parsed.options->startedAt = started;
    return GameApp(std::move(*parsed.options)).Run();
}
