#pragma once

#include <string>

// Directory of the running executable, ending with '/'; "" when it cannot be found.
std::string repertoire_executable();

// True when the program can create and replace files in the directory.
bool repertoire_inscriptible(const std::string& rep);
