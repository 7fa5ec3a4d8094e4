// Entry point: parse the command line and run the game.
#include <iostream>

#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"

int main(int argc, char** argv) {
    CommandLineResult parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    return GameApp(std::move(*parsed.options)).Run();
}
