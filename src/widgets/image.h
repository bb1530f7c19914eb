// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The picture area and the picture control: the bitmap shown one pixel for
// one, the marks over it, and the mouse in the picture's pixels.
#include <QEvent>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "widgets/bords.h"
#include "widgets/controle.h"
#include "canvas/surimpression.h"
#include "widgets/vcl.h"

// The picture area: a plain container that clips, without scroll bars.
class TScrollBox : public TControle<QWidget> {
public:
    explicit TScrollBox(QWidget* parent);
    void SetColor(TColor c);
    TAlign Align() const { return align_; }
    // Tells the parent to lay its docked children out again.
    void SetAlign(TAlign a);

private:
    TAlign align_ = alNone;
};

// Shows one bitmap, read in place by the display (the pixels are already in
// its layout), and draws through the bitmap's canvas. Whoever draws says what
// changed with Invalidate.
//
// The picture's pixels are the screen's device pixels: the bitmap is shown
// one pixel for one, whatever the desktop's scale, and Width, Height,
// Invalidate, the marks and the mouse events' coordinates are in its pixels.
// The control's place (SetBounds, Qt's geometry) is laid out in logical
// pixels, with the rest of the window.
class TImage : public TControle<QWidget> {
public:
    explicit TImage(QWidget* parent);

    // The device pixels the control covers: the size its picture takes.
    int Width() const { return echelle().pixel(width()); }
    int Height() const { return echelle().pixel(height()); }
    TEchelle echelle() const { return {devicePixelRatio()}; }
    // A point of the screen, in its device pixels, as a point of the picture.
    TPoint depuis_ecran(TPoint p) const;
    // The picture's pixel p shows: the control is not covered there.
    bool montre_pixel(TPoint p) const;

    TBitmap& Bitmap() { return bitmap_; }
    TCanvas& Canvas() { return canvas_; }
    // Takes the bitmap in place of the current one; the canvas starts afresh
    // with the default pen and brush.
    void SetBitmap(TBitmap&& b);

    void Invalidate() { this->update(); }
    // The part of r on the picture, in its pixels; nothing when none is.
    void Invalidate(const TRect& r);

    // Marks shown over the picture, and a cross at the centre; the bitmap is
    // never touched. Only the rectangles of the marks that go and come are
    // repainted.
    void SetSurimpression(std::vector<TMarqueImage> marques, std::optional<TPoint> centre);
    void EffaceSurimpression() { SetSurimpression({}, std::nullopt); }
    const std::vector<TMarqueImage>& Marques() const { return marques_; }
    const std::optional<TPoint>& CentreMarque() const { return centre_; }

    // A short line over the top of the picture for a moment, to say what a
    // key without a control of its own just switched; drawn over the picture
    // when it is shown, never into it.
    void Annonce(const QString& texte);
    const QString& TexteAnnonce() const { return annonce_; }

    TEvenementBouton OnMouseDown;
    std::function<void(TObject*, TShiftState, int, int)> OnMouseMove;
    TEvenementBouton OnMouseUp;
    std::function<void(TObject*)> OnMouseLeave;

protected:
    void paintEvent(QPaintEvent*) override;
    void leaveEvent(QEvent*) override;
    void showEvent(QShowEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void ajoute_boites(std::vector<TRect>& boites) const;
    void transmet(const TEvenementBouton& gestionnaire, const QMouseEvent& e);
    // The device pixel under the pointer at a mouse event.
    TPoint pixel_de(const QMouseEvent& e) const;

    // Qt hands a widget the pointer in whole logical pixels, four device
    // pixels at a scale of 2; its window gets the position the platform
    // gave. The window's last mouse event is kept for the one it becomes here.
    struct TEvenementFenetre {
        QEvent::Type type = QEvent::None;
        quint64 temps = 0;
        QPointF position;  // in the window
    };
    TEvenementFenetre dernier_evenement_;
    QPointer<QWindow> fenetre_suivie_;

    TBitmap bitmap_;
    TCanvas canvas_{bitmap_};
    std::vector<TMarqueImage> marques_;
    std::optional<TPoint> centre_;
    // Indices of the marks that show (the last at each point), by increasing
    // y: the marks near a rectangle.
    std::vector<std::uint32_t> par_y_;
    TGrilleZones grille_;
    QString annonce_;
    QRect boite_annonce_;
    QTimer fin_annonce_;
};
