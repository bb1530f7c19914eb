// SPDX-License-Identifier: GPL-3.0-or-later
// TEdit's keys through its handlers, and TUpDown's steps.
#include "widgets/saisie.h"

#include <QKeyEvent>
#include <QLocale>

#include <algorithm>

#include "widgets/garde.h"
#include "widgets/panneau.h"
#include "widgets/touches.h"

TEdit::TEdit(QWidget* parent) : TControle<QLineEdit>(parent)
{
    setFont(police(11));
    setAttribute(Qt::WA_NoMousePropagation);
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            sous_garde([&] { OnChange(this); });
    });
    show();
}

void TEdit::keyPressEvent(QKeyEvent* e)
{
    bool avale = false;
    sous_garde([&] {
        if (OnKeyDown) {
            WORD code = code_touche(*e);
            OnKeyDown(this, code, etat_de(e->modifiers(), Qt::NoButton));
        }
        char16_t c = caractere_touche(*e);
        if (c != 0 && OnKeyPress) {
            OnKeyPress(this, c);
            avale = (c == 0);
        }
        if (fleches_ && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
            fleches_->Click(e->key() == Qt::Key_Up ? btNext : btPrev);
            avale = true;
        }
    });
    if (avale) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

TUpDown::TUpDown(QWidget* parent)
    : TControle<QWidget>(parent),
      separateur_(QLocale::system().groupSeparator()),
      haut_(new QToolButton(this)),
      bas_(new QToolButton(this))
{
    setAttribute(Qt::WA_NoMousePropagation);
    haut_->setArrowType(Qt::UpArrow);
    bas_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {haut_, bas_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    QObject::connect(haut_, &QToolButton::clicked, this, [this] { sous_garde([&] { Click(btNext); }); });
    QObject::connect(bas_, &QToolButton::clicked, this, [this] { sous_garde([&] { Click(btPrev); }); });
    show();
}

void TUpDown::SetAssociate(TEdit* e)
{
    if (associe_)
        associe_->fleches_ = nullptr;
    associe_ = e;
    if (e)
        e->fleches_ = this;
}

void TUpDown::resizeEvent(QResizeEvent*)
{
    const int h = height() / 2;
    haut_->setGeometry(0, 0, width(), h);
    bas_->setGeometry(0, h, width(), height() - h);
}

void TUpDown::SetPosition(int p)
{
    position_ = std::clamp(p, min_, max_);
    if (associe_)
        associe_->SetText(texte_de(position_));
}

QString TUpDown::texte_de(int valeur) const
{
    // Plain digits: a field the program reads back must convert in every
    // locale, 1000 included.
    return QString::number(valeur);
}

int TUpDown::lit_associe() const
{
    if (!associe_)
        return position_;
    // A number typed with the locale's thousands separator still reads.
    QString t = associe_->Text();
    if (!separateur_.isEmpty())
        t.remove(separateur_);
    t.remove(QLatin1Char(' '));
    bool ok = false;
    const int v = t.toInt(&ok);
    // Outside Min..Max the field is no better than a text that is not a
    // number: the step starts from the stored position.
    return ok && v >= min_ && v <= max_ ? v : position_;
}

void TUpDown::Click(TUDBtnType bouton)
{
    bool permis = true;
    if (OnChanging)
        OnChanging(this, permis);
    if (!permis)
        return;
    const int courant = lit_associe();
    const long long voulu = static_cast<long long>(courant) + (bouton == btNext ? 1 : -1);
    position_ = static_cast<int>(std::clamp<long long>(voulu, min_, max_));
    if (associe_)
        associe_->SetText(texte_de(position_));
    if (OnClick)
        OnClick(this, bouton);
}
