// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text field and its up-down arrows.
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>

#include "widgets/controle.h"
#include "widgets/vcl.h"

class TUpDown;

// A single-line text field. OnChange runs on every change of the text, also
// when the program sets it.
class TEdit : public TControle<QLineEdit> {
public:
    explicit TEdit(QWidget* parent);
    QString Text() const { return this->text(); }
    void SetText(const QString& t) { this->setText(t); }
    bool ReadOnly() const { return this->isReadOnly(); }
    void SetReadOnly(bool b) { this->setReadOnly(b); }
    void SetBorder(bool b) { this->setFrame(b); }
    // A number field's digits, from edge to edge: a borderless field keeps
    // no margin of its own.
    void SetPoliceNombre(int pixels)
    {
        this->setFont(police_chiffres(pixels));
        this->setTextMargins(-2, 0, -2, 0);
    }

    std::function<void(TObject*)> OnChange;
    std::function<void(TObject*, WORD&, TShiftState)> OnKeyDown;
    // Setting the character to 0 swallows it.
    std::function<void(TObject*, char16_t&)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class TUpDown;
    // The arrows beside the field: its Up and Down keys step them.
    QPointer<TUpDown> fleches_;
};

enum TUDBtnType : std::uint8_t { btNext, btPrev };

// Up and down arrows beside a TEdit. A step starts from the number written in
// the field when it is one within Min..Max, and from the stored position
// otherwise; it stays within Min..Max without wrapping and writes the new
// number as plain digits, without a thousands separator.
class TUpDown : public TControle<QWidget> {
public:
    explicit TUpDown(QWidget* parent);

    TEdit* Associate() const { return associe_; }
    // The field's Up and Down keys then step the arrows, as a click does.
    void SetAssociate(TEdit* e);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max) { min_ = min; max_ = max; }
    int Position() const { return position_; }
    void SetPosition(int p);
    // The thousands separator skipped when the field is read; the user's
    // locale's by default.
    void SetSeparateurMilliers(const QString& s) { separateur_ = s; }

    // One step, as a click on the upper (btNext) or lower (btPrev) arrow.
    void Click(TUDBtnType bouton);

    std::function<void(TObject*, bool&)> OnChanging;
    std::function<void(TObject*, TUDBtnType)> OnClick;

    QString texte_de(int valeur) const;

private:
    int lit_associe() const;

    TEdit* associe_ = nullptr;
    int min_ = 0, max_ = 100, position_ = 0;
    QString separateur_;
    QToolButton* haut_;
    QToolButton* bas_;

protected:
    void resizeEvent(QResizeEvent*) override;
};
