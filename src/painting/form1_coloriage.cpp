// SPDX-License-Identifier: GPL-3.0-or-later
// The random colouring of the whole picture ("K"), its stop button, and what
// becomes of the input that comes meanwhile.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include <exception>
#include <utility>

#include "app/form1.h"
#include "canvas/aleatoire.h"
#include "painting/coloriage.h"
#include "painting/form1_coloriage.h"
#include "painting/form1_remplissages.h"
#include "stroke/trace_copie.h"
#include "widgets/filtre_balayage.h"
#include "widgets/vidage_clavier.h"

namespace {

// The window whose random colouring runs, and whether it was resized meanwhile.
const TForm1* fenetre_coloriee = nullptr;
bool nouvelle_image_due = false;

// For the length of a colouring. Its picture stays in place: a resize lays
// the window out at once (the stop button moves with the tool panel) and
// makes its new picture once the colouring has returned, through the
// window's resize handling. And every copy of a point takes the point's
// colour: the colours F4 gives the copies of strokes are not the scan's,
// which draws its points as strokes where they are not filled.
class TDureeColoriage {
public:
    explicit TDureeColoriage(TForm1& f)
        : f_(f), avant_(std::exchange(fenetre_coloriee, &f)), couleurs_(std::exchange(f.couleurs_copies, ccUnies))
    {
    }
    ~TDureeColoriage()
    {
        f_.couleurs_copies = couleurs_;
        fenetre_coloriee = avant_;
        if (!fenetre_coloriee && std::exchange(nouvelle_image_due, false))
            QCoreApplication::postEvent(&f_, new QResizeEvent(f_.size(), f_.size()));
    }
    TDureeColoriage(const TDureeColoriage&) = delete;
    TDureeColoriage& operator=(const TDureeColoriage&) = delete;

private:
    TForm1& f_;
    const TForm1* avant_;
    TCouleursCopies couleurs_;
};

// The picture follows the scan a few times a second. Between those moments
// its updates are held back: each fill changes the whole picture, and every
// label refresh would otherwise repaint it all.
class TRepeintVif {
public:
    static constexpr qint64 intervalle_ms = 150;

    explicit TRepeintVif(TImage* image) : image_(image)
    {
        image_->setUpdatesEnabled(false);
        horloge_.start();
    }
    ~TRepeintVif() { termine(); }
    TRepeintVif(const TRepeintVif&) = delete;
    TRepeintVif& operator=(const TRepeintVif&) = delete;

    bool du() const { return horloge_.elapsed() >= intervalle_ms; }
    void maintenant()
    {
        image_->setUpdatesEnabled(true);
        image_->repaint();
        image_->setUpdatesEnabled(false);
        horloge_.restart();
    }
    // Updates flow again (re-enabling asks for a repaint of the whole
    // picture); with tout_de_suite it is painted now.
    void termine(bool tout_de_suite = false)
    {
        if (!image_->updatesEnabled() || tout_de_suite) {
            image_->setUpdatesEnabled(true);
            if (tout_de_suite)
                image_->repaint();
        }
    }

private:
    TImage* image_;
    QElapsedTimer horloge_;
};

QString texte_pourcentage(std::int32_t p) { return TForm1::tr("%1 %", "progress").arg(p); }

// What the user sees of the scan, shown at most once per screen frame with
// the last values the scan gave, and at its end: the two progress labels,
// the paint swatch of the line scan and the pen's swatches. The eye sees the
// same values at the same moments, and the scan no longer waits for the
// display after every point. The stop button is looked for at the same
// moments.
class TAffichage {
public:
    TAffichage(TForm1& f, qint64 intervalle_ns)
        : f_(f), x_{f.Label_x}, y_{f.Label_y}, cadence_(intervalle_ns)
    {
        // Shown with the first point's values, or at the end.
        for (TEtiquette* e : {&x_, &y_}) {
            e->label->SetCaption(QStringLiteral("---"));
            e->a_peindre = true;
        }
    }

    void colonne(std::int32_t p)
    {
        x_.attendu = p;
        if (cadence_.due()) {
            montre();
            pompe_ = true;
        }
    }
    void rangee(std::int32_t p) { y_.attendu = p; }
    void peinture(TColor c) { peinture_ = c; }
    TColor* crayon() { return &crayon_; }
    // After a grid point: whether the window's events are to be taken now.
    bool pompe() { return std::exchange(pompe_, false); }
    void montre()
    {
        if (peinture_ != clNone && peinture_ != f_.Panel_peinture->Color())
            f_.Panel_peinture->SetColor(peinture_);
        if (crayon_ != clNone && (crayon_ != f_.Panel_crayon->Color() || crayon_ != f_.Panel9->Color())) {
            f_.Panel_crayon->SetColor(crayon_);
            f_.Panel9->SetColor(f_.Panel_crayon->Color());
        }
        for (TEtiquette* e : {&x_, &y_}) {
            if (e->attendu >= 0 && e->attendu != e->montre) {
                e->montre = e->attendu;
                e->label->SetCaption(texte_pourcentage(e->montre));
                e->a_peindre = true;
            }
            if (std::exchange(e->a_peindre, false))
                e->label->repaint();
        }
    }

private:
    struct TEtiquette {
        TLabel* label;
        std::int32_t attendu = -1, montre = -1;
        bool a_peindre = false;
    };
    TForm1& f_;
    TEtiquette x_, y_;
    TColor peinture_ = clNone, crayon_ = clNone;
    TCadence cadence_;
    bool pompe_ = false;
};

}  // namespace

