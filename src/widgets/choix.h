// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The components that choose: the radio group, the check box and the
// drop-down list.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

#include "widgets/controle.h"
#include "widgets/vcl.h"

// A framed group of exclusive choices. Setting ItemIndex from the program runs
// OnClick exactly as a user's click does, and only when an item becomes
// selected: values below -1 give -1 (nothing selected, no OnClick), values
// past the last item give the last item.
class TRadioGroup : public TControle<QWidget> {
public:
    explicit TRadioGroup(QWidget* parent);
    ~TRadioGroup() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& c) { caption_ = c; update(); }
    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    int ItemIndex() const { return index_; }
    void SetItemIndex(int i);

    // The user's click on item i (tests and keyboard use it too).
    void ClickItem(int i) { SetItemIndex(i); }

    std::function<void(TObject*)> OnClick;
    // Runs before the selection moves to another item (given), from the user
    // or the program; a handler that fails keeps the old selection.
    std::function<void(TObject*, int)> OnChanging;
    // The keyboard focus enters the group from outside.
    std::function<void(TObject*)> OnEnter;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void place_boutons();
    void montre_selection();
    bool contient(const QWidget* w) const;

    QString caption_;
    QStringList items_;
    int index_ = -1;
    std::vector<QRadioButton*> boutons_;
    QButtonGroup* groupe_;
    QMetaObject::Connection focus_;
};

// OnClick runs whenever Checked changes, from the user or the program.
class TCheckBox : public TControle<QCheckBox> {
public:
    explicit TCheckBox(QWidget* parent);
    QString Caption() const { return this->text(); }
    void SetCaption(const QString& c) { this->setText(c); }
    bool Checked() const { return this->isChecked(); }
    void SetChecked(bool b);
    void SetFontColor(TColor c);

    std::function<void(TObject*)> OnClick;
};

// A drop-down list without typing. Setting ItemIndex from the program runs no
// handler; OnClick runs when the user picks an item.
class TComboBox : public TControle<QComboBox> {
public:
    explicit TComboBox(QWidget* parent);
    void SetItems(const QStringList& items);
    int ItemIndex() const { return this->currentIndex(); }
    void SetItemIndex(int i);
    // The user's choice of item i.
    void Choisit(int i);

    std::function<void(TObject*)> OnClick;
};
