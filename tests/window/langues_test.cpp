// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in English and in French: every text the window shows, its
// controls' captions, items and hints, the help, the announcements, the
// boxes, the error box and the dialogs' titles, in the one language chosen,
// with no word of the other left; the help's lines as they are laid out in
// both; and nothing stored that depends on the language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <cstring>
#include <new>

#include "canvas/aleatoire.h"
#include "fenetre.h"
#include "files/bmp.h"
#include "widgets/chemins.h"
#include "widgets/garde.h"
#include "widgets/traduction.h"

namespace {

constexpr TShiftState gauche{.Left = true};

// The words of each language, from the English translation: a word of the
// French texts that no English one has is French only, and the reverse.
struct TMots {
    QSet<QString> francais_seul, anglais_seul;
};

QSet<QString> mots_de(const QString& texte)
{
    QSet<QString> mots;
    static const QRegularExpression mot(QStringLiteral("\\p{L}{2,}"));
    for (const QRegularExpressionMatch& m : mot.globalMatch(texte))
        mots.insert(m.captured().toLower());
    return mots;
}

const TMots& mots()
{
    static const TMots m = [] {
        QFile f(QStringLiteral(TRAZEL_TRADUCTIONS "/trazel_en.ts"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QSet<QString> fr, en;
        QXmlStreamReader xml(&f);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("source"))
                    fr.unite(mots_de(xml.readElementText()));
                else if (xml.name() == QLatin1String("translation"))
                    en.unite(mots_de(xml.readElementText()));
            }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return TMots{fr - en, en - fr};
    }();
    return m;
}

// What a text says, without the paths and names it quotes (the user's data)
// and the system's own messages (the C library's, in its own language).
QString sans_chemins(QString texte)
{
    static const QRegularExpression chemin(QStringLiteral("\\S*/\\S*"));
    for (int e = 1; e < 134; ++e)
        texte.remove(QString::fromLocal8Bit(std::strerror(e)));
    return texte.remove(chemin);
}

// Every text the window's controls show: captions, items, hints, the
// fields' texts but the generic name and the folder (the user's data).
QStringList textes_des_controles(TForm1& f)
{
    QStringList t{f.windowTitle()};
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&f))
            continue;
        if (auto* h = dynamic_cast<TAvecIndice*>(w))
            t << h->Hint();
        t << w->toolTip();
        if (w == f.Edit_nom_generique || w == f.Label_rep)
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            t << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            t << b->text();
        if (auto* p = dynamic_cast<TPanel*>(w))
            t << p->Caption();
        if (auto* g = dynamic_cast<TRadioGroup*>(w))
            t << g->Caption() << g->Items();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                t << c->itemText(i);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            t << e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            t << m->toPlainText().split(QLatin1Char('\n'));
    }
    t.removeAll(QString());
    return t;
}

void touche(FenetreDeTest& f, int cle, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent appui(QEvent::KeyPress, cle, m);
    QCoreApplication::sendEvent(f->windowHandle(), &appui);
    QKeyEvent relache(QEvent::KeyRelease, cle, m);
    QCoreApplication::sendEvent(f->windowHandle(), &relache);
}

void trait(FenetreDeTest& f, int x, int y)
{
    f->FormMouseDown(f->Image1, mbLeft, gauche, x, y);
    f->FormMouseMove(f->Image1, gauche, x + 20, y + 15);
    f->FormMouseUp(f->Image1, mbLeft, {}, x + 20, y + 15);
}

