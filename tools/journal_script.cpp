// SPDX-License-Identifier: GPL-3.0-or-later
// journal_script JOURNAL [SCRIPT]: writes a Trazel journal (trazel.jnl) as
// the canvas script that canvas_replay renders, to SCRIPT or the standard
// output, so that a whole session can be drawn again by another renderer.

#include <fstream>
#include <iostream>
#include <sstream>

#include "journal/script_journal.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: journal_script JOURNAL [SCRIPT]\n";
        return 2;
    }
    std::ifstream f(argv[1], std::ios::binary);
    if (!f) {
        std::cerr << argv[1] << ": cannot open\n";
        return 2;
    }
    std::ostringstream octets;
    octets << f.rdbuf();
    std::ofstream fichier;
    if (argc == 3) {
        fichier.open(argv[2]);
        if (!fichier) {
            std::cerr << argv[2] << ": cannot write\n";
            return 2;
        }
    }
    std::ostream& sortie = argc == 3 ? static_cast<std::ostream&>(fichier) : std::cout;
    if (!journal_en_script(octets.str(), sortie)) {
        std::cerr << argv[1] << ": not a journal with a picture to start from\n";
        return 1;
    }
    return sortie ? 0 : 1;
}
