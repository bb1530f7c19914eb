// SPDX-License-Identifier: GPL-3.0-or-later
// canvas_replay SCRIPT OUT.bmp: renders a drawing script with the canvas,
// writes a 24-bit BMP and prints each `pixel` read on its own line.

#include "canvas/script.h"
#include "files/bmp.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: canvas_replay SCRIPT OUT.bmp\n";
        return 2;
    }
    std::ifstream f(argv[1]);
    if (!f) {
        std::cerr << argv[1] << ": cannot open\n";
        return 2;
    }
    try {
        const TResultatScript r = execute_script(f);
        for (const std::string& s : r.lectures)
            std::cout << s << '\n';
        try {
            ecrit_bmp(r.image, argv[2]);
        } catch (const std::runtime_error& e) {
            std::cerr << e.what() << '\n';
            return 1;
        }
    } catch (const TErreurScript& e) {
        std::cerr << argv[1] << ":" << e.what() << '\n';
        return 2;
    }
    return 0;
}
