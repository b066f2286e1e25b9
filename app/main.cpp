/*
 * Reports wrong options on the error stream with exit code 2, answers --help and --version with 0,
 * and otherwise returns RunGame's code.
 */
#include <iostream>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    Options options;
    if (auto error = ParseOptions(argc, argv, options)) {
        std::cerr << "pelotrix: " << *error << "\nTry 'pelotrix --help'.\n";
        return 2;
    }
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "pelotrix " << PELOTRIX_VERSION << "\n";
        return 0;
    }
    return RunGame(options);
}
