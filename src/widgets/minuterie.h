// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The repeating timer component.
#include <QObject>
#include <QTimer>

#include <functional>

#include "widgets/vcl.h"

// A repeating timer. Setting the interval it already has does nothing (a
// QTimer would restart); a new interval restarts it.
class TTimer {
public:
    TTimer();
    ~TTimer() { delete minuterie_; }
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    int Interval() const { return minuterie_->interval(); }
    void SetInterval(int ms);
    bool Enabled() const { return actif_; }
    void SetEnabled(bool b);

    std::function<void(TObject*)> OnTimer;
    QTimer* qt() const { return minuterie_; }

private:
    QTimer* minuterie_;
    bool actif_ = true;
};
