#pragma once

// Answers Qt's real dialogs from their own event loop, as a user would.
#include <QApplication>
#include <QTimer>

#include <functional>

// Calls reponse on the next modal widget of type T, from its own event loop.
template <class T>
void quand_modal(std::function<void(T*)> reponse)
{
    auto* minuterie = new QTimer;
    minuterie->setInterval(5);
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, reponse] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            minuterie->stop();
            minuterie->deleteLater();
            reponse(w);
        }
    });
    minuterie->start();
}
