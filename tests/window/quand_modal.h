// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers Qt's real dialogs from their own event loop, as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

// Calls reponse on the next modal widget of type T, from its own event loop.
// A dialog still open twenty seconds after reponse (an assertion in it
// failed), or none that comes within twenty seconds, fails the test and is
// closed: the test goes on instead of waiting for ever.
template <class T>
void quand_modal(std::function<void(T*)> reponse)
{
    auto* minuterie = new QTimer;
    minuterie->setInterval(5);
    auto horloge = std::make_shared<QElapsedTimer>();
    horloge->start();
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, reponse, horloge] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            minuterie->stop();
            minuterie->deleteLater();
            const QPointer<QDialog> vu(qobject_cast<QDialog*>(w));
            reponse(w);
            // Some answers take effect a moment later (a mnemonic's click
            // is animated): the dialog has that long to finish.
            if (vu && vu->isVisible()) {
                auto fini = std::make_shared<bool>(false);
                QObject::connect(vu.data(), &QDialog::finished, vu.data(), [fini] { *fini = true; });
                QTimer::singleShot(20000, vu.data(), [vu, fini] {
                    if (*fini || !vu || !vu->isVisible())
                        return;
                    ADD_FAILURE() << "the dialog was left open";
                    vu->reject();
                });
            }
        } else if (horloge->elapsed() > 20000) {
            minuterie->stop();
            minuterie->deleteLater();
            ADD_FAILURE() << "no dialog came";
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        }
    });
    minuterie->start();
}
