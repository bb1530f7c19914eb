// Loading and saving the seven settings of the parameter file.
#include <QFile>
#include <QStringDecoder>

#include "app/form1.h"
#include "settings/parametres.h"
#include "stroke/nombre.h"

namespace {

std::string nom_fichier_parametres()
{
    // rep_programme ends with '/', so the name holds a doubled one, as paths do everywhere here.
    return QFile::encodeName(rep_programme + QStringLiteral("/trazel.prm")).toStdString();
}

std::string octets(const QString& texte)
{
    return texte.toUtf8().toStdString();
}

// Written as UTF-8; a file from a single-byte code page still reads, as Latin-1.
QString texte(const std::string& octets)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString t = utf8(QByteArrayView(octets.data(), static_cast<qsizetype>(octets.size())));
    if (utf8.hasError())
        t = QString::fromLatin1(octets.data(), static_cast<qsizetype>(octets.size()));
    return t;
}

} // namespace

void TForm1::charge_parametres()
{
    const std::vector<std::string> lignes = lire_parametres(nom_fichier_parametres());
    auto ligne = [&](int n, const std::string& defaut) { return parametre_defaut(lignes, n, defaut); };

    // A line that is not a whole number stops here with the conversion's error;
    // the lines before it stay applied.
    Edit3->SetText(texte(ligne(1, "10")));
    RadioGroup_type_trace->SetItemIndex(StrToInt(ligne(2, "0")));
    RadioGroup_symetrie->SetItemIndex(StrToInt(ligne(3, "0")));
    CheckBox_panel_disparait_auto->SetChecked(texte_vers_bool(ligne(4, "0")));
    Panel1->SetColor(static_cast<TColor>(StrToInt(ligne(5, "4227327"))));
    Label_rep->SetCaption(texte(ligne(6, octets(rep_programme))));
    Edit_nom_generique->SetText(texte(ligne(7, "image.bmp")));
}

void TForm1::sauve_parametres()
{
    // One replacement of the file for the seven lines; its own write failures
    // are not reported: quitting goes on.
    ecrire_parametres({{1, octets(Edit3->Text())},
                       {2, std::to_string(RadioGroup_type_trace->ItemIndex())},
                       {3, std::to_string(RadioGroup_symetrie->ItemIndex())},
                       {4, bool_vers_texte(CheckBox_panel_disparait_auto->Checked())},
                       {5, std::to_string(static_cast<std::int32_t>(Panel1->Color()))},
                       {6, octets(Label_rep->Caption())},
                       {7, octets(Edit_nom_generique->Text())}},
                      nom_fichier_parametres());
}
