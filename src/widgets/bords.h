#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "canvas/types.h"
#include "widgets/vcl.h"

// The program's edges with the platform, behind small interfaces so that
// tests can put doubles in their place.

// The screen: its size, and the pointer shape shown over the whole screen.
class TEcran {
public:
    virtual ~TEcran() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual TCursor Cursor() const = 0;
    virtual void SetCursor(TCursor c) = 0;
};

// The mouse pointer, in screen coordinates.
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
