// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The panel and the flat button, and Qt's mouse events in the handlers'
// form.
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

#include "widgets/controle.h"
#include "widgets/vcl.h"

// A raised panel with a centred caption. The tool panel and the help panel are
// panels, and so are most buttons: a press and release of the left button over
// it is a click.
class TPanel : public TControle<QWidget> {
public:
    explicit TPanel(QWidget* parent);

    TColor Color() const { return couleur_; }
    void SetColor(TColor c);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    TColor FontColor() const { return couleur_texte_; }
    void SetFontColor(TColor c);
    TAlign Align() const { return align_; }
    // Tells the parent to lay its docked children out again.
    void SetAlign(TAlign a);
    void Refresh() { this->repaint(); }

    // The left button's click, as a user's click on the panel.
    void Click();
    // The user can drag the panel around its parent.
    void SetDeplacable(bool b) { deplacable_ = b; }

    std::function<void(TObject*)> OnClick;
    TEvenementBouton OnMouseDown;
    std::function<void(TObject*, TShiftState, int, int)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    TColor couleur_ = clSilver;
    TColor couleur_texte_ = clBlack;
    QString caption_;
    TAlign align_ = alNone;
    bool appui_ = false;
    bool double_clic_ = false;
    bool deplacable_ = false;
    QPoint prise_;
};

// A flat button with a caption, for the help panel's close button.
class TSpeedButton : public TControle<QToolButton> {
public:
    explicit TSpeedButton(QWidget* parent);
    void SetCaption(const QString& c) { this->setText(c); }
    QString Caption() const { return this->text(); }
    std::function<void(TObject*)> OnClick;
};

// Mouse event details in the designed form. Only the left, right and middle
// buttons exist there: the others (a mouse's side buttons) are no event.
std::optional<TMouseButton> bouton_de(Qt::MouseButton b);
TShiftState etat_de(Qt::KeyboardModifiers m, Qt::MouseButtons b);

// A press or release handed to its handler, under guard; none for the other
// buttons.
void transmet_bouton(const TEvenementBouton& gestionnaire, TObject* source, const QMouseEvent& e);
