// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The label and the multi-line memo.
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>

#include "widgets/controle.h"
#include "widgets/vcl.h"

// A caption on its parent's background. Its width follows the caption, as
// an auto-sized label's does.
class TLabel : public TControle<QLabel> {
public:
    explicit TLabel(QWidget* parent);
    QString Caption() const { return this->text(); }
    void SetCaption(const QString& c);
    void SetFontColor(TColor c);
    void SetFontSize(int pixels, TStyleTexte style = TStyleTexte::normal);
    void SetAutoSize(bool b) { auto_size_ = b; ajuste(); }

private:
    void ajuste();
    bool auto_size_ = true;
};

// A multi-line text field.
class TMemo : public TControle<QPlainTextEdit> {
public:
    explicit TMemo(QWidget* parent);
    QStringList Lines() const;
    void SetLines(const QStringList& lignes);
    // The height that shows every line at the memo's width, wrapped lines
    // included, without scrolling.
    int HauteurSansDefilement() const;
};
