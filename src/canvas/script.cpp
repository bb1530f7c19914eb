// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/script.h"

#include "canvas/canvas.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

// The largest picture a script may ask for, so that a typo cannot exhaust memory.
constexpr long long pixels_max = 1ll << 26;

struct TLecteur {
    int ligne;
    std::vector<std::string> mots;

    [[noreturn]] void erreur(const std::string& m) const { throw TErreurScript(ligne, m); }

    void attend(std::size_t n) const
    {
        if (mots.size() != n + 1)
            erreur("'" + mots[0] + "' takes " + std::to_string(n) + " argument(s)");
    }
    std::int32_t entier(std::size_t i) const
    {
        const std::string& s = mots[i];
        std::int32_t v = 0;
        const char* debut = s.data() + (s.size() > 1 && s[0] == '+' ? 1 : 0);
        auto [fin, ec] = std::from_chars(debut, s.data() + s.size(), v);
        if (ec != std::errc() || fin != s.data() + s.size())
            erreur("not a 32-bit integer: '" + s + "'");
        return v;
    }
    TColor couleur(std::size_t i) const
    {
        const std::string& s = mots[i];
        unsigned v = 0;
        auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
        if (s.size() != 6 || ec != std::errc() || fin != s.data() + s.size())
            erreur("not a colour RRGGBB: '" + s + "'");
        return RGB(static_cast<int>(v >> 16), static_cast<int>(v >> 8), static_cast<int>(v));
    }
};

bool mode_de_nom(const std::string& nom, TPenMode& mode)
{
    static const char* const noms[16] = {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                                         "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen",
                                         "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"};
    for (int i = 0; i < 16; ++i)
        if (nom == noms[i]) {
            mode = static_cast<TPenMode>(i);
            return true;
        }
    return false;
}

std::string lecture(TColor c)
{
    if (c == clNone)
        return "none";
    char texte[8];
    std::snprintf(texte, sizeof texte, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return texte;
}

}  // namespace

TResultatScript execute_script(std::istream& entree)
{
    TResultatScript res;
    TCanvas canvas(res.image);
    bool taille_vue = false;
    std::string texte;
    TLecteur l{0, {}};
    while (std::getline(entree, texte)) {
        ++l.ligne;
        texte = texte.substr(0, texte.find('#'));
        std::istringstream mots(texte);
        l.mots.clear();
        for (std::string m; mots >> m;)
            l.mots.push_back(m);
        if (l.mots.empty())
            continue;
        const std::string& cmd = l.mots[0];
        if (cmd == "size") {
            l.attend(2);
            const std::int32_t w = l.entier(1), h = l.entier(2);
            if (taille_vue)
                l.erreur("'size' comes once, first");
            if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > pixels_max)
                l.erreur("unsupported size");
            res.image.SetSize(w, h);
            taille_vue = true;
            continue;
        }
        if (!taille_vue)
            l.erreur("'size' must come first");
        if (cmd == "clear") {
            l.attend(1);
            const TBrush garde = canvas.Brush;
            canvas.Brush = TBrush{l.couleur(1), bsSolid};
            canvas.FillRect({0, 0, res.image.Width(), res.image.Height()});
            canvas.Brush = garde;
        } else if (cmd == "pen") {
            // A fourth word "clear" makes a pen that draws nothing.
            if (l.mots.size() != 5 || l.mots[4] != "clear")
                l.attend(3);
            TPenMode mode;
            if (!mode_de_nom(l.mots[2], mode))
                l.erreur("unknown pen mode '" + l.mots[2] + "'");
            canvas.Pen.Width = l.entier(1);
            canvas.Pen.Mode = mode;
            canvas.Pen.Color = l.couleur(3);
            canvas.Pen.Style = l.mots.size() == 5 ? psClear : psSolid;
        } else if (cmd == "brush") {
            if (l.mots.size() == 2 && l.mots[1] == "clear") {
                canvas.Brush.Style = bsClear;
            } else if (l.mots.size() == 3 && l.mots[1] == "solid") {
                canvas.Brush.Color = l.couleur(2);
                canvas.Brush.Style = bsSolid;
            } else {
                l.erreur("expected 'brush solid RRGGBB' or 'brush clear'");
            }
        } else if (cmd == "moveto" || cmd == "lineto") {
            l.attend(2);
            if (cmd == "moveto")
                canvas.MoveTo(l.entier(1), l.entier(2));
            else
                canvas.LineTo(l.entier(1), l.entier(2));
        } else if (cmd == "ellipse") {
            l.attend(4);
            canvas.Ellipse(l.entier(1), l.entier(2), l.entier(3), l.entier(4));
        } else if (cmd == "fillrect") {
            l.attend(4);
            canvas.FillRect({l.entier(1), l.entier(2), l.entier(3), l.entier(4)});
        } else if (cmd == "floodfill") {
            l.attend(4);
            const TColor c = l.mots[3] == "invalid" ? clNone : l.couleur(3);
            if (l.mots[4] != "surface" && l.mots[4] != "border")
                l.erreur("expected 'surface' or 'border'");
            canvas.FloodFill(l.entier(1), l.entier(2), c, l.mots[4] == "surface" ? fsSurface : fsBorder);
        } else if (cmd == "pixel") {
            l.attend(2);
            res.lectures.push_back(lecture(canvas.Pixel(l.entier(1), l.entier(2))));
        } else {
            l.erreur("unknown command '" + cmd + "'");
        }
    }
    if (!taille_vue)
        throw TErreurScript(l.ligne, "no 'size' command");
    return res;
}
