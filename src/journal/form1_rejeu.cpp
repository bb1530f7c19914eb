// SPDX-License-Identifier: GPL-3.0-or-later
// F6: the making of the picture played again on the whole screen, from its
// last new picture to now, in about twenty seconds at most. Any key or click
// stops it and does nothing else; then everything is as it was before F6.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QThread>

#include <fstream>
#include <sstream>

#include "app/form1.h"
#include "journal/lecteur_journal.h"
#include "widgets/chemins.h"

namespace {

constexpr std::int64_t duree_rejeu_ms = 20000;

// Input goes nowhere while the making plays: a key or a press stops it. A
// button pressed then is released later, once the replay is over: its
// release is swallowed too, and only then does the filter go. The window's
// timers wait (the auto-hide would move the panel it hides).
class TFiltreRejeu : public QObject {
public:
    TFiltreRejeu(const QObject* minuterie1, const QObject* minuterie2)
        : minuterie1_(minuterie1), minuterie2_(minuterie2)
    {
        qApp->installEventFilter(this);
    }
    bool arret() const { return arret_; }

    // The replay is over: the filter goes now, or with the last release it
    // waits for.
    void termine()
    {
        en_cours_ = false;
        if (!tenus_) {
            qApp->removeEventFilter(this);
            delete this;
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (!en_cours_) {
            if (t == QEvent::MouseButtonRelease && o->isWidgetType()) {
                tenus_.setFlag(static_cast<QMouseEvent*>(e)->button(), false);
                if (!tenus_) {
                    qApp->removeEventFilter(this);
                    deleteLater();
                }
                return true;
            }
            return false;
        }
        switch (t) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            arret_ = true;
            if (t != QEvent::KeyPress && o->isWidgetType())
                tenus_.setFlag(static_cast<QMouseEvent*>(e)->button());
            return true;
        case QEvent::MouseButtonRelease:
            if (o->isWidgetType())
                tenus_.setFlag(static_cast<QMouseEvent*>(e)->button(), false);
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        case QEvent::Timer:
            return o == minuterie1_ || o == minuterie2_;
        default:
            return false;
        }
    }

private:
    const QObject* minuterie1_;
    const QObject* minuterie2_;
    Qt::MouseButtons tenus_;
    bool arret_ = false;
    bool en_cours_ = true;
};

}  // namespace

std::string TForm1::octets_du_journal()
{
    if (!journal)
        return {};
    journal->attend();
    std::ifstream f(journal->chemin(), std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

void TForm1::rejoue_dessin()
{
    TLecteurJournal lecteur;
    if (!lecteur.charge(octets_du_journal(), duree_rejeu_ms) || lecteur.largeur() != Image1->Width()
        || lecteur.hauteur() != Image1->Height()) {
        Image1->Annonce(tr("Rien à rejouer"));
        return;
    }
    // Everything the replay uses goes back as it was; the previews are off
    // (a key's command runs without them).
    TBitmap avant;
    {
        const TSansApercus sans(*this);
        avant = Image1->Bitmap();
    }
    const TPen crayon = Image1->Canvas().Pen;
    const TBrush brosse = Image1->Canvas().Brush;
    const TPoint position = Image1->Canvas().PenPos();
    const bool panneau = Panel1->Visible(), aide = Panel8->Visible();
    const std::int32_t haut = Panel1->Top();
    const TApercus apercus = retire_apercus();
    Image1->Annonce(QString());
    cache(Panel1);
    cache(Panel8);

    auto* filtre = new TFiltreRejeu(Timer1.qt(), Timer2.qt());
    QElapsedTimer horloge;
    horloge.start();
    for (;;) {
        lecteur.avance(horloge.elapsed(), Image1->Bitmap());
        Image1->repaint();
        QCoreApplication::processEvents();
        if (lecteur.fini() || filtre->arret())
            break;
        QThread::msleep(10);
    }
    filtre->termine();

    Image1->Bitmap() = std::move(avant);
    Image1->Canvas().Pen = crayon;
    Image1->Canvas().Brush = brosse;
    Image1->Canvas().MoveTo(position.x, position.y);
    Panel1->SetVisible(panneau);
    Panel1->SetTop(haut);
    Panel8->SetVisible(aide);
    Image1->Invalidate();
    remet_apercus(apercus);
}
