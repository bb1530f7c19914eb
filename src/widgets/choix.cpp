// SPDX-License-Identifier: GPL-3.0-or-later
// The choice components over Qt's buttons and combo box; each handler runs
// under the guard.
#include "widgets/choix.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

#include "widgets/garde.h"

namespace {

// The whole row of an item takes the click, not only its circle and text.
class TBoutonRadio : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }

    // The arrow keys go round the group, from the last item to the first and
    // back, as the desktop's groups do; Qt's stop at the ends.
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool suivant = e->key() == Qt::Key_Down || e->key() == Qt::Key_Right;
        const bool precedent = e->key() == Qt::Key_Up || e->key() == Qt::Key_Left;
        const QList<QAbstractButton*> boutons = group() ? group()->buttons() : QList<QAbstractButton*>();
        if (!boutons.isEmpty() && ((suivant && this == boutons.last()) || (precedent && this == boutons.first()))) {
            QAbstractButton* autre = suivant ? boutons.first() : boutons.last();
            autre->setFocus(Qt::TabFocusReason);
            autre->click();
            e->accept();
            return;
        }
        QRadioButton::keyPressEvent(e);
    }
};

}

TRadioGroup::TRadioGroup(QWidget* parent) : TControle<QWidget>(parent), groupe_(new QButtonGroup(this))
{
    setFont(police(11));
    setAttribute(Qt::WA_NoMousePropagation);
    groupe_->setExclusive(true);
    // Clicks and arrow keys check a button; bring the selection in line
    // through SetItemIndex so that OnClick runs once per change.
    QObject::connect(groupe_, &QButtonGroup::idToggled, this, [this](int id, bool coche) {
        if (coche && id != index_) {
            sous_garde([&] { SetItemIndex(id); });
            // A change refused (a failing OnChanging) leaves the old item checked.
            montre_selection();
        }
    });
    // Focus coming back from another window (a box, another program) does not
    // enter the group anew: only a move from another control of this window.
    focus_ = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* avant, QWidget* maintenant) {
        if (OnEnter && contient(maintenant) && avant && avant->window() == window() && !contient(avant))
            sous_garde([&] { OnEnter(this); });
    });
    show();
}

// The buttons are deleted after this destructor, and a focused one moves the
// focus as it goes: by then this is no longer a radio group to ask.
TRadioGroup::~TRadioGroup()
{
    QObject::disconnect(focus_);
}

bool TRadioGroup::contient(const QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void TRadioGroup::SetItems(const QStringList& items)
{
    for (QRadioButton* b : boutons_) {
        groupe_->removeButton(b);
        delete b;
    }
    boutons_.clear();
    items_ = items;
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new TBoutonRadio(items_[i], this);
        b->setFont(font());
        groupe_->addButton(b, i);
        boutons_.push_back(b);
        b->show();
    }
    index_ = std::min(index_, static_cast<int>(items_.size()) - 1);
    place_boutons();
    montre_selection();
}

void TRadioGroup::SetItemIndex(int i)
{
    i = std::clamp(i, -1, static_cast<int>(items_.size()) - 1);
    if (i == index_) {
        montre_selection();
        return;
    }
    if (OnChanging)
        OnChanging(this, i);
    index_ = i;
    montre_selection();
    // Like the platform's group, which clicks when a button becomes checked:
    // clearing the selection checks none, so nothing runs.
    if (index_ >= 0 && OnClick)
        OnClick(this);
}

void TRadioGroup::montre_selection()
{
    const QSignalBlocker bloque(groupe_);
    if (index_ < 0) {
        groupe_->setExclusive(false);
        for (QRadioButton* b : boutons_)
            b->setChecked(false);
        groupe_->setExclusive(true);
    } else {
        boutons_[static_cast<std::size_t>(index_)]->setChecked(true);
    }
}

void TRadioGroup::place_boutons()
{
    // One column; the height under the caption is shared evenly by the items.
    const int n = static_cast<int>(boutons_.size());
    if (n == 0)
        return;
    const int haut_texte = QFontMetrics(font()).height();
    const int disponible = height() - haut_texte - 5;
    const int pas = std::max(disponible / n, 1);
    const int marge = haut_texte + 1 + (disponible % n) / 2;
    for (int i = 0; i < n; ++i)
        boutons_[static_cast<std::size_t>(i)]->setGeometry(8, marge + i * pas, width() - 10, pas);
}

void TRadioGroup::resizeEvent(QResizeEvent*) { place_boutons(); }

void TRadioGroup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFontMetrics m(font());
    const int y = m.height() / 2;
    // Etched frame: a dark line with a light one beside it.
    p.setPen(couleur_qt(clGray));
    p.drawRect(0, y, width() - 2, height() - y - 2);
    p.setPen(Qt::white);
    p.drawRect(1, y + 1, width() - 2, height() - y - 2);
    if (!caption_.isEmpty()) {
        const QRect zone(8, 0, m.horizontalAdvance(caption_) + 2, m.height());
        // The caption interrupts the frame on the parent's background.
        p.eraseRect(zone);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(zone.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }
}

TCheckBox::TCheckBox(QWidget* parent) : TControle<QCheckBox>(parent)
{
    setFont(police(11));
    setAttribute(Qt::WA_NoMousePropagation);
    QObject::connect(this, &QCheckBox::toggled, this, [this] {
        if (OnClick)
            sous_garde([&] { OnClick(this); });
    });
    show();
}

void TCheckBox::SetChecked(bool b)
{
    if (b == isChecked())
        return;
    {
        const QSignalBlocker bloque(this);
        setChecked(b);
    }
    // Outside the signal, so that a failing handler reaches the caller.
    if (OnClick)
        OnClick(this);
}

void TCheckBox::SetFontColor(TColor c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, couleur_qt(c));
    setPalette(pal);
}

TComboBox::TComboBox(QWidget* parent) : TControle<QComboBox>(parent)
{
    setFont(police(11));
    setAttribute(Qt::WA_NoMousePropagation);
    setEditable(false);
    QObject::connect(this, &QComboBox::activated, this, [this] {
        if (OnClick)
            sous_garde([&] { OnClick(this); });
    });
    show();
}

void TComboBox::SetItems(const QStringList& items)
{
    const QSignalBlocker bloque(this);
    clear();
    addItems(items);
    setCurrentIndex(-1);
}

void TComboBox::SetItemIndex(int i)
{
    const QSignalBlocker bloque(this);
    setCurrentIndex(i >= 0 && i < count() ? i : -1);
}

void TComboBox::Choisit(int i)
{
    SetItemIndex(i);
    if (OnClick)
        OnClick(this);
}
