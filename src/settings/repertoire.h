// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Directory of the running executable, ending with '/'; "" when it cannot be found.
std::string repertoire_executable();

// True when the program can create and replace files in the directory.
bool repertoire_inscriptible(const std::string& rep);

// True for the folders a package or an administrator installs programs into
// (under /usr or /opt): the program never writes there, even as root.
bool repertoire_d_installation(const std::string& rep);
