// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input a long operation lets through while it pumps events: only its
// stop button. Keys, every other press, release, move and wheel, and the
// ticks of the window's auto-hide timers are dropped. Mouse events pass at
// the window level (the window routes them) and are judged at the widget
// they reach. A button pressed during the operation and released after it
// stays dropped: its release is swallowed too, then the filter goes. The
// window owns one, for every long operation; it is never deleted while it
// filters, only taken off.
#include <QElapsedTimer>
#include <QObject>

class TFiltreBalayage : public QObject {
public:
    ~TFiltreBalayage() override;

    // An operation starts: the filter is on (it may still be waiting for
    // the releases of the one before).
    void commence(QObject* bouton_stop, const QObject* minuterie1, const QObject* minuterie2);
    // The operation has ended: what was queued meanwhile goes through once
    // more and is dropped, then only the pending releases are awaited.
    // Without any, the filter is off at once.
    void termine();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void retire();

    QObject* stop_ = nullptr;
    const QObject* minuterie1_ = nullptr;
    const QObject* minuterie2_ = nullptr;
    Qt::MouseButtons avales_;
    bool en_cours_ = false;
    bool pose_ = false;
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
