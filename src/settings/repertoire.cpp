// SPDX-License-Identifier: GPL-3.0-or-later
// The executable's folder, from /proc/self/exe, and what the program may do
// in a folder.
#include "settings/repertoire.h"

#include <climits>
#include <unistd.h>

std::string repertoire_executable()
{
    char chemin[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof chemin))
        return {};
    std::string exe(chemin, static_cast<size_t>(n));
    auto barre = exe.rfind('/');
    return barre == std::string::npos ? std::string() : exe.substr(0, barre + 1);
}

bool repertoire_inscriptible(const std::string& rep)
{
    return !rep.empty() && ::access(rep.c_str(), W_OK | X_OK) == 0;
}

bool repertoire_d_installation(const std::string& rep)
{
    for (const char* racine : {"/usr/", "/opt/"})
        if (rep.rfind(racine, 0) == 0)
            return true;
    return false;
}
