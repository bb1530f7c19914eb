// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every component shares: place, size, visibility and hint.
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

// What every component has: an absolute place in its parent and a hint that
// shows only while ShowHint is on (its own, or its parent's when
// ParentShowHint is left on).
class TAvecIndice {
public:
    virtual ~TAvecIndice() = default;

    QString Hint() const { return hint_; }
    void SetHint(const QString& h) { hint_ = h; }
    bool ShowHint() const { return show_hint_; }
    void SetShowHint(bool b) { show_hint_ = b; parent_show_hint_ = false; }
    bool ParentShowHint() const { return parent_show_hint_; }
    void SetParentShowHint(bool b) { parent_show_hint_ = b; }

protected:
    // Whether the hint shows now: the control's own ShowHint, or its parent's
    // while ParentShowHint is on.
    bool indice_visible(const QWidget* moi) const
    {
        if (!parent_show_hint_)
            return show_hint_;
        auto* parent = dynamic_cast<const TAvecIndice*>(moi->parentWidget());
        return parent ? parent->indice_visible(moi->parentWidget()) : show_hint_;
    }
    bool montre_indice(QWidget* moi, QEvent* e)
    {
        auto* aide = static_cast<QHelpEvent*>(e);
        if (hint_.isEmpty() || !indice_visible(moi)) {
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        QToolTip::showText(aide->globalPos(), hint_, moi);
        return true;
    }

private:
    QString hint_;
    bool show_hint_ = false;
    bool parent_show_hint_ = true;
};

template <class Base>
class TControle : public Base, public TAvecIndice {
public:
    using Base::Base;

    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void SetLeft(int v) { this->move(v, this->y()); }
    void SetTop(int v) { this->move(this->x(), v); }
    void SetWidth(int v) { this->resize(v, this->height()); }
    void SetHeight(int v) { this->resize(this->width(), v); }
    void SetBounds(int l, int t, int w, int h) { this->setGeometry(l, t, w, h); }
    // The control's own flag, whatever its parent shows (components are shown
    // explicitly when created, as they are visible by default).
    bool Visible() const { return !this->isHidden(); }
    bool HintShown() const { return !Hint().isEmpty() && indice_visible(this); }
    void SetVisible(bool b) { this->setVisible(b); }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip)
            return montre_indice(this, e);
        return Base::event(e);
    }
};
