// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input a long operation lets through while it pumps events: only its
// stop button. Keys, every other press, release, move and wheel, and the
// ticks of the window's auto-hide timers are dropped. Mouse events pass at
// the window level (the window routes them) and are judged at the widget
// they reach. A button pressed during the operation and released after it
// stays dropped: its release is swallowed too, then the filter goes.
#include <QElapsedTimer>
#include <QObject>

class TFiltreBalayage : public QObject {
public:
    TFiltreBalayage(QObject* bouton_stop, const QObject* minuterie1, const QObject* minuterie2, QObject* parent);

    // The operation has ended: what was queued meanwhile goes through once
    // more and is dropped, then only the pending releases are awaited.
    // Without any, the filter goes at once (the caller drops its pointer).
    void termine();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void retire();

    QObject* stop_;
    const QObject* minuterie1_;
    const QObject* minuterie2_;
    Qt::MouseButtons avales_;
    bool en_cours_ = true;
};

// What a long operation shows of its progress, and how often it looks for
// its stop button: at most once per screen frame, the first time at once.
class TCadence {
public:
    // 0 is every time; below 0, the primary screen's frame (60 a second
    // when the screen does not tell).
    explicit TCadence(qint64 intervalle_ns = -1);

    bool due();

private:
    QElapsedTimer horloge_;
    qint64 intervalle_ns_;
    bool premiere_ = true;
};
