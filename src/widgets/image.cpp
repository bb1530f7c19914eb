// SPDX-License-Identifier: GPL-3.0-or-later
// TScrollBox and TImage: the bitmap painted without a copy, the marks drawn
// onto copies of the tiles they meet, and the mouse's device pixel found
// again from the window's own event.
#include "widgets/image.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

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
    // Clipped to the picture first: a drawing far off it repaints nothing.
    const TRect n{std::max(std::min(r.Left, r.Right), 0), std::max(std::min(r.Top, r.Bottom), 0),
                  std::min(std::max(r.Left, r.Right), bitmap_.Width()),
                  std::min(std::max(r.Top, r.Bottom), bitmap_.Height())};
    if (n.Left < n.Right && n.Top < n.Bottom)
        update(rect_qt(echelle().couvre(n)));
}

TPoint TImage::depuis_ecran(TPoint p) const
{
    // A screen's device pixels start where its logical ones do.
    const TEchelle e = echelle();
    const QPoint ecran = screen()->geometry().topLeft();
    const QPoint origine = mapToGlobal(QPoint(0, 0)) - ecran;
    return {p.x - ecran.x() - e.pixel(origine.x()), p.y - ecran.y() - e.pixel(origine.y())};
}

bool TImage::montre_pixel(TPoint p) const { return visibleRegion().contains(echelle().point_logique(p)); }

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

    // The marks' boxes are in the picture's pixels, the grid in the
    // control's logical ones.
    const TEchelle e = echelle();
    for (TRect& b : boites)
        b = e.couvre(b);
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

namespace {

// Device pixels zone of the image onto the same pixels of the screen: the
// target's logical rectangle is the zone shrunk by the scale, which the
// painter's own scaling brings back exactly.
void pose_image(QPainter& p, const QImage& image, const QRect& source, QPoint zone, double facteur)
{
    const QRectF cible(zone.x() / facteur, zone.y() / facteur, source.width() / facteur, source.height() / facteur);
    p.drawImage(cible, image, QRectF(source));
}

}  // namespace

void TImage::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const TEchelle ech = echelle();
    const double f = ech.facteur;
    const QRect dessin(0, 0, bitmap_.Width(), bitmap_.Height());
    // Outside the bitmap (before the first picture) the area stays white:
    // the logical pixels it does not wholly cover are whitened first.
    const QRegion reste = e->region() - QRegion(rect_qt(ech.dedans({0, 0, bitmap_.Width(), bitmap_.Height()})));
    for (const QRect& r : reste)
        p.fillRect(r, Qt::white);
    // The device pixels a logical rectangle touches, in the bitmap.
    auto zone_de = [&](const QRect& r) { return rect_qt(ech.pixels(rect_de_qt(r))) & dessin; };
    if (!dessin.isEmpty()) {
        // A view over the bitmap's own pixels: no copy.
        const QImage vue(reinterpret_cast<const uchar*>(bitmap_.data()), bitmap_.Width(), bitmap_.Height(),
                         static_cast<qsizetype>(bitmap_.Width()) * 4, QImage::Format_RGB32);
        if (marques_.empty() && !centre_) {
            const QRect zone = zone_de(e->rect());
            if (!zone.isEmpty())
                pose_image(p, vue, zone, zone.topLeft(), f);
        } else {
            std::vector<std::uint32_t> proches;
            for (const QRect& r : e->region()) {
                const QRect zone = zone_de(r);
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
                if (centre_)
                    centre_ici = rect_qt(boite_centre(*centre_)).intersects(zone);
                if (proches.empty() && !centre_ici) {
                    pose_image(p, vue, zone, zone.topLeft(), f);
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
                pose_image(p, tuile, tuile.rect(), zone.topLeft(), f);
            }
        }
    }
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

void TImage::showEvent(QShowEvent*)
{
    QWindow* fenetre = window()->windowHandle();
    if (fenetre == fenetre_suivie_)
        return;
    if (fenetre_suivie_)
        fenetre_suivie_->removeEventFilter(this);
    fenetre_suivie_ = fenetre;
    if (fenetre)
        fenetre->installEventFilter(this);
}

bool TImage::eventFilter(QObject* objet, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const auto* m = static_cast<const QMouseEvent*>(e);
        dernier_evenement_ = {e->type(), m->timestamp(), m->position()};
        break;
    }
    default:
        break;
    }
    return TControle<QWidget>::eventFilter(objet, e);
}

// The position the window got, when this event is the one it became (same
// kind, same time, within the logical pixel Qt rounded to); else the
// event's own, which tests and other senders give as they like.
TPoint TImage::pixel_de(const QMouseEvent& e) const
{
    QPointF pos = e.position();
    if (dernier_evenement_.type == e.type() && dernier_evenement_.temps == e.timestamp()) {
        const QPointF exacte = dernier_evenement_.position - QPointF(mapTo(window(), QPoint(0, 0)));
        if (std::abs(exacte.x() - pos.x()) <= 1 && std::abs(exacte.y() - pos.y()) <= 1)
            pos = exacte;
    }
    const TEchelle ech = echelle();
    return {ech.pixel(pos.x()), ech.pixel(pos.y())};
}

void TImage::transmet(const TEvenementBouton& gestionnaire, const QMouseEvent& e)
{
    const std::optional<TMouseButton> bouton = bouton_de(e.button());
    if (!gestionnaire || !bouton)
        return;
    const TPoint p = pixel_de(e);
    sous_garde([&] { gestionnaire(this, *bouton, etat_de(e.modifiers(), e.buttons()), p.x, p.y); });
}

void TImage::mousePressEvent(QMouseEvent* e)
{
    transmet(OnMouseDown, *e);
}

void TImage::mouseMoveEvent(QMouseEvent* e)
{
    if (OnMouseMove) {
        const TPoint p = pixel_de(*e);
        sous_garde([&] { OnMouseMove(this, etat_de(e->modifiers(), e->buttons()), p.x, p.y); });
    }
}

void TImage::mouseReleaseEvent(QMouseEvent* e)
{
    transmet(OnMouseUp, *e);
}
