// SPDX-License-Identifier: GPL-3.0-or-later
// The filter that drops the queued keys and holds the mouse input back to
// post it again once the running handler has returned.
#include "widgets/vidage_clavier.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>

#include <memory>
#include <vector>

namespace {

std::uint32_t vidages = 0;

bool evenement_clavier(QEvent::Type t)
{
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

bool evenement_souris(QEvent::Type t)
{
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseButtonRelease
           || t == QEvent::MouseMove || t == QEvent::Wheel;
}

// vider_clavier's filter: the keys go; the mouse input is held back, to be
// posted again once the filter is gone, so that a click queued meanwhile is
// handled after the running handler has returned, never inside it (a box it
// opened would take the keys queued with it; "K" would colour inside the
// colouring). Input that comes to a loop of its own (a box) is left alone.
class TFiltreClavier : public QObject {
public:
    TFiltreClavier() : niveau_(QThread::currentThread()->loopLevel()) {}

    void reposte()
    {
        for (TRetenu& r : retenus_)
            if (r.destinataire)
                QCoreApplication::postEvent(r.destinataire, r.evenement.release());
        retenus_.clear();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (QThread::currentThread()->loopLevel() != niveau_)
            return false;
        if (evenement_clavier(e->type()))
            return true;
        if (!evenement_souris(e->type()))
            return false;
        retenus_.push_back({o, std::unique_ptr<QEvent>(e->clone())});
        return true;
    }

private:
    struct TRetenu {
        QPointer<QObject> destinataire;
        std::unique_ptr<QEvent> evenement;
    };
    int niveau_;
    std::vector<TRetenu> retenus_;
};

}  // namespace

void vider_clavier()
{
    ++vidages;
    TFiltreClavier filtre;
    qApp->installEventFilter(&filtre);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&filtre);
    filtre.reposte();
}

std::uint32_t nb_vidages_clavier() { return vidages; }
