// canvas_replay SCRIPT OUT.bmp: renders a drawing script with the canvas,
// writes a 24-bit BMP and prints each `pixel` read on its own line.

#include "canvas/bmp_brut.h"
#include "canvas/script.h"

#include <fstream>
#include <iostream>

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
        if (!ecrit_bmp24(argv[2], r.image)) {
            std::cerr << argv[2] << ": cannot write\n";
            return 1;
        }
    } catch (const TErreurScript& e) {
        std::cerr << argv[1] << ":" << e.what() << '\n';
        return 2;
    }
    return 0;
}
