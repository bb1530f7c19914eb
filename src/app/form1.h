// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one window: the full-screen picture and the tool panel docked at its
// bottom. Its methods are spread over the subsystem folders (form1_*.cpp);
// this header declares all of them.
#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/types.h"
#include "ellipse/apercu_delie.h"
#include "journal/ecrivain_journal.h"
#include "stroke/couleurs_copies.h"
#include "stroke/replication.h"
#include "stroke/symetrie.h"
#include "video/video.h"
#include "widgets/bords.h"
#include "widgets/choix.h"
#include "widgets/filtre_balayage.h"
#include "widgets/vidage_clavier.h"
#include "widgets/image.h"
#include "widgets/minuterie.h"
#include "widgets/panneau.h"
#include "widgets/saisie.h"
#include "widgets/texte.h"
#include "widgets/vcl.h"

class TForm1 : public QWidget {
    // Its texts are translated under its own name (it has no signals).
    Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
    // Builds the components, then runs FormCreate. The edges default to Qt's
    // real screen, pointer and dialogs; tests pass doubles.
    explicit TForm1(TBords bords = bords_qt());
    ~TForm1() override;

    // ---- Platform edges (replaceable in tests) ----
    std::unique_ptr<TEcran> Screen;
    std::unique_ptr<TSouris> Mouse;
    std::unique_ptr<TBoitesMessage> Messages;
    std::unique_ptr<TColorDialog> ColorDialog1;
    std::unique_ptr<TColorDialog> ColorDialog2;
    std::unique_ptr<TPictureDialog> SavePictureDialog1;
    std::unique_ptr<TPictureDialog> OpenPictureDialog1;

    // ---- Components ----
    TScrollBox* ScrollBox1;
    TImage* Image1;
    TPanel* Panel1;  // the tool panel
    TPanel* Panel8;  // the help panel
    TSpeedButton* SpeedButton_exit_help;
    TMemo* Memo1;

    TPanel* Panel_new_fond_noir;
    TPanel* Panel2;
    TPanel* Panel_crayon;
    TPanel* Panel_peinture;
    TPanel* Panel9;
    TPanel* Panel10;
    TPanel* Panel3;
    TPanel* Panel7;
    TPanel* Panel5;
    TPanel* Panel6;
    TPanel* Panel_stop;
    TPanel* Panel12;
    TPanel* Panel_quit;
    TPanel* Panel11;
    TPanel* Panel13;
    TPanel* Panel4;
    TPanel* Panel15;

    TEdit* Edit1;
    TUpDown* UpDown1;
    TEdit* Edit3;
    TUpDown* UpDown2;
    TEdit* Edit4;
    TUpDown* UpDown3;
    TEdit* Edit5;
    TUpDown* UpDown4;
    TEdit* Edit6;
    TUpDown* UpDown5;
    TEdit* Edit7;
    TUpDown* UpDown6;
    TEdit* Edit2;  // the focus trap
    TEdit* Edit_nom_generique;

    TRadioGroup* RadioGroup_peindre_dessiner;
    TRadioGroup* RadioGroup_couleur_crayon;
    TRadioGroup* RadioGroup_couleur_peinture;
    TRadioGroup* RadioGroup_coul_type;
    TRadioGroup* RadioGroup_type_trace;
    TRadioGroup* RadioGroup_symetrie;

    TCheckBox* CheckBox_epaisseur;
    TCheckBox* CheckBox_ombre_1;
    TCheckBox* CheckBox_ombre_2;
    TCheckBox* CheckBox_spirale;
    TCheckBox* CheckBox_panel_disparait_auto;

    TComboBox* ComboBox1;

    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label_x;
    TLabel* Label_y;
    TLabel* Label_rep;
    TLabel* Label8;
    TLabel* Label9;
    TLabel* Label10;

    TTimer Timer1;
    TTimer Timer2;

