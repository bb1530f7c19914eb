// SPDX-License-Identifier: GPL-3.0-or-later
// The records' bytes: little-endian fields in a fixed order, and a reader
// that refuses any value no drawing could have had.
#include "journal/enregistrement.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Kinds of record, as stored: never renumbered.
enum : std::uint8_t { kReplication = 1, kPoint = 2, kArc = 3 };

// The longest shadow width text kept. A field holds at most 32,767
// characters (Qt's limit), so a text of the window's always fits whole; a
// longer one could only come from a hostile journal, and is refused.
constexpr std::size_t texte_max = 0xFFFF;

class TEcrit {
public:
    explicit TEcrit(std::string& o) : o_(o) {}
    void u8(std::uint8_t v) { o_.push_back(static_cast<char>(v)); }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void u64(std::uint64_t v)
    {
        u32(static_cast<std::uint32_t>(v));
        u32(static_cast<std::uint32_t>(v >> 32));
    }
    void f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }
    void b(bool v) { u8(v ? 1 : 0); }
    void point(TPoint p)
    {
        i32(p.x);
        i32(p.y);
    }
    void texte(std::string_view t)
    {
        t = t.substr(0, texte_max);
        u32(static_cast<std::uint32_t>(t.size()));
        o_.append(t);
    }
    void etat(const TEtatCanvas& e)
    {
        u32(e.crayon.Color);
        i32(e.crayon.Width);
        u8(e.crayon.Mode);
        u8(e.crayon.Style);
        u32(e.brosse.Color);
        u8(e.brosse.Style);
    }

private:
    std::string& o_;
};

// Reads within the bytes; any read past them, or a value no drawing could
// have had, leaves the reader failed for good.
class TLit {
public:
    explicit TLit(std::string_view o) : o_(o) {}
    bool ok() const { return ok_; }
    bool fini() const { return pos_ == o_.size(); }
    void echec() { ok_ = false; }
    std::uint8_t u8()
    {
        if (!ok_ || pos_ >= o_.size()) {
            ok_ = false;
            return 0;
        }
        return static_cast<std::uint8_t>(o_[pos_++]);
    }
    std::uint32_t u32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t{u8()} << (8 * i);
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64()
    {
        const std::uint64_t bas = u32();
        return bas | (std::uint64_t{u32()} << 32);
    }
    double f64() { return std::bit_cast<double>(u64()); }
    bool b()
    {
        const std::uint8_t v = u8();
        if (v > 1)
            ok_ = false;
        return v == 1;
    }
    TPoint point()
    {
        TPoint p;
        p.x = i32();
        p.y = i32();
        return p;
    }
    TPenMode mode()
    {
        const std::uint8_t v = u8();
        if (v > pmNotXor)
            ok_ = false;
        return static_cast<TPenMode>(v);
    }
    TColor couleur()
    {
        const std::uint32_t v = u32();
        if (v > 0xFFFFFF)
            ok_ = false;
        return v;
    }
    std::string texte()
    {
        const std::uint32_t n = u32();
        if (!ok_ || n > texte_max || n > o_.size() - pos_) {
            ok_ = false;
            return {};
        }
        std::string t(o_.substr(pos_, n));
        pos_ += n;
        return t;
    }
    TEtatCanvas etat()
    {
        TEtatCanvas e;
        e.crayon.Color = couleur();
        e.crayon.Width = i32();
        e.crayon.Mode = mode();
        const std::uint8_t style = u8();
        if (style > psInsideFrame)
            ok_ = false;
        e.crayon.Style = static_cast<TPenStyle>(style);
        e.brosse.Color = couleur();
        const std::uint8_t brosse = u8();
        if (brosse > bsClear)
            ok_ = false;
        e.brosse.Style = static_cast<TBrushStyle>(brosse);
        return e;
    }

private:
    std::string_view o_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

void code_replication(TEcrit& w, const TEnrReplication& e)
{
    const TReplication& r = e.replication;
    w.etat(e.etat);
    w.u32(e.graine);
    w.point(r.p1);
    w.point(r.p2);
    w.u8(r.mode);
    w.u32(r.couleur);
    w.i32(r.largeur);
    w.b(r.epaisseur_aleatoire);
    const TReglagesSymetrie& s = r.symetrie;
    w.i32(s.symetrie);
    w.b(s.losanges);
    w.i32(s.centre_x);
    w.i32(s.centre_y);
    w.i32(s.petales);
    w.i32(s.tours);
    w.f64(s.facteur);
    const TReglagesCopie& c = r.copie;
    w.i32(c.peindre);
    w.b(c.crayon);
    w.b(c.epaisseur_aleatoire);
    w.b(c.ombre_1);
    w.b(c.ombre_2);
    w.u32(c.separateur_decimal);
    w.u32(c.coul_crayon);
    w.u32(c.coul_peinture);
    w.i32(c.nb_clones);
    w.i32(c.largeur_ecran);
    w.texte(r.largeur_ombre);
    w.u8(r.couleurs);
}

TEnrReplication decode_replication(TLit& l)
{
    TEnrReplication e;
    TReplication& r = e.replication;
    e.etat = l.etat();
    e.graine = l.u32();
    r.p1 = l.point();
    r.p2 = l.point();
    r.mode = l.mode();
    r.couleur = l.couleur();
    r.largeur = l.i32();
    r.epaisseur_aleatoire = l.b();
    TReglagesSymetrie& s = r.symetrie;
    s.symetrie = l.i32();
    s.losanges = l.b();
    s.centre_x = l.i32();
    s.centre_y = l.i32();
    s.petales = l.i32();
    s.tours = l.i32();
    s.facteur = l.f64();
    // What the panel's fields can give: a whole number of thousandths.
    if (!std::isfinite(s.facteur) || std::fabs(s.facteur) > 3e6 || s.petales < 1)
        l.echec();
    TReglagesCopie& c = r.copie;
    c.peindre = l.i32();
    c.crayon = l.b();
    c.epaisseur_aleatoire = l.b();
    c.ombre_1 = l.b();
    c.ombre_2 = l.b();
    c.separateur_decimal = l.u32();
    if (c.separateur_decimal > 0x10FFFF)
        l.echec();
    c.coul_crayon = l.couleur();
    c.coul_peinture = l.couleur();
    c.nb_clones = l.i32();
    c.largeur_ecran = l.i32();
    r.largeur_ombre = l.texte();
    const std::uint8_t couleurs = l.u8();
    if (couleurs > ccFondu)
        l.echec();
    r.couleurs = static_cast<TCouleursCopies>(couleurs);
    return e;
}

}  // namespace