void clique_plus_tard(QWidget* w)
{
    const QPointF p(5, 5);
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

// Every text a run shows that is not its controls': the window goes through
// whatever makes it speak, and each announcement, box, question, error and
// dialog title is kept.
QStringList textes_montres()
{
    QStringList t;
    auto recueille = [&t](FenetreDeTest& f) {
        t << f.messages->messages << f.messages->questions << f.messages->erreurs;
        f.messages->messages.clear();
        f.messages->questions.clear();
        f.messages->erreurs.clear();
    };
    generateur().semer(5);
    FenetreDeTest f(160, 120);
    f.montre();
    const QString dossier = f.dossier.path() + QLatin1Char('/');
    trait(f, 40, 40);
    auto annonce = [&](auto action) {
        action();
        t << f->Image1->TexteAnnonce();
    };

    annonce([&] { f->bascule_constellation(); });
    annonce([&] { f->bascule_constellation(); });
    for (int i = 0; i < 3; ++i)
        annonce([&] { f->change_couleurs_copies(); });
    for (int i = 0; i < 6; ++i) {
        annonce([&] { f->surprise(); });
        f->CheckBox_spirale->SetChecked(i % 2 == 0);
        t << f->texte_surprise();
    }
    annonce([&] { f->annule_surprise(); });
    annonce([&] { f->annule_surprise(); });
    f->Panel3Click(nullptr);
    t << f->Label1->Caption();
    trait(f, 80, 60);  // the centre

    // The colouring's progress, on a grid (symmetry "unique").
    f->RadioGroup_symetrie->SetItemIndex(4);
    f->coloriage_aleatoire();
    t << f->Label_x->Caption() << f->Label_y->Caption();

    f->demande_quitter();
    f->sauvegarde_immediate();
    touche(f, Qt::Key_F7);
    clique_plus_tard(f->Panel_stop);
    touche(f, Qt::Key_F7);
    f->ecrire_parametre(QStringLiteral("x"), dossier + QStringLiteral("trazel.prm"), 21);
    recueille(f);

    // The error box: a field that is no number, files that cannot be read
    // or written, a video that cannot be, and what only the boundary knows.
    f->RadioGroup_type_trace->SetItemIndex(0);
    f->Edit3->SetText(QStringLiteral("1E3"));
    sous_garde([&] { trait(f, 60, 60); });
    f->Edit3->SetText(QStringLiteral("1"));
    QFile faux(dossier + QStringLiteral("faux.bmp"));
    faux.open(QIODevice::WriteOnly);
    faux.write("BM pas une image");
    faux.close();
    f.doubles.ouvrir_image->reponses.push_back(faux.fileName());
    sous_garde([&] { f->Panel5Click(nullptr); });
    t << f.doubles.ouvrir_image->Filter;
    QDir().mkpath(dossier + QStringLiteral("dossier.webm"));
    for (const char* nom : {"absent/image.bmp", "absent/film.webm", "dossier.webm"}) {
        f.doubles.sauver_image->reponses.push_back(dossier + QLatin1String(nom));
        sous_garde([&] { f->Panel7Click(nullptr); });
    }
    t << f.doubles.sauver_image->Title << f.doubles.sauver_image->Filter;
    sous_garde([] { throw std::bad_alloc(); });
    sous_garde([] { throw 0; });
    recueille(f);

    // A second run in the same folder has no journal: nothing to replay or
    // film, and a box says why.
    {
        TBordsTest doubles(160, 120, dossier);
        TBoitesMessageTest* messages = doubles.messages;
        TForm1 autre(std::move(doubles.bords));
        autre.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        autre.rejoue_dessin();
        t << autre.Image1->TexteAnnonce();
        autre.video_rapide();
        t << messages->messages;
    }

    // The next run takes the picture back from the journal of a run that
    // was not quit; a journal of another program or version is replaced; a
    // journal that cannot be opened is done without; a folder that cannot
    // be made is said.
    f.fenetre.reset();
    auto relance = [&](const QString& ici) {
        TBordsTest doubles(160, 120, ici);
        TBoitesMessageTest* messages = doubles.messages;
        TForm1 suivante(std::move(doubles.bords));
        suivante.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        t << suivante.Image1->TexteAnnonce();
        suivante.sauvegarde_immediate();
        suivante.video_rapide();
        t << messages->messages;
    };
    relance(dossier);
    for (const char* cas : {"etranger", "autre_version", "dossier", "sans_svg"}) {
        const QString ici = dossier + QLatin1String(cas) + QLatin1Char('/');
        QDir().mkpath(ici);
        QFile j(ici + QStringLiteral("trazel.jnl"));
        if (QLatin1String(cas) == QLatin1String("dossier")) {
            QDir().mkpath(j.fileName());
        } else if (QLatin1String(cas) == QLatin1String("sans_svg")) {
            QFile svg(ici + QStringLiteral("SVG-F12"));
            svg.open(QIODevice::WriteOnly);
        } else {
            j.open(QIODevice::WriteOnly);
            j.write(QLatin1String(cas) == QLatin1String("etranger") ? QByteArray(16, 'x')
                                                                    : QByteArray("TRZJ\x09\0\0\0\x10\0\0\0\x10\0\0\0", 16));
        }
        j.close();
        relance(ici);
    }
    t.removeAll(QString());
    return t;
}

class TextesDansUneLangue : public ::testing::TestWithParam<const char*> {
protected:
    TextesDansUneLangue() : langue(QLatin1String(GetParam())) {}
    bool anglais() const { return QLatin1String(GetParam()) == QLatin1String("en"); }
    // The texts that hold a word of the other language.
    QStringList etrangers(const QStringList& textes) const
    {
        const QSet<QString>& interdits = anglais() ? mots().francais_seul : mots().anglais_seul;
        QStringList e;
        for (const QString& texte : textes) {
            const QSet<QString> m = mots_de(sans_chemins(texte));
            if (m.intersects(interdits))
                e << texte + QStringLiteral("  <- ") + QStringList((m & interdits).values()).join(QLatin1Char(' '));
        }
        return e;
    }
    TLangueDeTest langue;
};

TEST_P(TextesDansUneLangue, LesControlesEtLAideNeMelentPasLesLangues)
{
    FenetreDeTest f;
    f.montre();
    f->Panel12Click(nullptr);
    const QStringList textes = textes_des_controles(*f);
    EXPECT_GT(textes.size(), 100);
    const QStringList e = etrangers(textes);
    EXPECT_TRUE(e.isEmpty()) << e.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->Panel_quit->Caption(), QStringLiteral("Quit"));
    EXPECT_EQ(f->RadioGroup_symetrie->Items().value(0), anglais() ? QStringLiteral("rosette") : QStringLiteral("rosace"));
}

