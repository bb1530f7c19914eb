// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// File permissions only hold for an ordinary user: root writes any file.
// When the tests run as root, what must meet them runs in a child process
// that has become the user nobody, in folders handed over to it first.

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

inline constexpr uid_t uid_nobody = 65534;
// Another ordinary user and group, for files that are not the test user's.
inline constexpr uid_t uid_autre = 65533;

// Gives the folder and everything in it to the user the test runs as below
// (links themselves, not their targets).
inline void confie_a_l_utilisateur(const std::string& dossier)
{
    if (::geteuid() != 0)
        return;
    namespace fs = std::filesystem;
    (void)!::lchown(dossier.c_str(), uid_nobody, uid_nobody);
    for (const auto& e : fs::recursive_directory_iterator(dossier))
        (void)!::lchown(e.path().c_str(), uid_nobody, uid_nobody);
}

// Runs `action` as an ordinary user, a member of `groupes` besides its own,
// and gives back its text.
inline std::string comme_utilisateur_ordinaire(const std::function<std::string()>& action,
                                               const std::vector<gid_t>& groupes = {})
{
    if (::geteuid() != 0)
        return action();
    int tube[2];
    if (::pipe(tube) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0)
        return "fork failed";
    if (pid == 0) {
        ::close(tube[0]);
        std::string r = ::setgroups(groupes.size(), groupes.data()) == 0 && ::setgid(uid_nobody) == 0
                                && ::setuid(uid_nobody) == 0
                            ? action()
                            : std::string("could not become nobody");
        (void)!::write(tube[1], r.data(), r.size());
        ::_exit(0);
    }
    ::close(tube[1]);
    std::string r;
    char tampon[256];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;)
        r.append(tampon, static_cast<std::size_t>(n));
    ::close(tube[0]);
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return "the child ended with status " + std::to_string(etat);
    return r;
}
