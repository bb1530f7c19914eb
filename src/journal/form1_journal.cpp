// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's TForm1 side: every drawing call of the picture and every
// whole picture put in its place go into the journal of the picture's
// making, beside the history ring. It is made durable at each stroke's end
// and once a second during a long stroke, on the journal's own thread. At the
// first activation, a journal that a run left without a confirmed quit gives
// its picture back.
#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "app/form1.h"
#include "canvas/bitmap.h"
#include "journal/rejeu.h"
#include "widgets/chemins.h"

namespace {

// A key frame once the drawing since the last one took this long, so that
// taking the picture back after a crash, or a replay's jump, never has more
// than this to draw again; or once the records since reach this size, so
// that the journal can always be cut at a key frame.
constexpr std::int64_t travail_reprise_ns = 5'000'000'000;
constexpr std::size_t octets_reprise = std::size_t{8} << 20;
// Taking a picture back draws at most about this many lines or dots: a few
// seconds, beyond what a journal of ours ever asks.
constexpr std::int64_t budget_reprise = std::int64_t{1} << 33;

std::int64_t maintenant_ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString chemin_journal() { return rep_programme + QStringLiteral("trazel.jnl"); }

// The failures a journal meets, in the program's words; the system's for
// the rest.
QString texte_errno(int e)
{
    switch (e) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return TForm1::tr("disque plein");
    case EACCES:
    case EPERM:
        return TForm1::tr("accès refusé");
    case EROFS:
        return TForm1::tr("disque en lecture seule");
    case EIO:
        return TForm1::tr("erreur du disque");
    default:
        return QString::fromLocal8Bit(std::strerror(e));
    }
}

QString texte_sans_journal(int e)
{
    return TForm1::tr("Le journal de l'image ne peut pas être écrit dans %1 (%2) : le dessin continue sans lui.")
        .arg(chemin_journal(), texte_errno(e));
}

}  // namespace

std::int64_t TForm1::temps_journal() const { return decalage_journal_ + maintenant_ms() - origine_journal_; }

void TForm1::journalise(TAppel appel)
{
    if (!journal || journal_suspendu > 0)
        return;
    const std::size_t avant = journal->en_attente();
    journal->ajoute({temps_journal(), std::move(appel)});
    octets_journal_ += journal->en_attente() - avant;
}

void TForm1::image_au_journal(TRaisonImage raison)
{
    if (!journal || journal_suspendu > 0)
        return;
    TBitmap copie;
    {
        const TSansApercus sans(*this);
        copie = Image1->Bitmap();
    }
    journal->image(std::move(copie), temps_journal(), raison);
    travail_journal_ns_ = 0;
    octets_journal_ = 0;
}

void TForm1::pousse_journal(bool durable)
{
    if (!journal || journal_suspendu > 0)
        return;
    journal->pousse(durable);
    if (journal->attend_une_image() || journal->veut_une_reprise() || travail_journal_ns_ > travail_reprise_ns
        || octets_journal_ > octets_reprise)
        image_au_journal(TRaisonImage::reprise);
    // Told once for each kind of failure, until the journal is whole again.
    const int e = journal->echec();
    if (e == 0) {
        if (!journal->attend_une_image())
            echec_journal_signale_ = 0;
        return;
    }
    if (e == echec_journal_signale_)
        return;
    echec_journal_signale_ = e;
    ShowMessage(tr("Le journal de l'image n'a pas pu être écrit (%1) : le dessin continue, l'image sera reprise dans "
                   "le journal dès qu'il le pourra.")
                    .arg(texte_errno(e)));
}

void TForm1::Timer_journalTimer(TObject*)
{
    if (journal && journal->en_attente() > 0)
        pousse_journal(true);
}

// When the window is first active, the picture has its size: a journal found
// then comes from a run that did not end with a confirmed quit, its picture
// comes back, and the journal goes on. Otherwise a new journal starts.
void TForm1::ouvre_journal(bool reprendre)
{
    origine_journal_ = maintenant_ms();
    const std::string chemin = octets_du_chemin(chemin_journal());
    const TEnteteJournal entete{Image1->Width(), Image1->Height()};
    std::string octets;
    const int fd = verrouille_journal(chemin, reprendre ? &octets : nullptr);
    if (fd < 0) {
        ShowMessage(errno == EWOULDBLOCK ? tr("Un autre Trazel dessine dans %1 : cette image n'a pas de journal.")
                                               .arg(rep_programme)
                                         : texte_sans_journal(errno));
        return;
    }
    // What a cut of the journal killed midway left beside it.
    QFile::remove(chemin_journal() + QStringLiteral(".tmp"));
    std::optional<std::uint64_t> reprise;
    QString annonce;
    const TJournalLu j = indexe_journal(octets);
    if (j.etat == TEtatJournal::etranger || j.etat == TEtatJournal::autre_version) {
        ShowMessage((j.etat == TEtatJournal::autre_version
                         ? tr("Le journal %1 vient d'une autre version de Trazel : il est remplacé.")
                         : tr("Le journal %1 n'est pas un journal de Trazel : il est remplacé."))
                        .arg(chemin_journal()));
    } else if (j.etat == TEtatJournal::lu) {
        if (std::optional<TFinJournal> fin = fin_du_journal(octets, j, budget_reprise)) {
            decalage_journal_ = fin->temps_ms + 1;
            if (fin->image.Width() == entete.largeur && fin->image.Height() == entete.hauteur) {
                Image1->Bitmap() = std::move(fin->image);
                if (fin->entier)
                    reprise = j.fin;
            } else {
                // Another screen: drawn at the top-left corner, as a file
                // opened.
                Image1->Canvas().Draw(0, 0, fin->image);
            }
            Image1->Invalidate();
            annonce = tr("Image reprise là où le dessin s'était arrêté");
        }
    }
    journal = TEcrivainJournal::ouvre(fd, chemin, entete, reprise);
    if (!journal) {
        ShowMessage(texte_sans_journal(errno));
    } else if (!reprise) {
        image_au_journal(annonce.isEmpty() ? TRaisonImage::nouvelle : TRaisonImage::reprise);
        pousse_journal(true);
    }
    if (!annonce.isEmpty())
        Image1->Annonce(annonce);
}

void TForm1::ferme_journal()
{
    if (!journal)
        return;
    const std::string chemin = journal->chemin();
    journal.reset();
    QFile::remove(chemin_des_octets(chemin));
}
