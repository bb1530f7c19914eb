#include "widgets/image.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "widgets/garde.h"
#include "widgets/panneau.h"

TScrollBox::TScrollBox(QWidget* parent) : TControle<QWidget>(parent)
{
    setAutoFillBackground(true);
    show();
}

void TScrollBox::SetColor(TColor c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, couleur_qt(c));
    setPalette(pal);
}

void TScrollBox::SetAlign(TAlign a)
{
    align_ = a;
    if (parentWidget()) {
        QEvent demande(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(parentWidget(), &demande);
    }
}

TImage::TImage(QWidget* parent) : TControle<QWidget>(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    show();
}

void TImage::SetBitmap(TBitmap&& b)
{
    bitmap_ = std::move(b);
    canvas_ = TCanvas(bitmap_);
    update();
}

void TImage::Invalidate(const TRect& r)
{
    update(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)).normalized());
}

void TImage::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect zone = e->rect();
    if (bitmap_.Width() > 0 && bitmap_.Height() > 0) {
        // A view over the bitmap's own pixels: no copy.
        const QImage vue(reinterpret_cast<const uchar*>(bitmap_.data()), bitmap_.Width(), bitmap_.Height(),
                         static_cast<qsizetype>(bitmap_.Width()) * 4, QImage::Format_RGB32);
        p.drawImage(zone, vue, zone);
    }
    // Outside the bitmap (before the first picture) the area stays white.
    const QRect dessin(0, 0, bitmap_.Width(), bitmap_.Height());
    const QRegion reste = QRegion(zone) - QRegion(dessin);
    for (const QRect& r : reste)
        p.fillRect(r, Qt::white);
}

void TImage::mousePressEvent(QMouseEvent* e)
{
    transmet_bouton(OnMouseDown, this, *e);
}

void TImage::mouseMoveEvent(QMouseEvent* e)
{
    if (OnMouseMove) {
        const QPoint p = e->position().toPoint();
        sous_garde([&] { OnMouseMove(this, etat_de(e->modifiers(), e->buttons()), p.x(), p.y()); });
    }
}

void TImage::mouseReleaseEvent(QMouseEvent* e)
{
    transmet_bouton(OnMouseUp, this, *e);
}
