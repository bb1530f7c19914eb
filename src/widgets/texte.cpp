#include "widgets/texte.h"

#include <QFontMetrics>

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
