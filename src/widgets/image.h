#pragma once

#include <QWidget>

#include <functional>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "widgets/controle.h"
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

    TEvenementBouton OnMouseDown;
    std::function<void(TObject*, TShiftState, int, int)> OnMouseMove;
    TEvenementBouton OnMouseUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    TBitmap bitmap_;
    TCanvas canvas_{bitmap_};
};
