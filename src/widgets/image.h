#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "widgets/controle.h"
#include "widgets/surimpression.h"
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
class TImage : public TControle<QWidget> {
public:
    explicit TImage(QWidget* parent);

    TBitmap& Bitmap() { return bitmap_; }
    TCanvas& Canvas() { return canvas_; }
    // Takes the bitmap in place of the current one; the canvas starts afresh
    // with the default pen and brush.
    void SetBitmap(TBitmap&& b);

    void Invalidate() { this->update(); }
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
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void ajoute_boites(std::vector<TRect>& boites) const;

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