TEST_P(TextesDansUneLangue, AnnoncesBoitesEtDialoguesNeMelentPasLesLangues)
{
    const QStringList textes = textes_montres();
    const QStringList e = etrangers(textes);
    EXPECT_TRUE(e.isEmpty()) << e.join(QLatin1Char('\n')).toStdString();
    // What each kind says, in the language asked for.
    const QStringList attendus =
        anglais() ? QStringList{QStringLiteral("Constellation: shown"), QStringLiteral("Colours of the copies: fade"),
                                QStringLiteral("No surprise to take back"), QStringLiteral("click the centre"),
                                QStringLiteral("Quit?"), QStringLiteral("'1E3' is not a valid integer value."),
                                QStringLiteral("Bitmap image is not valid."), QStringLiteral("Out of memory."),
                                QStringLiteral("Unknown error."), QStringLiteral("Nothing to replay"),
                                QStringLiteral("Video stopped: no file was written."),
                                QStringLiteral("Nothing to film: the picture has no journal."),
                                QStringLiteral("Picture taken back where the drawing had stopped")}
                  : QStringList{QStringLiteral("Constellation : montrée"),
                                QStringLiteral("Couleurs des copies : fondu"),
                                QStringLiteral("Aucune surprise à reprendre"), QStringLiteral("clik au centre"),
                                QStringLiteral("Quitter ?"),
                                QStringLiteral("'1E3' n'est pas une valeur entière correcte."),
                                QStringLiteral("Image bitmap incorrecte."), QStringLiteral("Mémoire insuffisante."),
                                QStringLiteral("Erreur inconnue."), QStringLiteral("Rien à rejouer"),
                                QStringLiteral("Vidéo arrêtée : aucun fichier n'a été écrit."),
                                QStringLiteral("Rien à filmer : l'image n'a pas de journal."),
                                QStringLiteral("Image reprise là où le dessin s'était arrêté")};
    for (const QString& a : attendus)
        EXPECT_TRUE(textes.contains(a)) << a.toStdString() << " not among:\n"
                                        << textes.join(QLatin1Char('\n')).toStdString();
    // The file errors of the pure code carry their key through the boundary.
    const QString creation = anglais() ? QStringLiteral("Cannot create file \"") : QStringLiteral("Impossible de créer le fichier \"");
    EXPECT_EQ(std::count_if(textes.begin(), textes.end(), [&](const QString& s) { return s.startsWith(creation); }), 2);
    // The colouring's progress, as each language writes a percentage.
    const QRegularExpression pourcentage(anglais() ? QStringLiteral("^\\d+%$") : QStringLiteral("^\\d+ %$"));
    EXPECT_GE(textes.filter(pourcentage).size(), 2) << textes.join(QLatin1Char('\n')).toStdString();
}

