// SPDX-License-Identifier: GPL-3.0-or-later
// F7, and a name ending in ".mp4" or ".webm" in the save dialog: the making
// of the picture as a time-lapse video, paced as F6 paces it, then the
// finished picture held three seconds. The journal is played and encoded on
// a thread of its own while the window shows the progress and takes up the
// stop button only, as the random colouring does; the picture is not
// touched. A stop or a failure names no file.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <optional>
#include <thread>

#include "app/form1.h"
#include "canvas/message.h"
#include "files/acces_fichier.h"
#include "files/noms_fichiers.h"
#include "journal/lecteur_journal.h"
#include "video/video.h"
#include "widgets/chemins.h"
#include "widgets/filtre_balayage.h"
#include "widgets/traduction.h"

namespace {

constexpr std::int64_t duree_video_ms = 30000;
constexpr std::int64_t images_par_seconde = 30;
constexpr std::int64_t images_tenues = 3 * images_par_seconde;

// What the encoding thread shares with the window: its inputs are its own.
struct TEncodage {
    std::atomic<bool> arret{false};
    std::atomic<std::int64_t> faites{0};
    std::atomic<std::int64_t> prevues{1};
    std::atomic<bool> fini{false};
    TFinVideo fin = TFinVideo::echec;
    std::string message;              // the encoder's, French: its own key
    std::optional<TMessage> erreur;   // what the writing of the file threw
};

// Why the video failed, in the interface's language.
QString raison_echec(const TEncodage& e)
{
    if (e.erreur)
        return traduit(*e.erreur);
    if (!e.message.empty())
        return traduit({"video", e.message, {}});
    return traduit({"video", TEXTE_FR("video", "Écriture du fichier vidéo impossible."), {}});
}

// Plays the journal frame by frame into one picture (each frame starts from
// the last), and hands the frames to the encoder through `ecrivain`.
TEcrivain ecrivain_video(std::shared_ptr<TLecteurJournal> lecteur, TFormatVideo format, TEncodage& e)
{
    return [lecteur, format, &e](int fd) {
        const std::int64_t jouees = lecteur->duree() * images_par_seconde / 1000 + 1;
        const std::int64_t prevues = jouees + images_tenues;
        e.prevues = prevues;
        std::int64_t image = 0;
        const TSourceImages source = [&](TBitmap& b) {
            if (image >= prevues)
                return false;
            lecteur->avance(image * 1000 / images_par_seconde, b);
            ++image;
            return true;
        };
        const TProgression progression = [&](std::int64_t faites, std::int64_t) {
            e.faites = faites;
            return !e.arret.load();
        };
        e.fin = ecrit_video(fd, format, lecteur->largeur(), lecteur->hauteur(), source, prevues, progression,
                            &e.message);
        return e.fin == TFinVideo::faite;
    };
}

}  // namespace

bool TForm1::video_du_dessin(TFormatVideo format, const std::function<bool(const std::function<bool(int)>&)>& ecrit)
{
    auto lecteur = std::make_shared<TLecteurJournal>();
    if (!lecteur->charge(octets_du_journal(), duree_video_ms)) {
        ShowMessage(tr("Rien à filmer : l'image n'a pas de journal."));
        return false;
    }
    if (lecteur->largeur() > cote_video_max || lecteur->hauteur() > cote_video_max
        || std::int64_t{lecteur->largeur()} * lecteur->hauteur() > pixels_video_max) {
        ShowMessage(tr("Image trop grande pour une vidéo : %1 x %2 pixels.")
                        .arg(QString::number(lecteur->largeur()), QString::number(lecteur->hauteur())));
        return false;
    }

    Screen->SetCursor(crHourGlass);
    Label_x->SetCaption(QStringLiteral("---"));
    Label_x->repaint();
    stop_demande = false;
    TEncodage e;
    bool nomme = false;
    std::thread fil([&] {
        try {
            nomme = ecrit(ecrivain_video(lecteur, format, e));
        } catch (const EMessage& x) {
            if (e.message.empty())
                e.erreur = x.message();
        } catch (const std::exception& x) {
            if (e.message.empty())
                e.message = x.what();
        }
        e.fini = true;
    });
    filtre_balayage.commence(Panel_stop, Timer1.qt(), Timer2.qt());
    std::int64_t montre = -1;
    while (!e.fini.load()) {
        QCoreApplication::processEvents();
        if (stop_demande)
            e.arret = true;
        const std::int64_t p = 100 * e.faites.load() / std::max<std::int64_t>(e.prevues.load(), 1);
        if (p != montre) {
            montre = p;
            Label_x->SetCaption(tr("%1 %", "progress").arg(p));
            Label_x->repaint();
        }
        QThread::msleep(15);
    }
    fil.join();
    filtre_balayage.termine();
    Screen->SetCursor(crArrow);
    vider_clavier();

    if (nomme)
        return true;
    if (e.fin == TFinVideo::arretee)
        ShowMessage(tr("Vidéo arrêtée : aucun fichier n'a été écrit."));
    else
        ShowMessage(tr("%1 Aucun fichier n'a été écrit.").arg(raison_echec(e)));
    return false;
}

void TForm1::video_rapide()
{
    // rep_programme ends with '/': the doubled separator is expected.
    const QString dossier = rep_programme + QStringLiteral("/SVG-F12");
    if (!QFileInfo(dossier).isDir() && !QDir().mkdir(dossier)) {
        ShowMessage(tr("Impossible de créer %1").arg(dossier));
        return;
    }
    // Named and numbered as the quick save names its pictures.
    const std::string base = octets_du_chemin(dossier) + '/'
                             + nom_generique_sur(octets_du_chemin(Edit_nom_generique->Text())) + ".mp4";
    int numero = -1;
    const bool faite = video_du_dessin(TFormatVideo::mp4, [&](const TEcrivain& ecrivain) {
        int premier = 0;
        nom_fichier_numerote(base, premier);
        numero = cree_fichier([&](int n) { return nom_numerote(base, n); }, premier, ecrivain);
        return numero >= 0;
    });
    if (!faite)
        return;
    const QString chemin = chemin_des_octets(nom_numerote(base, numero));
    const QString texte = numero == 1 ? tr("   %1 ère  ======== vidéo enregistrée dans\n\n%2\n")
                                      : tr("   %1 ème ======== vidéo enregistrée dans\n\n%2\n");
    const TPoint ancien = Mouse->CursorPos();
    Mouse->SetCursorPos(Screen->Width() / 2, Screen->Height() / 2 + 50);
    ShowMessage(texte.arg(QString::number(numero), chemin));
    Mouse->SetCursorPos(ancien.x, ancien.y);
}
