// SPDX-License-Identifier: GPL-3.0-or-later
// A journal as canvas script text: a witness on the replay's canvas writes
// each drawing call, and each key frame becomes runs of fillrect.
#include "journal/script_journal.h"

#include <cstdio>
#include <optional>
#include <string>

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "journal/fichier_journal.h"
#include "journal/rejeu.h"

namespace {

std::string rvb(TColor c)
{
    char t[8];
    std::snprintf(t, sizeof t, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return t;
}

const char* nom_mode(TPenMode m)
{
    static const char* const noms[16] = {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                                         "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen",
                                         "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"};
    return noms[m & 15];
}

// Writes each call the replay makes; the pen, the brush and the pen's
// position only where they change.
class TEcritScript : public TTemoinCanvas {
public:
    explicit TEcritScript(std::ostream& o) : o_(o) {}

    void ligne(const TCanvas& c, TPoint vers) override
    {
        crayon(c);
        if (!position_ || !(*position_ == c.PenPos()))
            o_ << "moveto " << c.PenPos().x << ' ' << c.PenPos().y << '\n';
        o_ << "lineto " << vers.x << ' ' << vers.y << '\n';
        position_ = vers;
    }
    void ellipse(const TCanvas& c, const TRect& b) override
    {
        crayon(c);
        brosse(c.Brush);
        o_ << "ellipse " << b.Left << ' ' << b.Top << ' ' << b.Right << ' ' << b.Bottom << '\n';
    }
    void rectangle(const TCanvas& c, const TRect& r) override
    {
        brosse(c.Brush);
        o_ << "fillrect " << r.Left << ' ' << r.Top << ' ' << r.Right << ' ' << r.Bottom << '\n';
    }
    void remplissage(const TCanvas& c, TPoint p, TColor couleur, TFillStyle style) override
    {
        crayon(c);
        brosse(c.Brush);
        o_ << "floodfill " << p.x << ' ' << p.y << ' ' << rvb(couleur) << (style == fsSurface ? " surface\n" : " border\n");
    }
    // The replay never sets single pixels or draws pictures: whole pictures
    // come as key frames, written by image_entiere.
    void pixel(const TCanvas&, TPoint, TColor) override {}
    void image(const TCanvas&, TPoint, const TBitmap&) override {}

    void image_entiere(const TBitmap& b)
    {
        for (std::int32_t y = 0; y < b.Height(); ++y) {
            const std::uint32_t* l = b.ScanLine(y);
            for (std::int32_t x = 0; x < b.Width();) {
                std::int32_t fin = x + 1;
                while (fin < b.Width() && ((l[fin] ^ l[x]) & 0xFFFFFFu) == 0)
                    ++fin;
                brosse({couleur_de_pixel(l[x] & 0xFFFFFFu), bsSolid});
                o_ << "fillrect " << x << ' ' << y << ' ' << fin << ' ' << y + 1 << '\n';
                x = fin;
            }
        }
    }

private:
    void crayon(const TCanvas& c)
    {
        const TPen& p = c.Pen;
        if (crayon_ && crayon_->Width == p.Width && crayon_->Mode == p.Mode && crayon_->Color == p.Color
            && (crayon_->Style == psClear) == (p.Style == psClear))
            return;
        o_ << "pen " << p.Width << ' ' << nom_mode(p.Mode) << ' ' << rvb(p.Color) << (p.Style == psClear ? " clear\n" : "\n");
        crayon_ = p;
    }
    void brosse(const TBrush& b)
    {
        if (brosse_ && brosse_->Style == b.Style && (b.Style == bsClear || brosse_->Color == b.Color))
            return;
        if (b.Style == bsClear)
            o_ << "brush clear\n";
        else
            o_ << "brush solid " << rvb(b.Color) << '\n';
        brosse_ = b;
    }

    std::ostream& o_;
    std::optional<TPen> crayon_;
    std::optional<TBrush> brosse_;
    std::optional<TPoint> position_;
};

}  // namespace

bool journal_en_script(std::string_view octets, std::ostream& sortie)
{
    const TJournalLu j = indexe_journal(octets);
    if (j.etat != TEtatJournal::lu || j.blocs.empty() || j.blocs.front().genre != TGenreBloc::image)
        return false;
    TBitmap image;
    TCanvas canvas(image);
    TEcritScript ecrit(sortie);
    canvas.Temoin = &ecrit;
    const TTablesQuart tables;
    sortie << "# A Trazel journal, " << j.blocs.size() << " blocks\n";
    sortie << "size " << j.entete.largeur << ' ' << j.entete.hauteur << '\n';
    for (const TBloc& b : j.blocs) {
        if (b.genre == TGenreBloc::image) {
            if (!lit_image(octets, b, j.entete, image))
                break;
            sortie << "# whole picture at " << b.temps_ms << " ms\n";
            ecrit.image_entiere(image);
            continue;
        }
        std::vector<TEnregistrement> e;
        const bool lu = lit_enregistrements(octets, b, e);
        for (const TEnregistrement& r : e)
            rejoue(canvas, r, tables);
        if (!lu)
            break;
    }
    return true;
}
