// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: --help and --version answered before Qt starts, so
// that they need no display, then the window system chosen, the language and
// the fonts installed, and the window shown full screen.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/form1.h"
#include "settings/langue.h"
#include "widgets/traduction.h"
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

const char* const texte_aide = QT_TRANSLATE_NOOP("main",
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
    "Pour en savoir plus : man trazel\n");

constexpr char texte_version[] = "Trazel " TRAZEL_VERSION "\n";

// The interface's language, from the environment as gettext programs read it.
QString langue_de_l_environnement()
{
    std::vector<std::string> traduites;
    for (const QString& l : langues_traduites())
        traduites.push_back(l.toStdString());
    const TVariablesLangue v{qgetenv("LANGUAGE").toStdString(), qgetenv("LC_ALL").toStdString(),
                             qgetenv("LC_MESSAGES").toStdString(), qgetenv("LANG").toStdString()};
    return QString::fromStdString(langue_interface(v, traduites));
}

// The terminal's texts come before Qt starts: a translator of their own,
// not installed, looks them up.
class TTextesTerminal {
public:
    TTextesTerminal()
    {
        (void)traduction_.load(QStringLiteral("trazel_") + langue_de_l_environnement(), QStringLiteral(":/i18n"));
    }
    QString operator()(const char* texte) const
    {
        const QString t = traduction_.translate("main", texte);
        return t.isEmpty() ? QString::fromUtf8(texte) : t;
    }

private:
    QTranslator traduction_;
};

// A full disk or a closed pipe is reported, not taken for success.
int ecrit(const char* texte)
{
    const TTextesTerminal textes;
    if (std::fputs(textes(texte).toUtf8().constData(), stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    const int e = errno;
    const QString erreur = textes(QT_TRANSLATE_NOOP("main", "trazel : écriture impossible sur la sortie standard : %1\n"))
                               .arg(QString::fromLocal8Bit(std::strerror(e)));
    std::fputs(erreur.toUtf8().constData(), stderr);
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

constexpr const char* texte_sans_affichage =
    QT_TRANSLATE_NOOP("main", "trazel : ce programme a besoin d'une session graphique (X11 ou Wayland) ; "
                              "ni DISPLAY ni WAYLAND_DISPLAY n'est défini.\n");
constexpr const char* texte_sans_wayland =
    QT_TRANSLATE_NOOP("main", "trazel : cette session Wayland n'a pas XWayland (DISPLAY n'est pas défini) et le module "
                              "Wayland de Qt manque : installez le paquet qt6-wayland.\n");

void dit_l_erreur(const char* texte)
{
    const TTextesTerminal textes;
    std::fputs(textes(texte).toUtf8().constData(), stderr);
}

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
        dit_l_erreur(texte_sans_wayland);
        return false;
    }
    dit_l_erreur(texte_sans_affichage);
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
    // The desktop's scale as it is, 1.5 included: the picture takes the
    // screen's device pixels whatever the scale, and the rest follows it.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    // Names the per-user data folder, whatever the executable is called.
    QApplication::setApplicationName(QStringLiteral("trazel"));
    QApplication::setDesktopFileName(QStringLiteral(TRAZEL_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/trazel-48.png")));
    // The program's texts and Qt's own (file dialog, colour dialog) in one
    // language: French, the program's own, unless the user's is translated.
    installe_langue(langue_de_l_environnement());
    charge_police_interface();
    QApplication::setFont(police_boites(11));

    TForm1 fenetre;
    fenetre.showFullScreen();
    return QApplication::exec();
}
