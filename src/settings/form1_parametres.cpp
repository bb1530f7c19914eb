// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving the seven settings of the parameter file.
#include "app/form1.h"
#include "settings/parametres.h"
#include "stroke/nombre.h"
#include "widgets/chemins.h"
#include "widgets/traduction.h"

namespace {

std::string nom_fichier_parametres()
{
    // rep_programme ends with '/', so the name holds a doubled one, as paths do everywhere here.
    return octets_du_chemin(rep_programme + QStringLiteral("/trazel.prm"));
}

std::string en_utf8(const QString& texte)
{
    return texte.toUtf8().toStdString();
}

// Written as UTF-8; a file whose settings are not UTF-8 throughout comes
// from a single-byte code page, read as Windows-1252. Only the lines read
// decide: the others are written back as they were found, and would turn
// the settings saved as UTF-8 into Windows-1252 at every load.
enum class TCodage { utf8, windows_1252 };

TCodage codage(const std::vector<std::string>& lignes)
{
    for (int n = 1; n <= 7; ++n)
        if (!est_utf8(parametre_defaut(lignes, n, std::string())))
            return TCodage::windows_1252;
    return TCodage::utf8;
}

std::string utf8(const std::string& octets, TCodage c)
{
    return c == TCodage::utf8 ? octets : windows_1252_vers_utf8(octets);
}

} // namespace

void TForm1::charge_parametres()
{
    const std::vector<std::string> lignes = lire_parametres(nom_fichier_parametres());
    // Defaults are texts already; only the file's bytes are decoded (the
    // conversion error quotes the line as the user wrote it).
    const TCodage c = codage(lignes);
    auto ligne = [&](int n, const std::string& defaut) {
        const std::string octets = parametre_defaut(lignes, n, std::string());
        return octets.empty() ? defaut : utf8(octets, c);
    };
    auto texte_ligne = [&](int n, const QString& defaut) {
        const std::string t = ligne(n, std::string());
        return t.empty() ? defaut : QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    };

    // A line that is not a whole number stops here with the conversion's error;
    // the lines before it stay applied.
    Edit3->SetText(texte_ligne(1, QStringLiteral("10")));
    RadioGroup_type_trace->SetItemIndex(StrToInt(ligne(2, "0")));
    RadioGroup_symetrie->SetItemIndex(StrToInt(ligne(3, "0")));
    CheckBox_panel_disparait_auto->SetChecked(texte_vers_bool(ligne(4, "0")));
    Panel1->SetColor(static_cast<TColor>(StrToInt(ligne(5, "4227327"))));
    Label_rep->SetCaption(texte_ligne(6, rep_programme));
    Edit_nom_generique->SetText(texte_ligne(7, QStringLiteral("image.bmp")));
}

void TForm1::sauve_parametres()
{
    // One replacement of the file for the seven lines; its own write failures
    // are not reported: quitting goes on.
    ecrire_parametres({{1, en_utf8(Edit3->Text())},
                       {2, std::to_string(RadioGroup_type_trace->ItemIndex())},
                       {3, std::to_string(RadioGroup_symetrie->ItemIndex())},
                       {4, bool_vers_texte(CheckBox_panel_disparait_auto->Checked())},
                       {5, std::to_string(static_cast<std::int32_t>(Panel1->Color()))},
                       {6, en_utf8(Label_rep->Caption())},
                       {7, en_utf8(Edit_nom_generique->Text())}},
                      nom_fichier_parametres());
}

void TForm1::ecrire_parametre(const QString& valeur, const QString& fichier, int n)
{
    if (::ecrire_parametre(en_utf8(valeur), octets_du_chemin(fichier), n)
        == TEcritureParametre::ligne_hors_limite)
        ShowMessage(traduit(modele_max_parametre()));
}
