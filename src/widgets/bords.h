// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's edges with the platform, behind small interfaces so that
// tests can put doubles in their place.
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

#include "canvas/types.h"
#include "widgets/vcl.h"

// The picture has the screen's device pixels; Qt places the window, its
// controls, the boxes and the pointer in logical pixels of `facteur` device
// pixels each, the desktop's scale (1, 1.25, 1.5, 2...).
struct TEchelle {
    double facteur = 1.0;

    // The device pixel that holds a logical position. Qt passes device pixel
    // i on as i / facteur, which the product gives back only to within a
    // rounding error: a millionth of a pixel keeps it from falling to i - 1.
    // Also the device pixels that a whole number of logical ones holds.
    int pixel(double logique) const;
    // The whole logical position nearest to a device pixel: where Qt, which
    // puts the pointer at whole logical positions, comes closest to it.
    int logique(int pixel) const;
    // The device pixel where Qt puts the pointer for a whole logical
    // position: the nearest one, halves going up.
    int pixel_du_pointeur(int logique) const;
    // The logical pixels that cover device pixels r (right and bottom
    // excluded, as r's). Qt rounds a logical rectangle's edges to the
    // nearest device pixels when it repaints, which keeps all of r inside.
    TRect couvre(TRect r) const;
    // The logical pixels wholly within device pixels r.
    TRect dedans(TRect r) const;
    // The device pixels that logical pixels r touch.
    TRect pixels(TRect r) const;
    // The logical pixel that holds a device pixel's centre.
    QPoint point_logique(TPoint p) const;
};

inline QRect rect_qt(TRect r) { return {QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)}; }
inline TRect rect_de_qt(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The screen: its size, and the pointer shape shown over the whole screen.
class TEcran {
public:
    virtual ~TEcran() = default;
    // In the picture's pixels, the screen's device pixels: what the picture
    // reads (its centre, the clones' spacing, where the pointer is put).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // In logical pixels: where the window, the tool panel and the help are
    // laid out.
    virtual int LargeurLogique() const = 0;
    virtual int HauteurLogique() const = 0;
    virtual TCursor Cursor() const = 0;
    virtual void SetCursor(TCursor c) = 0;
};

// The mouse pointer, in the screen's device pixels, those of the picture.
class TSouris {
public:
    virtual ~TSouris() = default;
    virtual TPoint CursorPos() const = 0;
    virtual void SetCursorPos(int x, int y) = 0;
};

// The program's message boxes and the error box.
class TBoitesMessage {
public:
    virtual ~TBoitesMessage() = default;
    virtual void ShowMessage(const QString& texte) = 0;
    // Question with the buttons "&Oui" and "&Non" under the title
    // "Confirmation"; true when answered Oui.
    virtual bool Confirmation(const QString& texte) = 0;
    // The report of a failed handler.
    virtual void Erreur(const QString& texte) = 0;
};

// A colour dialog. Color is the colour it opens on and, after a confirmed
// run, the chosen one. CustomColors holds the 16 custom slots as
// "ColorA=BBGGRR" .. "ColorP=BBGGRR" entries (hexadecimal TColor), appended in
// slot order; a confirmed run writes the user's changes back into them.
class TColorDialog {
public:
    virtual ~TColorDialog() = default;
    virtual bool Execute() = 0;

    TColor Color = clBlack;
    QStringList CustomColors;
};

// The 16 custom slots read from name=value entries; slots without an entry
// are white.
TColor couleur_perso(const QStringList& entrees, int slot);

enum class TSensDialogue : std::uint8_t { ouvrir, enregistrer };

// The open and save picture dialogs.
class TPictureDialog {
public:
    virtual ~TPictureDialog() = default;
    virtual bool Execute() = 0;

    QString InitialDir;
    QString FileName;
    QString Title;
    QString Filter;      // "Bitmaps (*.bmp)|*.bmp|..."
    QString DefaultExt;  // without the dot
};

// Everything the window reaches outside itself.
struct TBords {
    std::unique_ptr<TEcran> ecran;
    std::unique_ptr<TSouris> souris;
    std::unique_ptr<TBoitesMessage> messages;
    std::unique_ptr<TColorDialog> couleur1;
    std::unique_ptr<TColorDialog> couleur2;
    std::unique_ptr<TPictureDialog> ouvrir_image;
    std::unique_ptr<TPictureDialog> sauver_image;
    // The folder the program sits in, with its trailing "/"; empty for the
    // executable's. The program writes there, or in the user's data folder
    // when it cannot.
    QString repertoire_programme;
};

// The real ones: Qt's screen, pointer, message boxes and dialogs.
TBords bords_qt();
