#include "widgets/image.h"

#include <algorithm>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "widgets/garde.h"
#include "widgets/panneau.h"
#include "widgets/vcl.h"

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
    fin_annonce_.setSingleShot(true);
    fin_annonce_.setInterval(1500);
    QObject::connect(&fin_annonce_, &QTimer::timeout, this, [this] { Annonce(QString()); });
    show();
}

void TImage::Annonce(const QString& texte)
{
    update(boite_annonce_);
    annonce_ = texte;
    if (texte.isEmpty()) {
        boite_annonce_ = QRect();
        fin_annonce_.stop();
        return;
    }
    const QFontMetrics m(police(18, TStyleTexte::gras));
    const QSize taille(m.horizontalAdvance(texte) + 32, m.height() + 14);
    boite_annonce_ = QRect(QPoint((width() - taille.width()) / 2, 16), taille);
    update(boite_annonce_);
    fin_annonce_.start();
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

void TImage::SetSurimpression(std::vector<TMarqueImage> marques, std::optional<TPoint> centre)
{
    if (marques == marques_ && centre == centre_)
        return;
    std::vector<TRect> boites;
    boites.reserve(par_y_.size() + marques.size() + 2);
    ajoute_boites(boites);
    marques_ = std::move(marques);
    centre_ = centre;

    // A mark that a later one at the same point covers is not drawn (a
    // spiral piles hundreds onto its centre). The others by increasing y.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> places(marques_.size());
    for (std::uint32_t i = 0; i < marques_.size(); ++i) {
        const TPoint p = marques_[i].p;
        // y then x, each shifted to stay in order across zero.
        const std::uint64_t y = static_cast<std::uint32_t>(p.y) ^ 0x80000000u;
        const std::uint64_t x = static_cast<std::uint32_t>(p.x) ^ 0x80000000u;
        places[i] = {(y << 32) | x, i};
    }
    std::sort(places.begin(), places.end());
    par_y_.clear();
    for (std::size_t i = 0; i < places.size(); ++i)
        if (i + 1 == places.size() || places[i + 1].first != places[i].first)
            par_y_.push_back(places[i].second);
    ajoute_boites(boites);

    const std::vector<TRect> zones = grille_.couvre(boites, width(), height());
    if (zones.empty())
        return;
    std::vector<QRect> rects;
    rects.reserve(zones.size());
    for (const TRect& z : zones)
        rects.emplace_back(QPoint(z.Left, z.Top), QPoint(z.Right - 1, z.Bottom - 1));
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    update(region);
}

void TImage::ajoute_boites(std::vector<TRect>& boites) const
{
    for (std::uint32_t i : par_y_)
        boites.push_back(boite_marque(marques_[i].p));
    if (centre_)
        boites.push_back(boite_centre(*centre_));
}

void TImage::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect dessin(0, 0, bitmap_.Width(), bitmap_.Height());
    if (!dessin.isEmpty()) {
        // A view over the bitmap's own pixels: no copy.
        const QImage vue(reinterpret_cast<const uchar*>(bitmap_.data()), bitmap_.Width(), bitmap_.Height(),
                         static_cast<qsizetype>(bitmap_.Width()) * 4, QImage::Format_RGB32);
        if (marques_.empty() && !centre_) {
            const QRect zone = e->rect() & dessin;
            p.drawImage(zone, vue, zone);
        } else {
            std::vector<std::uint32_t> proches;
            for (const QRect& r : e->region()) {
                const QRect zone = r & dessin;
                if (zone.isEmpty())
                    continue;
                // The marks whose box meets the rectangle, in their order.
                proches.clear();
                const auto debut = std::lower_bound(par_y_.begin(), par_y_.end(), zone.top() - rayon_marque,
                                                    [this](std::uint32_t i, int y) { return marques_[i].p.y < y; });
                for (auto it = debut; it != par_y_.end() && marques_[*it].p.y <= zone.bottom() + rayon_marque; ++it) {
                    const int x = marques_[*it].p.x;
                    if (x >= zone.left() - rayon_marque && x <= zone.right() + rayon_marque)
                        proches.push_back(*it);
                }
                bool centre_ici = false;
                if (centre_) {
                    const TRect b = boite_centre(*centre_);
                    centre_ici = QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1)).intersects(zone);
                }
                if (proches.empty() && !centre_ici) {
                    p.drawImage(zone, vue, zone);
                    continue;
                }
                std::sort(proches.begin(), proches.end());
                QImage tuile = vue.copy(zone);
                const TTuile t{reinterpret_cast<std::uint32_t*>(tuile.bits()), tuile.width(), tuile.height(),
                               tuile.bytesPerLine() / 4, {zone.left(), zone.top()}};
                for (std::uint32_t i : proches)
                    pose_marque(t, marques_[i]);
                if (centre_ici)
                    pose_centre(t, *centre_);
                p.drawImage(zone.topLeft(), tuile);
            }
        }
    }
    // Outside the bitmap (before the first picture) the area stays white.
    const QRegion reste = e->region() - QRegion(dessin);
    for (const QRect& r : reste)
        p.fillRect(r, Qt::white);
    if (!annonce_.isEmpty() && e->rect().intersects(boite_annonce_)) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 170));
        p.drawRoundedRect(boite_annonce_, 8, 8);
        p.setFont(police(18, TStyleTexte::gras));
        p.setPen(Qt::white);
        p.drawText(boite_annonce_, Qt::AlignCenter, annonce_);
    }
}

void TImage::leaveEvent(QEvent*)
{
    if (OnMouseLeave)
        sous_garde([&] { OnMouseLeave(this); });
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