    // ---- Shared drawing state ----
    bool trace_en_cours = false;
    TColor coul_crayon = 0;
    TColor coul_crayon_prec = 0;
    TColor coul_peinture = 0;
    TColor coul_fond = 0;
    bool ligne_en_cours = false;
    std::int32_t centre_x = 0;
    std::int32_t centre_y = 0;
    std::int32_t souris_x = 0;
    std::int32_t souris_y = 0;
    bool choix_centre = false;
    TPenMode mode_crayon = pmBlack;
    bool masquage_arme = false;
    bool masquage_en_cours = false;

    // Cancels a pending or running auto-hide of the tool panel.
    void _ws();
    // Hides a panel; when the keyboard focus is inside it, the window takes
    // the focus first (Qt would hand it to the next control of the tab chain).
    void cache(TPanel* panneau);
    // A text field of the window holds the keyboard (a number or the generic
    // name is typed; the trap Edit2 is no such field): its keys, but for the
    // function keys and Escape, are its own.
    bool saisie_en_cours();

    // ---- Start-up and layout ----
    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormResize(TObject* Sender);
    void ModifierLeftDansPanel();

    // The program's own message boxes: the window is active again when they
    // close, so FormActivate runs after them (after a No for the question;
    // a Yes ends the program). The error box of the error boundary does not
    // do this.
    void ShowMessage(const QString& texte);
    bool MessageDlgConfirmation(const QString& texte);

    // ---- New picture ----
    void nouvelle_image();
    void sauve_style_canevas();
    void restaure_style_canevas();
    void Panel_new_fond_noirClick(TObject* Sender);
    void Panel2Click(TObject* Sender);
    TBrushStyle style_pinceau_sauve = bsSolid;
    TPenStyle style_crayon_sauve = psSolid;
    std::int32_t largeur_crayon_sauvee = 0;

    // ---- Radio groups of the tool panel ----
    void RadioGroup_peindre_dessinerClick(TObject* Sender);
    void RadioGroup_peindre_dessinerEnter(TObject* Sender);
    void RadioGroup_type_traceClick(TObject* Sender);
    void RadioGroup_type_traceChanging(TObject* Sender, int nouveau);
    void RadioGroup_peindre_dessinerChanging(TObject* Sender, int nouveau);
    void RadioGroup_couleur_crayonClick(TObject* Sender);
    void RadioGroup_couleur_peintureClick(TObject* Sender);
    void RadioGroup_symetrieClick(TObject* Sender);
    void applique_mode_peinture();

    // ---- Keyboard ----
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void traite_commande(WORD code);
    void FormKeyPress(TObject* Sender, char16_t& Key);
    void Edit1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void Edit1KeyPress(TObject* Sender, char16_t& Key);
    // What the press of Ctrl changed when it armed the centre choice, until
    // another key than a modifier comes.
    struct TAvantCtrl {
        bool choix_centre = false;
        TCursor curseur = crDefault;
        int clic = 0;
    };
    std::optional<TAvantCtrl> avant_ctrl;
    void desarme_ctrl();

    // ---- Mouse strokes ----
    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // ---- Stroke engine ----
    void trace_symetrique(TPoint p1, TPoint p2, TPenMode mode, TColor couleur);
    // The same for a preview, which the journal never sees: what the drawing
    // took is kept in note, even when a copy fails.
    void trace_symetrique(TPoint p1, TPoint p2, TPenMode mode, TColor couleur, std::optional<TApercuTrace>* note);
    TReplication prepare_replication(TPoint p1, TPoint p2, TPenMode mode, TColor couleur, TColor* nuancier = nullptr);
    int nb_petales();
    // The symmetry settings as the copies read them: petals, symmetry,
    // "losanges", centre, and the spiral's fields when it is on.
    TReglagesSymetrie reglages_symetrie();
    // Stroke engine: the segment in progress; while a line is open,
    // point_debut is its anchor and point_fin the end of its band.
    TPoint point_debut;
    TPoint point_fin;
    // Ends a pending line, removing its band when one shows.
    void termine_ligne();
    // What the replication in progress has changed, repainted at its end.
    TRect zone_trace;
    void rafraichit_zone_trace();
    // The button whose press set trace_en_cours, and the trace type of that
    // press; a later event that finds the button no longer held runs the
    // release that a box took, as that type releases.
    TMouseButton bouton_appui = mbLeft;
    int type_appui = 0;
    void termine_appui_perdu(TShiftState tenus_avant, int X, int Y);
    void etapes_relache(TMouseButton Button, int type);

