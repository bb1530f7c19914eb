// SPDX-License-Identifier: GPL-3.0-or-later
// TTimer over a QTimer, its ticks under the guard.
#include "widgets/minuterie.h"

#include "widgets/garde.h"

TTimer::TTimer() : minuterie_(new QTimer)
{
    // A new timer runs, once a second, until told otherwise: the component's
    // defaults.
    minuterie_->setTimerType(Qt::PreciseTimer);
    minuterie_->setInterval(1000);
    QObject::connect(minuterie_, &QTimer::timeout, minuterie_, [this] {
        if (OnTimer)
            sous_garde([&] { OnTimer(minuterie_); });
    });
    minuterie_->start();
}

void TTimer::SetInterval(int ms)
{
    if (ms == minuterie_->interval())
        return;
    minuterie_->setInterval(ms);
    if (actif_)
        minuterie_->start();
}

void TTimer::SetEnabled(bool b)
{
    actif_ = b;
    if (b)
        minuterie_->start();
    else
        minuterie_->stop();
}
