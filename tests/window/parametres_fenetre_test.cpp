// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter file as the window reads it at start-up and writes it on quitting.
#include <QFile>

#include <optional>

#include <gtest/gtest.h>

#include "fenetre.h"

namespace {

QString chemin_parametres(FenetreDeTest& f)
{
    return f.dossier.path() + QStringLiteral("/trazel.prm");
}

void ecrit_parametres(FenetreDeTest& f, const QByteArray& octets)
{
    QFile fichier(chemin_parametres(f));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(octets);
}

QByteArray lit_parametres(FenetreDeTest& f)
{
    QFile fichier(chemin_parametres(f));
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

QByteArray vingt_lignes(QList<QByteArray> lignes)
{
    lignes.resize(20);
    return lignes.join("\r\n") + "\r\n";
}

// What start-up leaves in the seven settings, and the boxes it showed.
struct Reglages {
    QString epaisseur;
    int type_trace;
    int symetrie;
    bool disparait_auto;
    TColor couleur_menu;
    QString repertoire;  // "" stands for the program's directory
    QString nom_generique;
    QStringList erreurs;
};

Reglages reglages_au_demarrage(const QByteArray* fichier)
{
    FenetreDeTest f;
    if (fichier)
        ecrit_parametres(f, *fichier);
    f.montre();
    const QString rep = f->Label_rep->Caption();
    return {f->Edit3->Text(),
            f->RadioGroup_type_trace->ItemIndex(),
            f->RadioGroup_symetrie->ItemIndex(),
            f->CheckBox_panel_disparait_auto->Checked(),
            f->Panel1->Color(),
            rep == rep_programme ? QString() : rep,
            f->Edit_nom_generique->Text(),
            f.messages->erreurs + f.messages->messages};
}

TEST(FichierParametres, ReglagesAuDemarrage)
{
    struct Cas {
        const char* nom;
        std::optional<QByteArray> fichier;
        Reglages attendus;
    };
    const QByteArray complet = vingt_lignes({"7", "3", "2", "true", "255", "/home/moi/images/", "fleur.bmp"});
    const Cas cas[] = {
        {"sans fichier", std::nullopt, {"10", 0, 0, false, 4227327, "", "image.bmp", {}}},
        {"fichier vide", QByteArray(), {"10", 0, 0, false, 4227327, "", "image.bmp", {}}},
        {"une seule ligne", QByteArray("25\r\n"), {"25", 0, 0, false, 4227327, "", "image.bmp", {}}},
        {"fichier complet", complet, {"7", 3, 2, true, 255, "/home/moi/images/", "fleur.bmp", {}}},
        {"lignes vides", QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n"),
         {"10", 0, 0, false, 4227327, "", "image.bmp", {}}},
        // Lines before the bad number are applied, the later ones keep what start-up gave them.
        {"nombre incorrect en ligne 3", vingt_lignes({"12", "2", "abc", "true", "255", "/x/", "nom.bmp"}),
         {"12", 2, 0, false, 4227327, "", "artiste", {"'abc' n'est pas une valeur entière correcte."}}},
        {"True avec majuscule", vingt_lignes({"", "", "", "True"}),
         {"10", 0, 0, false, 4227327, "", "image.bmp", {}}},
        {"type de trace 9", vingt_lignes({"", "9"}), {"10", 5, 0, false, 4227327, "", "image.bmp", {}}},
        {"type de trace -5", vingt_lignes({"", "-5"}), {"10", -1, 0, false, 4227327, "", "image.bmp", {}}},
        {"couleur negative", vingt_lignes({"", "", "", "", "-1"}),
         {"10", 0, 0, false, 0xFFFFFFFF, "", "image.bmp", {}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Reglages r = reglages_au_demarrage(c.fichier ? &*c.fichier : nullptr);
        EXPECT_EQ(r.epaisseur, c.attendus.epaisseur);
        EXPECT_EQ(r.type_trace, c.attendus.type_trace);
        EXPECT_EQ(r.symetrie, c.attendus.symetrie);
        EXPECT_EQ(r.disparait_auto, c.attendus.disparait_auto);
        EXPECT_EQ(r.couleur_menu, c.attendus.couleur_menu);
        EXPECT_EQ(r.repertoire, c.attendus.repertoire);
        EXPECT_EQ(r.nom_generique, c.attendus.nom_generique);
        EXPECT_EQ(r.erreurs, c.attendus.erreurs) << "boxes shown at start-up";
    }
}

TEST(FichierParametres, DemarrageSansFichierNeLeCreePas)
{
    FenetreDeTest f;
    f.montre();
    EXPECT_EQ(f->Label_rep->Caption(), f.dossier.path() + QLatin1Char('/'));
    EXPECT_EQ(f->RadioGroup_peindre_dessiner->ItemIndex(), 0);
    EXPECT_FALSE(QFile::exists(chemin_parametres(f)));
}

TEST(FichierParametres, CaseAutoCocheeLaissePanneauVisible)
{
    FenetreDeTest f;
    ecrit_parametres(f, vingt_lignes({"", "", "", "true"}));
    f.montre();
    EXPECT_TRUE(f->CheckBox_panel_disparait_auto->Checked());
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_FALSE(f->masquage_arme);
}

TEST(FichierParametres, SauvegardeDesSeptReglages)
{
    FenetreDeTest f;
    QList<QByteArray> anciennes;
    for (int i = 1; i <= 22; ++i)
        anciennes << "ancienne " + QByteArray::number(i);
    ecrit_parametres(f, anciennes.join("\r\n") + "\r\n");
    f.montre();

    f->Edit3->SetText(QStringLiteral("42"));
    f->RadioGroup_type_trace->SetItemIndex(4);
    f->RadioGroup_symetrie->SetItemIndex(-1);
    f->CheckBox_panel_disparait_auto->SetChecked(true);
    f->Panel1->SetColor(RGB(1, 2, 3));
    f->Label_rep->SetCaption(QStringLiteral("/données/été/"));
    f->Edit_nom_generique->SetText(QStringLiteral("rosace é.bmp"));
    f->sauve_parametres();

    QList<QByteArray> attendues = {"42", "4", "-1", "true", QByteArray::number(0x030201),
                                   QStringLiteral("/données/été/").toUtf8(),
                                   QStringLiteral("rosace é.bmp").toUtf8()};
    attendues += anciennes.mid(7, 13);
    EXPECT_EQ(lit_parametres(f), vingt_lignes(attendues)) << "lines 8 to 20 kept, later ones dropped";
    EXPECT_TRUE(f.messages->messages.isEmpty());

    // Reading it back, as the next activation does, gives the same settings.
    f->Edit3->SetText(QStringLiteral("1"));
    f->Label_rep->SetCaption(QString());
    f->Edit_nom_generique->SetText(QString());
    f->CheckBox_panel_disparait_auto->SetChecked(false);
    f->charge_parametres();
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("42"));
    EXPECT_EQ(f->RadioGroup_type_trace->ItemIndex(), 4);
    EXPECT_EQ(f->RadioGroup_symetrie->ItemIndex(), -1);
    EXPECT_TRUE(f->CheckBox_panel_disparait_auto->Checked());
    EXPECT_EQ(f->Panel1->Color(), RGB(1, 2, 3));
    EXPECT_EQ(f->Label_rep->Caption(), QStringLiteral("/données/été/"));
    EXPECT_EQ(f->Edit_nom_generique->Text(), QStringLiteral("rosace é.bmp"));
}

TEST(FichierParametres, SauvegardeSansFichierNiDossier)
{
    FenetreDeTest f;
    f.montre();
    f->sauve_parametres();
    EXPECT_EQ(lit_parametres(f), vingt_lignes({"10", "0", "0", "false", "4227327",
                                               (f.dossier.path() + QLatin1Char('/')).toUtf8(), "image.bmp"}));

    // A directory that is gone: nothing is written and nothing is reported.
    ASSERT_TRUE(f.dossier.remove());
    f->sauve_parametres();
    EXPECT_FALSE(QFile::exists(chemin_parametres(f)));
    EXPECT_TRUE(f.messages->messages.isEmpty());
    EXPECT_TRUE(f.messages->erreurs.isEmpty());
}

TEST(FichierParametres, LigneEnCodageMonoOctet)
{
    FenetreDeTest f;
    ecrit_parametres(f, vingt_lignes({"", "", "", "", "", "", "\xE9t\xE9.bmp"}));
    f.montre();
    EXPECT_EQ(f->Edit_nom_generique->Text(), QStringLiteral("été.bmp"));
}

// The file is read once, at start-up: when one of the program's boxes
// closes, the window takes the keyboard focus back and keeps the seven
// settings as the user left them.
TEST(FichierParametres, ReglagesGardesApresChaqueBoiteDuProgramme)
{
    enum class TBoite { message, quitter_non };
    for (TBoite boite : {TBoite::message, TBoite::quitter_non}) {
        SCOPED_TRACE(static_cast<int>(boite));
        FenetreDeTest f;
        ecrit_parametres(f, vingt_lignes({"33", "1", "4", "false", "255", "/fichier/", "fichier.bmp"}));
        f.montre();
        ASSERT_EQ(f->Edit3->Text(), QStringLiteral("33"));
        f->Edit3->SetText(QStringLiteral("2"));
        f->RadioGroup_type_trace->SetItemIndex(3);
        f->RadioGroup_symetrie->SetItemIndex(2);
        f->CheckBox_panel_disparait_auto->SetChecked(true);
        f->Panel1->SetColor(0x123456);
        f->Label_rep->SetCaption(QStringLiteral("/ailleurs/"));
        f->Edit_nom_generique->SetText(QStringLiteral("paysage.bmp"));
        f->Edit1->setFocus();

        if (boite == TBoite::message)
            f->ShowMessage(QStringLiteral("message"));
        else
            EXPECT_FALSE(f->MessageDlgConfirmation(QStringLiteral("Quitter ?")));

        EXPECT_EQ(f->Edit3->Text(), QStringLiteral("2"));
        EXPECT_EQ(f->RadioGroup_type_trace->ItemIndex(), 3);
        EXPECT_EQ(f->RadioGroup_symetrie->ItemIndex(), 2);
        EXPECT_TRUE(f->CheckBox_panel_disparait_auto->Checked());
        EXPECT_EQ(f->Panel1->Color(), TColor(0x123456));
        EXPECT_EQ(f->Label_rep->Caption(), QStringLiteral("/ailleurs/"));
        EXPECT_EQ(f->Edit_nom_generique->Text(), QStringLiteral("paysage.bmp"));
        EXPECT_EQ(f->focusWidget(), f->Edit2);
    }
}

// A bad number in the file is reported at start-up, once: the boxes shown
// later report nothing more, and the handler that showed one runs on.
TEST(FichierParametres, ErreurDuFichierSignaleeAuDemarrageSeulement)
{
    FenetreDeTest f;
    ecrit_parametres(f, vingt_lignes({"12", "2", "abc"}));
    f.montre();
    ASSERT_EQ(f.messages->erreurs.size(), 1);
    EXPECT_EQ(f->focusWidget(), f->Edit2);

    bool suite_faite = false;
    f->Panel7->OnClick = [&](TObject*) {
        f->ShowMessage(QStringLiteral("message"));
        suite_faite = true;
    };
    f->Edit3->SetText(QStringLiteral("3"));
    QTest::mouseClick(f->Panel7, Qt::LeftButton);
    EXPECT_TRUE(suite_faite);
    EXPECT_EQ(f->Edit3->Text(), QStringLiteral("3"));

    f.messages->reponses = {false};
    EXPECT_FALSE(f->MessageDlgConfirmation(QStringLiteral("Quitter ?")));
    EXPECT_EQ(f.messages->erreurs.size(), 1);
}

TEST(CouleursPersoFenetre, PremiereCouleurEstCelleDuPanneauALaCreation)
{
    FenetreDeTest f;
    // The file's panel colour comes after the custom colours were filled.
    ecrit_parametres(f, vingt_lignes({"", "", "", "", "255"}));
    f.montre();
    const QStringList& entrees = f->ColorDialog1->CustomColors;
    ASSERT_EQ(entrees.size(), 16);
    EXPECT_EQ(entrees.first(), QStringLiteral("ColorA=4080FF"));
    EXPECT_EQ(entrees.at(8), QStringLiteral("ColorI=4080FF"));
    EXPECT_EQ(entrees.last(), QStringLiteral("ColorP=B0D8F5"));
    EXPECT_EQ(f->Panel1->Color(), TColor(255));
    EXPECT_TRUE(f->ColorDialog2->CustomColors.isEmpty());
}

} // namespace