TEtatCanvas etat_de(const TCanvas& c) { return {c.Pen, c.Brush}; }

void applique(TCanvas& c, const TEtatCanvas& e)
{
    c.Pen = e.crayon;
    c.Brush = e.brosse;
}

void code(const TEnregistrement& e, std::string& octets)
{
    TEcrit w(octets);
    w.u64(static_cast<std::uint64_t>(e.temps_ms));
    if (const auto* r = std::get_if<TEnrReplication>(&e.appel)) {
        w.u8(kReplication);
        code_replication(w, *r);
    } else if (const auto* p = std::get_if<TEnrPoint>(&e.appel)) {
        w.u8(kPoint);
        w.etat(p->etat);
        w.i32(p->boite.Left);
        w.i32(p->boite.Top);
        w.i32(p->boite.Right);
        w.i32(p->boite.Bottom);
    } else {
        const TEnrArc& a = std::get<TEnrArc>(e.appel);
        w.u8(kArc);
        w.etat(a.etat);
        w.point(a.p1);
        w.point(a.p2);
        w.point(a.p3);
        w.u8(a.mode);
        w.u32(a.couleur);
        w.i32(a.largeur);
        w.b(a.ombre_1);
        w.b(a.ombre_2);
        w.i32(a.largeur_ombre);
    }
}

bool decode(std::string_view octets, std::vector<TEnregistrement>& sortie)
{
    TLit l(octets);
    while (!l.fini()) {
        TEnregistrement e;
        e.temps_ms = static_cast<std::int64_t>(l.u64());
        if (e.temps_ms < 0)
            l.echec();
        switch (l.u8()) {
        case kReplication:
            e.appel = decode_replication(l);
            break;
        case kPoint: {
            TEnrPoint p;
            p.etat = l.etat();
            p.boite.Left = l.i32();
            p.boite.Top = l.i32();
            p.boite.Right = l.i32();
            p.boite.Bottom = l.i32();
            e.appel = p;
            break;
        }
        case kArc: {
            TEnrArc a;
            a.etat = l.etat();
            a.p1 = l.point();
            a.p2 = l.point();
            a.p3 = l.point();
            a.mode = l.mode();
            a.couleur = l.couleur();
            a.largeur = l.i32();
            a.ombre_1 = l.b();
            a.ombre_2 = l.b();
            a.largeur_ombre = l.i32();
            e.appel = a;
            break;
        }
        default:
            l.echec();
        }
        if (!l.ok())
            return false;
        sortie.push_back(std::move(e));
    }
    return true;
}