    // ---- Tool panel handlers ----
    void ComboBox1Click(TObject* Sender);
    void Panel_crayonClick(TObject* Sender);
    void Panel_peintureClick(TObject* Sender);
    void Panel4Click(TObject* Sender);
    void Panel10Click(TObject* Sender);
    void Panel3Click(TObject* Sender);
    void UpDown5Changing(TObject* Sender, bool& AllowChange);
    void Edit6Change(TObject* Sender);
    void CheckBox_ombre_1Click(TObject* Sender);
    void CheckBox_ombre_2Click(TObject* Sender);
    void CheckBox_epaisseurClick(TObject* Sender);

    // ---- Colours ----
    TColor coul_aleatoire();
    void couleurs_perso();

    // ---- Tool panel show/hide, auto-hide, help, quit ----
    void bascule_menu();
    void Timer1Timer(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void Panel1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Panel12Click(TObject* Sender);
    void SpeedButton_exit_helpClick(TObject* Sender);
    void Panel_quitClick(TObject* Sender);
    void demande_quitter();

    // ---- Picture files ----
    void wb();
    // Why the last history push failed, as its box told; none once a push
    // has succeeded. A run of strokes that fail alike shows one box.
    enum class TEchecHisto : std::uint8_t { aucun, dossier, protege, pas_ordinaire };
    TEchecHisto echec_histo_signale = TEchecHisto::aucun;
    void affiche_fic_precedent();
    void affiche_fic_suivant();
    bool pas_vers_un_slot_entier(int (*pas)(int num, int max));
    // The ring comes from an earlier run, and this one has not pushed or
    // stepped through it yet.
    bool histo_d_avant = false;
    void lire_bmp(const QString& nom);
    void Panel11Click(TObject* Sender);
    void Panel13Click(TObject* Sender);
    void Panel7Click(TObject* Sender);
    void Panel5Click(TObject* Sender);
    void Panel15Click(TObject* Sender);
    void sauvegarde_immediate();

    // ---- Random colouring ----
    // The input the long operations (K, F7's video) let through: their stop
    // button only.
    TFiltreBalayage filtre_balayage;
    void coloriage_aleatoire();
    void Panel6Click(TObject* Sender);
    void Panel_stopClick(TObject* Sender);

    // ---- Parameter file ----
    void charge_parametres();
    void sauve_parametres();
    // Stores one line of the file; a line number past the last one is told
    // to the user and nothing is stored.
    void ecrire_parametre(const QString& valeur, const QString& fichier, int n);

    // ---- Elliptic stroke ----
    std::int32_t nb_points_ellipse = 0;
    // Points 1 to 100 of the chain (entry 0 is not used).
    std::int32_t ellipse_x[101] = {};
    std::int32_t ellipse_y[101] = {};
    std::int32_t controle_x = 0;
    std::int32_t controle_y = 0;
    void _FormMouseDown_ellipse(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void _FormMouseMove_ellipse(TObject* Sender, TShiftState Shift, int X, int Y);
    void _FormMouseUp_ellipse(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void tracer_delie(int x1, int y1, int x2, int y2, int x3, int y3, TPenMode mode, TColor couleur, int largeur);
    void placer_controle_initial();
    void placer_controle_suivant();
    // The pen colour a final arc leaves, which the marker then takes.
    TColor couleur_apres_arc();

    // Lays out the docked children (picture area and tool panel) again.
    void realigne();

    // ---- Function keys with no designed command: F3, F4, F5 ----
    // Their rows, after the designed ones of traite_commande.
    void commandes_supplementaires(WORD code);
    // The modifier keys held with the key being handled (for Shift+F5).
    TShiftState touches_tenues;

    // F3: the constellation, a mark wherever a copy of a mark made at the
    // pointer would land, shown over the picture while the pointer hovers.
    bool constellation = false;
    // The pointer over the picture with no button held, as the last mouse
    // event over it told; none while a button is held or the pointer is away.
    std::optional<TPoint> survol;
    // While positive, the marks stay hidden: a command is running.
    int constellation_retenue = 0;
    void bascule_constellation();
    // Shows the marks for the pointer and the settings of now, or hides them.
    void montre_constellation();
    void suit_pointeur(TShiftState Shift, int X, int Y);
    void quitte_image();
    std::vector<TMarqueImage> marques_au_pointeur(TPoint p);

    // F4: the colours of the copies, cycled unies -> arc-en-ciel -> fondu.
    TCouleursCopies couleurs_copies = ccUnies;
    void change_couleurs_copies();
    // What the elliptic stroke draws in: its one copy's colour.
    TColor coul_delie() const;

    // F5 draws settings at random through the controls; Shift+F5 gives back
    // those from before the last F5.
    // Each number field as its text and its arrows' stored position, from
    // which a step starts when the text is no number within the range.
    struct TChampSurprise {
        QString texte;
        int position = 0;
    };
    struct TReglagesSurprise {
        int symetrie = 0, type_trace = 0, coul_type = 0;
        bool spirale = false, ombre_1 = false, ombre_2 = false;
        TChampSurprise petales, tours, facteur, clones, largeur_ombre, epaisseur;
        // The pen colour, when F5 drew another one.
        std::optional<TColor> crayon;
    };
    std::optional<TReglagesSurprise> avant_surprise;
    void surprise();
    void annule_surprise();
    QString texte_surprise() const;
    TReglagesSurprise reglages_surprise() const;

    // ---- The xor previews ----
    // The band of an open line, the elliptic chain's preview and its marker
    // are drawn into the picture in xor, each kept with the record of its
    // drawing, and taken off by drawing the record again: exact whatever the
    // panel says by then and whatever was drawn at random. They show only
    // while the pointer is over the picture, the chain's only while its trace
    // type holds; anything else that changes the picture runs with them off
    // (a key's command between retire_apercus and remet_apercus, a history
    // push inside TSansApercus), and a new picture forgets them.
    std::optional<TApercuTrace> elastique;
    std::optional<TApercuDelie> apercu;
    std::optional<TMarqueur> marqueur;
    // The band from debut to fin with the settings of now, in place of the
    // one that shows.
    void montre_elastique(TPoint debut, TPoint fin);
    void efface_elastique();
    // The chain's preview for its count now, ending at (x, y).
    void montre_apercu_delie(int x, int y);
    void efface_apercu_delie();
    // The marker at c with the canvas's pen colour and brush, in place of the
    // one that shows; it becomes the control point.
    void place_marqueur(TPoint c);
    void efface_marqueur();
    // The marker belongs on the picture: a chain is under way and its
    // control point is set.
    bool marqueur_du() const;
    struct TApercus {
        bool elastique = false;
        bool delie = false;
        bool marqueur = false;
    };
    // Takes off what shows and tells what it was.
    TApercus retire_apercus();
    // Draws again, with the settings of now, what was taken off and still
    // belongs on the picture.
    void remet_apercus(TApercus a);
    // The picture they were on is gone.
    void oublie_apercus();
    // The picture as drawn, without the previews, for the life of the value;
    // they come back exactly as they were, and the canvas's pen and brush too.
    class TSansApercus {
    public:
        explicit TSansApercus(TForm1& f);
        ~TSansApercus();
        TSansApercus(const TSansApercus&) = delete;
        TSansApercus& operator=(const TSansApercus&) = delete;

    private:
        void rejoue_tout();
        TForm1& f_;
        TPen crayon_;
        TBrush brosse_;
        TPoint position_;
    };

    // ---- The journal of the picture's making ----
    // Every drawing call of the picture, and every whole picture put in its
    // place, goes into the journal beside the history ring; a run that ends
    // without a confirmed quit leaves it, and the next one takes its picture
    // back from it.
    std::unique_ptr<TEcrivainJournal> journal;
    // While positive, drawing calls are not written: the random colouring
    // writes its result whole.
    int journal_suspendu = 0;
    void journalise(TAppel appel);
    void image_au_journal(TRaisonImage raison);
    // A stroke's end (durable) or a second of a long stroke.
    void pousse_journal(bool durable);
    // At the first activation, with reprendre: a journal left by a run that
    // did not end with a confirmed quit gives its picture back first.
    void ouvre_journal(bool reprendre);
    // At a confirmed quit the journal goes: the next start is a new picture.
    void ferme_journal();
    std::int64_t temps_journal() const;
    // The journal's bytes as the disk has them once everything given is
    // written; none without a journal.
    std::string octets_du_journal();
    // F6.
    void rejoue_dessin();
    // The making as a video, written through ecrit (which names the file
    // once its writer, given, has written it whole); false, told in a box,
    // when it was not. F7 puts it in the quick-save folder.
    bool video_du_dessin(TFormatVideo format, const std::function<bool(const std::function<bool(int)>&)>& ecrit);
    void video_rapide();
    TTimer Timer_journal;
    void Timer_journalTimer(TObject* Sender);

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool event(QEvent*) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    bool previsualise_touche(QKeyEvent* touche);
    bool commande_de_la_touche(QKeyEvent* touche, WORD recu);

private:
    void cree_composants();
    void cree_panneau_outils();
    void cree_aide();
    void relie_evenements();
    // Hands a key to the field that holds the keyboard.
    void tape_dans_le_champ(QKeyEvent* touche);

    QString repertoire_impose_;
    std::int64_t origine_journal_ = 0;  // a steady clock's ms
    std::int64_t decalage_journal_ = 0; // the time a journal taken back had reached
    std::int64_t travail_journal_ns_ = 0;  // drawing since the last key frame
    std::size_t octets_journal_ = 0;
    int echec_journal_signale_ = 0;
    bool deja_montre_ = false;
    bool parametres_charges_ = false;
};

// ---- Module variables ----
extern TForm1* Form1;
extern std::int32_t num_histo;
extern std::int32_t max_histo;
// The number the last push wrote into its file: the ring's order across runs.
extern std::uint32_t sequence_histo;
extern QString fic_histo;
extern QString rep_programme;  // ends with '/'
extern std::int32_t top_menu;
extern std::int32_t nb_clones;
// The elliptic stroke's quarter-wave tables, one entry per point of an arc
// (nb_points_delie).
extern long double table_sin[182];
extern long double table_cos[182];
extern bool stop_demande;
extern TColor coul_boutons;
extern TColor coul_menu;

// Plays 10 to 39 random tones on the default sound device.
void musique_aleatoire();

// Adds step to the thickness field, with 1 as the floor.
void change_epaisseur(int step);

// A name made from nom that nothing in the last directory bears yet.
QString nom_fichier_unique(const QString& nom);


// Sets the background colour of the next picture, then makes it.
void nouvelle_image_fond(TColor couleur);

// The program's directory (ending with '/'): the folder the program sits in
// (dossier, ending with '/'; the executable's when empty), or the user's data
// directory when that one is not writable or is an installation folder.
QString cherche_rep_programme(const QString& dossier = {});