TBilanColoriage bilan_dernier_coloriage;
std::int64_t seuil_regions_coloriage = -1;
std::int64_t cadence_coloriage_ns = -1;

bool coloriage_retient_nouvelle_image(const TForm1& f)
{
    if (&f != fenetre_coloriee)
        return false;
    nouvelle_image_due = true;
    return true;
}

void TForm1::Panel6Click(TObject*) { coloriage_aleatoire(); }

void TForm1::Panel_stopClick(TObject*) { stop_demande = true; }

void TForm1::coloriage_aleatoire()
{
    const TDureeColoriage duree(*this);
    // An arrow held down on a number field would step it on through the
    // scan, and on after it once the scan has swallowed its release.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->autoRepeat() && b->isDown())
            b->setDown(false);

    Screen->SetCursor(crHourGlass);
    TAffichage affichage(*this, cadence_coloriage_ns);
    stop_demande = false;

    // Each change runs its group's handler, which may select in the other
    // group: the outcome depends on the state the colouring starts from.
    const int peindre_dessiner = RadioGroup_peindre_dessiner->ItemIndex();
    const int couleur_peinture = RadioGroup_couleur_peinture->ItemIndex();
    RadioGroup_peindre_dessiner->SetItemIndex(1);
    RadioGroup_couleur_peinture->SetItemIndex(0);

    TReglagesColoriage r;
    r.symetrie = RadioGroup_symetrie->ItemIndex();
    r.centre_y = centre_y;
    r.coul_crayon = coul_crayon;
    r.seuil_regions = seuil_regions_coloriage;
    const bool grille = balayage_pour(r.symetrie) == TBalayage::grille;

    std::exception_ptr erreur;
    {
        // Its floods are played on the regions, not drawn: the journal takes
        // the colouring's result whole.
        struct TJournalSuspendu {
            TForm1& f;
            explicit TJournalSuspendu(TForm1& fenetre) : f(fenetre) { ++f.journal_suspendu; }
            ~TJournalSuspendu() { --f.journal_suspendu; }
        } suspendu(*this);
        TRepeintVif repeint(Image1);
        if (grille)
            filtre_balayage.commence(Panel_stop, Timer1.qt(), Timer2.qt());

        TActionsColoriage a;
        a.curseur = [this] { return Mouse->CursorPos(); };
        a.couleur_aleatoire = [this] { return coul_aleatoire(); };
        a.remet_point = [this](TPoint p, TColor couleur) { trace_symetrique(p, p, mode_crayon, couleur); };
        // Floods are played on the picture's regions; the scan writes the
        // pixels before each repaint.
        if (RadioGroup_peindre_dessiner->ItemIndex() == acPeindTantQue)
            a.remplissages = [this, &affichage](TPoint p, TColor couleur) {
                return remplissages_symetriques(*this, p, mode_crayon, couleur, affichage.crayon());
            };
        a.repeint_du = [&repeint] { return repeint.du(); };
        a.repeint = [&repeint] { repeint.maintenant(); };
        a.montre_peinture = [&affichage](TColor c) { affichage.peinture(c); };
        a.colonne = [&affichage](std::int32_t p) { affichage.colonne(p); };
        a.rangee = [&affichage](std::int32_t p) { affichage.rangee(p); };
        a.arret_demande = [&affichage] {
            if (affichage.pompe())
                QCoreApplication::processEvents();
            return stop_demande;
        };
        try {
            coloriage(Image1->Canvas(), r, generateur(), coul_peinture, a, bilan_dernier_coloriage);
        } catch (...) {
            // A field that cannot be read ends the scan; the closing steps
            // still run, and the error is shown once input is back.
            erreur = std::current_exception();
        }
        affichage.montre();
        if (grille)
            filtre_balayage.termine();
        // After the line scan the picture is repainted at once (it took up no
        // event); after the grid scan with the next events.
        repeint.termine(!grille);
    }

    RadioGroup_peindre_dessiner->SetItemIndex(peindre_dessiner);
    RadioGroup_couleur_peinture->SetItemIndex(couleur_peinture);
    Screen->SetCursor(crArrow);
    image_au_journal(TRaisonImage::coloriage);
    try {
        wb();
    } catch (...) {
        if (!erreur)
            erreur = std::current_exception();
    }
    vider_clavier();
    if (erreur)
        std::rethrow_exception(erreur);
}
