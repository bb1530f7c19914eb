#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/form1.h"
#include "widgets/vcl.h"

namespace {

enum class TDemande { dessiner, aide, version };

// --help and --version are answered before Qt starts, so that they work
// without a display; every other argument is left to Qt, which ignores what
// it does not know, as the program always has.
TDemande demande_de(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--help") == 0)
            return TDemande::aide;
        if (std::strcmp(argv[i], "--version") == 0)
            return TDemande::version;
    }
    return TDemande::dessiner;
}

constexpr char texte_aide[] =
    "Utilisation : trazel [--help | --version]\n"
    "Jouet de dessin en plein écran : ce que l'on dessine à la souris est répété\n"
    "autour d'un centre de symétrie (rosaces, vitraux, miroir, quarts, spirales).\n"
    "Tout se règle dans la barre d'outils du bas de l'écran ; F1 affiche les\n"
    "touches, Échap propose de quitter.\n"
    "\n"
    "  --help     affiche cette aide et quitte\n"
    "  --version  affiche la version et quitte\n"
    "Les autres arguments sont ignorés.\n"
    "\n"
    "Les réglages (trazel.prm), l'historique (~100.bmp à ~109.bmp) et les\n"
    "sauvegardes rapides (SVG-F12/) vont à côté du programme si l'on peut y écrire\n"
    "et qu'il n'est pas installé sous /usr ou /opt, sinon dans\n"
    "$XDG_DATA_HOME/trazel (par défaut ~/.local/share/trazel).\n"
    "\n"
    "Pour en savoir plus : man trazel\n";

constexpr char texte_version[] = "Trazel " TRAZEL_VERSION "\n";

// A full disk or a closed pipe is reported, not taken for success.
int ecrit(const char* texte)
{
    if (std::fputs(texte, stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    std::fprintf(stderr, "trazel : écriture impossible sur la sortie standard : %s\n", std::strerror(errno));
    return 1;
}

// Qt's own -platform option, which it also reads as --platform.
bool plateforme_en_argument(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

constexpr char texte_sans_affichage[] =
    "trazel : ce programme a besoin d'une session graphique (X11 ou Wayland) ; "
    "ni DISPLAY ni WAYLAND_DISPLAY n'est défini.\n";
constexpr char texte_sans_wayland[] =
    "trazel : cette session Wayland n'a pas XWayland (DISPLAY n'est pas défini) et le module "
    "Wayland de Qt manque : installez le paquet qt6-wayland.\n";

// Chooses the window system before QApplication starts, which would abort
// with a long and misleading message where there is none. The picture's
// pointer placements (the centre choice, the elliptic chain, the quit
// question) need X11: Wayland lets no client move the pointer. So under a
// Wayland session that has XWayland, as GNOME and KDE start it, the program
// runs on XWayland on purpose; on a Wayland without it, it runs on Wayland
// itself, where everything works but the pointer stays where the user left
// it. A platform that the user names (QT_QPA_PLATFORM, -platform) is kept.
// False, after one line on the error output, when nothing can be shown.
bool choisit_plateforme(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || plateforme_en_argument(argc, argv))
        return true;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        const QString module =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqwayland-generic.so");
        if (!qEnvironmentVariableIsEmpty("QT_PLUGIN_PATH") || QFileInfo::exists(module)) {
            qputenv("QT_QPA_PLATFORM", "wayland");
            return true;
        }
        std::fputs(texte_sans_wayland, stderr);
        return false;
    }
    std::fputs(texte_sans_affichage, stderr);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    switch (demande_de(argc, argv)) {
    case TDemande::aide:
        return ecrit(texte_aide);
    case TDemande::version:
        return ecrit(texte_version);
    case TDemande::dessiner:
        break;
    }

    if (!choisit_plateforme(argc, argv))
        return 1;
    QApplication application(argc, argv);
    // Names the per-user data folder, whatever the executable is called.
    QApplication::setApplicationName(QStringLiteral("trazel"));
    QApplication::setDesktopFileName(QStringLiteral(TRAZEL_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/trazel-48.png")));
    // Qt's own texts (file dialog, colour dialog) in French, as the rest of
    // the program.
    QTranslator traduction;
    if (traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction);
    charge_police_interface();
    QApplication::setFont(police_boites(11));

    TForm1 fenetre;
    fenetre.showFullScreen();
    return QApplication::exec();
}
