// SPDX-License-Identifier: GPL-3.0-or-later
// TPanel's painting, click and dragging, TSpeedButton, and the mouse event
// details the handlers take.
#include "widgets/panneau.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/garde.h"

std::optional<TMouseButton> bouton_de(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return std::nullopt;
    }
}

TShiftState etat_de(Qt::KeyboardModifiers m, Qt::MouseButtons b)
{
    TShiftState s;
    s.Shift = m.testFlag(Qt::ShiftModifier);
    s.Alt = m.testFlag(Qt::AltModifier);
    s.Ctrl = m.testFlag(Qt::ControlModifier);
    s.Left = b.testFlag(Qt::LeftButton);
    s.Right = b.testFlag(Qt::RightButton);
    s.Middle = b.testFlag(Qt::MiddleButton);
    return s;
}

void transmet_bouton(const TEvenementBouton& gestionnaire, TObject* source, const QMouseEvent& e)
{
    const std::optional<TMouseButton> bouton = bouton_de(e.button());
    if (!gestionnaire || !bouton)
        return;
    const QPoint p = e.position().toPoint();
    sous_garde([&] { gestionnaire(source, *bouton, etat_de(e.modifiers(), e.buttons()), p.x(), p.y()); });
}

TPanel::TPanel(QWidget* parent) : TControle<QWidget>(parent)
{
    setFont(police(11));
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    show();
}

void TPanel::SetColor(TColor c)
{
    couleur_ = c;
    // Children without a colour of their own (labels, radio groups, check
    // boxes) show the panel's colour behind them.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, couleur_qt(c));
    setPalette(pal);
    update();
}

void TPanel::SetCaption(const QString& c)
{
    caption_ = c;
    update();
}

void TPanel::SetFontColor(TColor c)
{
    couleur_texte_ = c;
    update();
}

void TPanel::SetAlign(TAlign a)
{
    align_ = a;
    if (parentWidget()) {
        QEvent demande(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(parentWidget(), &demande);
    }
}

void TPanel::Click()
{
    if (OnClick)
        OnClick(this);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), couleur_qt(couleur_));
    // One-pixel raised bevel: light above and left, dark below and right.
    const int d = width() - 1, b = height() - 1;
    p.setPen(Qt::white);
    p.drawLine(0, 0, d, 0);
    p.drawLine(0, 0, 0, b);
    p.setPen(couleur_qt(clGray));
    p.drawLine(d, 0, d, b);
    p.drawLine(0, b, d, b);
    if (!caption_.isEmpty()) {
        p.setPen(couleur_qt(couleur_texte_));
        p.drawText(rect(), Qt::AlignCenter, caption_);
    }
}

void TPanel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        appui_ = true;
        prise_ = e->position().toPoint();
        if (deplacable_)
            raise();
    }
    transmet_bouton(OnMouseDown, this, *e);
}

void TPanel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const bool clic = appui_ && !double_clic_ && rect().contains(e->position().toPoint());
    appui_ = false;
    double_clic_ = false;
    if (clic)
        sous_garde([&] { Click(); });
}

// The second press of a double-click is a press but not a click: a quick
// double-click on a button runs its action once.
void TPanel::mouseDoubleClickEvent(QMouseEvent* e)
{
    mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        double_clic_ = true;
}

void TPanel::mouseMoveEvent(QMouseEvent* e)
{
    if (deplacable_ && appui_ && e->buttons().testFlag(Qt::LeftButton)) {
        move(mapToParent(e->position().toPoint() - prise_));
        return;
    }
    if (OnMouseMove) {
        const QPoint p = e->position().toPoint();
        sous_garde([&] { OnMouseMove(this, etat_de(e->modifiers(), e->buttons()), p.x(), p.y()); });
    }
}

TSpeedButton::TSpeedButton(QWidget* parent) : TControle<QToolButton>(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    QObject::connect(this, &QToolButton::clicked, this, [this] {
        if (OnClick)
            sous_garde([&] { OnClick(this); });
    });
    show();
}