// Qt's own dialogs and buttons speak the program's language.
TEST_P(TextesDansUneLangue, LesDialoguesDeQtSuiventLaLangue)
{
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              anglais() ? QStringLiteral("Cancel") : QStringLiteral("Annuler"));
    EXPECT_EQ(langue_installee(), QLatin1String(GetParam()));
}

// The help's lines each hold on one line of the panel, so that its columns
// stay aligned, and at 1920 x 1080 every one shows without scrolling, the
// function keys' at the end included.
TEST_P(TextesDansUneLangue, AideSansLigneCoupeeNiDefilement)
{
    FenetreDeTest f(1920, 1080);
    f.montre();
    f->Panel12Click(nullptr);
    QCoreApplication::processEvents();
    TMemo* memo = f->Memo1;
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    int fonctions = 0;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        SCOPED_TRACE(b.text().toStdString());
        ASSERT_TRUE(b.layout());
        EXPECT_LE(b.layout()->lineCount(), 1);
        if (b.text().startsWith(QLatin1Char('F')) && b.text().size() > 2 && b.text()[1].isDigit()) {
            ++fonctions;
            QTextCursor c(b);
            c.movePosition(QTextCursor::EndOfBlock);
            EXPECT_LE(memo->cursorRect(c).bottom(), memo->viewport()->height());
        }
    }
    EXPECT_EQ(fonctions, 7) << "F8, F12 and F3 to F7";
    EXPECT_LE(f->Panel8->y() + f->Panel8->height(), top_menu);
}

// What is stored does not follow the language: the settings, the history,
// the quick saves' names, the generic name.
TEST_P(TextesDansUneLangue, RienDeStockeNeChangeAvecLaLangue)
{
    FenetreDeTest f(160, 120);
    f.montre();
    EXPECT_EQ(f->Edit_nom_generique->Text(), QStringLiteral("image.bmp"));
    trait(f, 30, 30);
    f->sauvegarde_immediate();
    f->sauve_parametres();
    QFile prm(rep_programme + QStringLiteral("/trazel.prm"));
    ASSERT_TRUE(prm.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = prm.readAll().split('\n');
    ASSERT_GE(lignes.size(), 7);
    EXPECT_EQ(lignes[0], QByteArray("10\r"));
    EXPECT_EQ(lignes[1], QByteArray("0\r"));
    EXPECT_EQ(lignes[2], QByteArray("0\r"));
    EXPECT_EQ(lignes[3], QByteArray("false\r"));
    EXPECT_EQ(lignes[6], QByteArray("image.bmp\r"));
    EXPECT_TRUE(QFile::exists(rep_programme + QStringLiteral("/SVG-F12/image.bmp(1).bmp")));
    EXPECT_TRUE(QFile::exists(rep_programme + QStringLiteral("~100.bmp")));
    EXPECT_TRUE(QFile::exists(rep_programme + QStringLiteral("trazel.jnl")));
}

INSTANTIATE_TEST_SUITE_P(Langues, TextesDansUneLangue, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "Anglais" : "Francais"; });

}  // namespace
