// SPDX-License-Identifier: GPL-3.0-or-later
// The filter that holds the input back while a long operation (the random
// colouring, a video) pumps events, and waits for the releases it swallowed.
#include "widgets/filtre_balayage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <utility>

TFiltreBalayage::~TFiltreBalayage() { retire(); }

void TFiltreBalayage::commence(QObject* bouton_stop, const QObject* minuterie1, const QObject* minuterie2)
{
    stop_ = bouton_stop;
    minuterie1_ = minuterie1;
    minuterie2_ = minuterie2;
    en_cours_ = true;
    if (!pose_) {
        qApp->installEventFilter(this);
        pose_ = true;
    }
}

void TFiltreBalayage::termine()
{
    QCoreApplication::processEvents();
    en_cours_ = false;
    if (!avales_)
        retire();
}

bool TFiltreBalayage::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride)
        return en_cours_;
    if (t == QEvent::Timer)
        return en_cours_ && (o == minuterie1_ || o == minuterie2_);
    const bool souris = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick
                        || t == QEvent::MouseButtonRelease || t == QEvent::MouseMove || t == QEvent::Wheel
                        || t == QEvent::ContextMenu;
    if (!souris || o->isWindowType())
        return false;
    const Qt::MouseButton bouton =
        t == QEvent::Wheel || t == QEvent::ContextMenu ? Qt::NoButton : static_cast<QMouseEvent*>(e)->button();
    if (!en_cours_) {
        // A second press of a button whose release was lost ends the wait.
        if ((t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonPress) && avales_.testFlag(bouton)) {
            avales_.setFlag(bouton, false);
            if (!avales_)
                retire();
            return t == QEvent::MouseButtonRelease;
        }
        return false;
    }
    if (o == stop_)
        return false;
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick)
        avales_.setFlag(bouton);
    else if (t == QEvent::MouseButtonRelease)
        avales_.setFlag(bouton, false);
    return true;
}

// Its one end: off the application's filters (taking a filter off while it
// filters is allowed), never deleted while it filters.
void TFiltreBalayage::retire()
{
    if (pose_ && qApp)
        qApp->removeEventFilter(this);
    pose_ = false;
}

TCadence::TCadence(qint64 intervalle_ns) : intervalle_ns_(intervalle_ns)
{
    if (intervalle_ns_ < 0) {
        const QScreen* ecran = QGuiApplication::primaryScreen();
        const qreal hz = ecran ? ecran->refreshRate() : 0;
        intervalle_ns_ = static_cast<qint64>(1e9 / (hz >= 1 ? hz : 60));
    }
}

bool TCadence::due()
{
    if (std::exchange(premiere_, false)) {
        horloge_.start();
        return true;
    }
    if (horloge_.nsecsElapsed() < intervalle_ns_)
        return false;
    horloge_.restart();
    return true;
}
