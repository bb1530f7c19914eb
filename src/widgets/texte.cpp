// SPDX-License-Identifier: GPL-3.0-or-later
// TLabel's automatic size and the height TMemo needs for its whole text.
#include "widgets/texte.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

TLabel::TLabel(QWidget* parent) : TControle<QLabel>(parent)
{
    setFont(police(11));
    setAttribute(Qt::WA_NoMousePropagation);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    show();
}

void TLabel::SetCaption(const QString& c)
{
    setText(c);
    ajuste();
}

void TLabel::SetFontColor(TColor c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, couleur_qt(c));
    setPalette(pal);
}

void TLabel::SetFontSize(int pixels, TStyleTexte style)
{
    setFont(police(pixels, style));
    ajuste();
}

void TLabel::ajuste()
{
    if (!auto_size_)
        return;
    const QFontMetrics m(font());
    resize(m.horizontalAdvance(text()), m.height());
}

TMemo::TMemo(QWidget* parent) : TControle<QPlainTextEdit>(parent)
{
    setFont(police(11));
    setAttribute(Qt::WA_NoMousePropagation);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    show();
}

QStringList TMemo::Lines() const { return toPlainText().split(QLatin1Char('\n')); }

void TMemo::SetLines(const QStringList& lignes) { setPlainText(lignes.join(QLatin1Char('\n'))); }

// Laid out line by line as the memo lays out its text: the document's margin
// around it, each wrapped line its leading included, and the one pixel the
// memo keeps below its last line.
int TMemo::HauteurSansDefilement() const
{
    const QTextDocument* d = document();
    const qreal marge = d->documentMargin();
    const qreal largeur = width() - 2 * frameWidth() - 2 * marge;
    qreal h = 0;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        QTextLayout disposition(b.text(), font());
        disposition.setTextOption(d->defaultTextOption());
        disposition.beginLayout();
        for (QTextLine ligne = disposition.createLine(); ligne.isValid(); ligne = disposition.createLine()) {
            ligne.setLeadingIncluded(true);
            ligne.setLineWidth(largeur);
            h += ligne.height();
        }
        disposition.endLayout();
    }
    return static_cast<int>(std::ceil(h + 2 * marge)) + 1 + 2 * frameWidth();
}
