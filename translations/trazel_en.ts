<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>TBoitesMessage</name>
    <message>
        <source>Confirmation</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Oui</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Non</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>click droit pour changer la couleur  du menu </source>
        <translation>right click to change the colour of the menu</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>dessiner</source>
        <translation>draw</translation>
    </message>
    <message>
        <source>peind tant que</source>
        <translation>fill while</translation>
    </message>
    <message>
        <source>peind j&apos;usqu&apos;à</source>
        <translation>fill up to</translation>
    </message>
    <message>
        <source>clones</source>
        <translation>clones</translation>
    </message>
    <message>
        <source>épaisseur</source>
        <translation>thickness</translation>
    </message>
    <message>
        <source>aléatoire</source>
        <translation>random</translation>
    </message>
    <message>
        <source>épaisseur variable des tracés</source>
        <translation>strokes of varying thickness</translation>
    </message>
    <message>
        <source>Couleur  crayon</source>
        <translation>Pen colour</translation>
    </message>
    <message>
        <source>choisie</source>
        <translation>chosen</translation>
    </message>
    <message>
        <source>crayon</source>
        <translation>pen</translation>
    </message>
    <message>
        <source>Couleur peinture</source>
        <translation>Paint colour</translation>
    </message>
    <message>
        <source>peinture</source>
        <translation>paint</translation>
    </message>
    <message>
        <source>ombre 1</source>
        <translation>shadow 1</translation>
    </message>
    <message>
        <source>ombre dégradée =&gt; valeur</source>
        <translation>fading shadow =&gt; width</translation>
    </message>
    <message>
        <source>ombre 2</source>
        <translation>shadow 2</translation>
    </message>
    <message>
        <source>largeur de l&apos;ombre</source>
        <translation>width of the shadow</translation>
    </message>
    <message>
        <source>Coul_type</source>
        <translation>Colour type</translation>
    </message>
    <message>
        <source>normale</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>vive</source>
        <translation>vivid</translation>
    </message>
    <message>
        <source>dégradé</source>
        <translation>shade</translation>
    </message>
    <message>
        <source>gris</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>couleur d&apos;origine du dégradé</source>
        <translation>colour the shades start from</translation>
    </message>
    <message>
        <source>crayon</source>
        <comment>trace type</comment>
        <translation>pencil</translation>
    </message>
    <message>
        <source>lignes</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>éventail</source>
        <translation>fan</translation>
    </message>
    <message>
        <source>points</source>
        <translation>dots</translation>
    </message>
    <message>
        <source>losanges</source>
        <translation>diamonds</translation>
    </message>
    <message>
        <source>délié elliptique</source>
        <translation>elliptic stroke</translation>
    </message>
    <message>
        <source>Symétrie</source>
        <translation>Symmetry</translation>
    </message>
    <message>
        <source>rosace</source>
        <translation>rosette</translation>
    </message>
    <message>
        <source>vitrail</source>
        <translation>stained glass</translation>
    </message>
    <message>
        <source>miroir vertical</source>
        <translation>vertical mirror</translation>
    </message>
    <message>
        <source>4 quarts</source>
        <translation>4 quarters</translation>
    </message>
    <message>
        <source>unique</source>
        <translation>single</translation>
    </message>
    <message>
        <source>nb de pétales</source>
        <translation>petals</translation>
    </message>
    <message>
        <source>Clique au centre</source>
        <translation>Click the centre</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>choisir le centre (C)</source>
        <translation>choose the centre (C)</translation>
    </message>
    <message>
        <source>Choix du mode de tracé parmi 16   (1..90qsdfgh)  sans menu)</source>
        <translation>Choice of the pen mode among 16   (1..90qsdfgh without the menu)</translation>
    </message>
    <message>
        <source> 1 pmCopy        La couleur du crayon, spécifiée par la propriété Color</source>
        <translation> 1 pmCopy        The pen&apos;s colour, given by its Color property</translation>
    </message>
    <message>
        <source> 2 pmMerge       Combinaison de la couleur du crayon et de la couleur d&apos;arrière-plan du canevas</source>
        <translation> 2 pmMerge       Combination of the pen&apos;s colour and the canvas&apos;s background colour</translation>
    </message>
    <message>
        <source> 3 pmMask        Combinaison des couleurs communes au crayon et à l&apos;arrière-plan du canevas</source>
        <translation> 3 pmMask        Combination of the colours common to the pen and the canvas&apos;s background</translation>
    </message>
    <message>
        <source> 4 pmMergeNotPen Combinaison de la couleur d&apos;arrière-plan du canevas et de l&apos;inverse de la couleur du crayon</source>
        <translation> 4 pmMergeNotPen Combination of the canvas&apos;s background colour and the inverse of the pen&apos;s colour</translation>
    </message>
    <message>
        <source> 5 pmXor         Combinaison des couleurs appartenant soit au crayon, soit à l&apos;arrière-plan du canevas, mais pas aux deux</source>
        <translation> 5 pmXor         Combination of the colours in either the pen or the canvas&apos;s background, but not in both</translation>
    </message>
    <message>
        <source> 6 pmBlack       Toujours noir</source>
        <translation> 6 pmBlack       Always black</translation>
    </message>
    <message>
        <source> 7 pmWhite       Toujours blanc</source>
        <translation> 7 pmWhite       Always white</translation>
    </message>
    <message>
        <source> 8 pmNop         Non modifié</source>
        <translation> 8 pmNop         Unchanged</translation>
    </message>
    <message>
        <source> 9 pmNot         Inverse de la couleur d&apos;arrière-plan du canevas</source>
        <translation> 9 pmNot         Inverse of the canvas&apos;s background colour</translation>
    </message>
    <message>
        <source>10 pmNotCopy     L&apos;inverse de la couleur du crayon</source>
        <translation>10 pmNotCopy     The inverse of the pen&apos;s colour</translation>
    </message>
    <message>
        <source>11 pmMergePenNot Combinaison de la couleur du crayon et de l&apos;inverse de la couleur de l&apos;arrière-plan du canevas</source>
        <translation>11 pmMergePenNot Combination of the pen&apos;s colour and the inverse of the canvas&apos;s background colour</translation>
    </message>
    <message>
        <source>12 pmMaskPenNot  Combinaison des couleurs communes au crayon et à l&apos;inverse de l&apos;arrière-plan du canevas</source>
        <translation>12 pmMaskPenNot  Combination of the colours common to the pen and the inverse of the canvas&apos;s background</translation>
    </message>
    <message>
        <source>13 pmMaskNotPen  Combinaison des couleurs communes à l&apos;arrière-plan du canevas et l&apos;inverse de la couleur du crayon</source>
        <translation>13 pmMaskNotPen  Combination of the colours common to the canvas&apos;s background and the inverse of the pen&apos;s colour</translation>
    </message>
    <message>
        <source>14 pmNotMerge    Inverse de pmMerge: combinaison de la couleur du crayon et de la couleur d&apos;arrière-plan du canevas</source>
        <translation>14 pmNotMerge    Inverse of pmMerge: combination of the pen&apos;s colour and the canvas&apos;s background colour</translation>
    </message>
    <message>
        <source>15 pmNotMask     Inverse de pmMask: combinaison des couleurs communes au crayon et à l&apos;arrière-plan du canevas</source>
        <translation>15 pmNotMask     Inverse of pmMask: combination of the colours common to the pen and the canvas&apos;s background</translation>
    </message>
    <message>
        <source>16 pmNotXor      Inverse de pmXor: combinaison des couleurs appartenant soit au crayon, soit à l&apos;arrière-plan du canevas, mais pas aux deux}</source>
        <translation>16 pmNotXor      Inverse of pmXor: combination of the colours in either the pen or the canvas&apos;s background, but not in both</translation>
    </message>
    <message>
        <source>Spirale</source>
        <translation>Spiral</translation>
    </message>
    <message>
        <source>tour(s) f =</source>
        <translation>turn(s) f =</translation>
    </message>
    <message>
        <source>Sauve</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>répertoire</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>répertoire de la dernière images enregistrée </source>
        <translation>folder of the last picture saved</translation>
    </message>
    <message>
        <source>coloriage aléatoire</source>
        <translation>random colouring</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>stop</translation>
    </message>
    <message>
        <source>Menu disparait automatiquement</source>
        <translation>Menu hides automatically</translation>
    </message>
    <message>
        <source>piège à focus</source>
        <translation>focus trap</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>nom générique des images  </source>
        <translation>generic name of the pictures</translation>
    </message>
    <message>
        <source>Ctrl +Maj + Z</source>
        <translation>Ctrl +Shift + Z</translation>
    </message>
    <message>
        <source>coul menu</source>
        <translation>menu colour</translation>
    </message>
    <message>
        <source>modifie le fond de la palette d&apos;outils</source>
        <translation>changes the tool panel&apos;s background</translation>
    </message>
    <message>
        <source>F12 svg</source>
        <translation>F12 save</translation>
    </message>
    <message>
        <source>sauvegarde immédiate dans SVG-F12</source>
        <translation>quick save into SVG-F12</translation>
    </message>
    <message>
        <source>  Echap ou F1=&gt; sortie

Espace ou Clik droit : cacher ou montrer la barre d&apos;outils
     sauf en lignes (le clik droit y annule la ligne), en losanges
     (il n&apos;y fait rien) et en délié elliptique (il y termine le délié).

E : effacer

P : peindre tant que le fond est de la même couleur à l&apos;endroit du prochain
     clik gauche.

K : Tout peindre de façon aléatoire
M:  musique  (10..40 sons aléatoires) 

C : nouveau centre de la nouvelle rosace

F8, F9,flèche gauche, flèche droite :  annulation,  modification précédente ou 
suivante ( Ctrl+Z, Ctrl+Maj+Z)

F12: sauvegarde immédiate dans \SVG-F12\preffixe(i).bmp

Echap : sortie demandée

Si le menu est invisible :
  1 2 3 4 5 6 7 8 9 0  q   s    d    f   g   h  pour choisir parmi les 16 types de 
coloriage
                                11 12 13 14 15 16
  w,W  =&gt; taille crayon + 4
  x,X   =&gt; taille crayon - 4

la touche ²  permet de remettre à 1 le type de coloriage
F3 : constellation, où tomberont les copies du prochain trait
F4 : couleurs des copies : unies, arc-en-ciel, fondu
F5 : réglages surprise, Maj+F5 : retour aux précédents
F6 : rejouer la fabrication de l&apos;image (une touche l&apos;arrête)
F7 : vidéo de la fabrication dans \SVG-F12 (.mp4)</source>
        <translation>  Esc or F1=&gt; close

Space or right click : hide or show the tool bar
     except in lines (the right click drops the line there), in diamonds
     (it does nothing there) and in elliptic stroke (it ends the stroke).

E : erase

P : fill while the background has the same colour at the place of the next
     left click.

K : Fill everything at random
M:  music  (10..40 random tones) 

C : new centre of the new rosette

F8, F9, left arrow, right arrow :  undo,  previous or next
change ( Ctrl+Z, Ctrl+Shift+Z)

F12: quick save into \SVG-F12\prefix(i).bmp

Esc : asks to quit

If the menu is hidden :
  1 2 3 4 5 6 7 8 9 0  q   s    d    f   g   h  choose among the 16 pen
modes
                                11 12 13 14 15 16
  w,W  =&gt; pen size + 4
  x,X   =&gt; pen size - 4

the key ²  brings the pen mode back to 1
F3 : constellation, where the copies of the next stroke will land
F4 : colours of the copies : plain, rainbow, fade
F5 : surprise settings, Shift+F5 : back to the previous ones
F6 : replay the making of the picture (a key stops it)
F7 : video of the making into \SVG-F12 (.mp4)</translation>
    </message>
    <message>
        <source>Constellation : montrée</source>
        <translation>Constellation: shown</translation>
    </message>
    <message>
        <source>Constellation : cachée</source>
        <translation>Constellation: hidden</translation>
    </message>
    <message>
        <source>Quitter ?</source>
        <translation>Quit?</translation>
    </message>
    <message>
        <source>Surprise : %1, %2</source>
        <translation>Surprise: %1, %2</translation>
    </message>
    <message>
        <source>Surprise : %1, %2 pétales en spirale, %3</source>
        <translation>Surprise: %1, %2 petals in a spiral, %3</translation>
    </message>
    <message>
        <source>Surprise : %1, %2 pétales, %3</source>
        <translation>Surprise: %1, %2 petals, %3</translation>
    </message>
    <message>
        <source>Aucune surprise à reprendre</source>
        <translation>No surprise to take back</translation>
    </message>
    <message>
        <source>Réglages d&apos;avant la surprise</source>
        <translation>Settings from before the surprise</translation>
    </message>
    <message>
        <source>Couleurs des copies : unies</source>
        <translation>Colours of the copies: plain</translation>
    </message>
    <message>
        <source>Couleurs des copies : arc-en-ciel</source>
        <translation>Colours of the copies: rainbow</translation>
    </message>
    <message>
        <source>Couleurs des copies : fondu</source>
        <translation>Colours of the copies: fade</translation>
    </message>
    <message>
        <source>clik au centre</source>
        <translation>click the centre</translation>
    </message>
    <message>
        <source>images (*.bmp)|*.bmp|images PNG (*.png)|*.png|vidéos MP4 (*.mp4)|*.mp4|vidéos WebM (*.webm)|*.webm</source>
        <translation>pictures (*.bmp)|*.bmp|PNG pictures (*.png)|*.png|MP4 videos (*.mp4)|*.mp4|WebM videos (*.webm)|*.webm</translation>
    </message>
    <message>
        <source> enregistre l&apos;image %1</source>
        <translation> save the picture %1</translation>
    </message>
    <message>
        <source>Impossible de créer %1</source>
        <translation>Cannot create %1</translation>
    </message>
    <message>
        <source>   %1 ère  ======== image enregistrée dans

%2
</source>
        <translation>   picture %1 ======== saved in

%2
</translation>
    </message>
    <message>
        <source>   %1 ème ======== image enregistrée dans

%2
</source>
        <translation>   picture %1 ======== saved in

%2
</translation>
    </message>
    <message>
        <source>Le journal de l&apos;image ne peut pas être écrit dans %1 (%2) : le dessin continue sans lui.</source>
        <translation>The picture&apos;s journal cannot be written in %1 (%2): drawing goes on without it.</translation>
    </message>
    <message>
        <source>Le journal de l&apos;image n&apos;a pas pu être écrit (%1) : le dessin continue, l&apos;image sera reprise dans le journal dès qu&apos;il le pourra.</source>
        <translation>The picture&apos;s journal could not be written (%1): drawing goes on, and the picture will be put back into the journal as soon as it can be.</translation>
    </message>
    <message>
        <source>Un autre Trazel dessine dans %1 : cette image n&apos;a pas de journal.</source>
        <translation>Another Trazel is drawing in %1: this picture has no journal.</translation>
    </message>
    <message>
        <source>Le journal %1 vient d&apos;une autre version de Trazel : il est remplacé.</source>
        <translation>The journal %1 comes from another version of Trazel: it is replaced.</translation>
    </message>
    <message>
        <source>Le journal %1 n&apos;est pas un journal de Trazel : il est remplacé.</source>
        <translation>The journal %1 is not a Trazel journal: it is replaced.</translation>
    </message>
    <message>
        <source>Image reprise là où le dessin s&apos;était arrêté</source>
        <translation>Picture taken back where the drawing had stopped</translation>
    </message>
    <message>
        <source>Rien à rejouer</source>
        <translation>Nothing to replay</translation>
    </message>
    <message>
        <source>Rien à filmer : l&apos;image n&apos;a pas de journal.</source>
        <translation>Nothing to film: the picture has no journal.</translation>
    </message>
    <message>
        <source>Image trop grande pour une vidéo : %1 x %2 pixels.</source>
        <translation>Picture too large for a video: %1 x %2 pixels.</translation>
    </message>
    <message>
        <source>%1 %</source>
        <comment>progress</comment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Vidéo arrêtée : aucun fichier n&apos;a été écrit.</source>
        <translation>Video stopped: no file was written.</translation>
    </message>
    <message>
        <source>%1 Aucun fichier n&apos;a été écrit.</source>
        <translation>%1 No file was written.</translation>
    </message>
    <message>
        <source>   %1 ère  ======== vidéo enregistrée dans

%2
</source>
        <translation>   video %1 ======== saved in

%2
</translation>
    </message>
    <message>
        <source>   %1 ème ======== vidéo enregistrée dans

%2
</source>
        <translation>   video %1 ======== saved in

%2
</translation>
    </message>
    <message>
        <source>disque plein</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>accès refusé</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>disque en lecture seule</source>
        <translation>read-only disk</translation>
    </message>
    <message>
        <source>erreur du disque</source>
        <translation>disk error</translation>
    </message>
</context>
<context>
    <name>fichiers</name>
    <message>
        <source>Impossible de créer le fichier &quot;%1&quot;</source>
        <translation>Cannot create file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier &quot;%1&quot;</source>
        <translation>Cannot open file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Image bitmap incorrecte</source>
        <translation>Bitmap image is not valid</translation>
    </message>
    <message>
        <source>Erreur de lecture du flux : l&apos;image n&apos;a pas été modifiée</source>
        <translation>Stream read error: the picture was not changed</translation>
    </message>
    <message>
        <source>Image trop grande pour la mémoire disponible : %1 x %2 pixels</source>
        <translation>Picture too large for the memory available: %1 x %2 pixels</translation>
    </message>
</context>
<context>
    <name>garde</name>
    <message>
        <source>Mémoire insuffisante</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Erreur inconnue</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>images</name>
    <message>
        <source>Toutes les images</source>
        <translation>All pictures</translation>
    </message>
    <message>
        <source>Tous les fichiers</source>
        <translation>All files</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Utilisation : trazel [--help | --version]
Jouet de dessin en plein écran : ce que l&apos;on dessine à la souris est répété
autour d&apos;un centre de symétrie (rosaces, vitraux, miroir, quarts, spirales).
Tout se règle dans la barre d&apos;outils du bas de l&apos;écran ; F1 affiche les
touches, Échap propose de quitter.

  --help     affiche cette aide et quitte
  --version  affiche la version et quitte
Les autres arguments sont ignorés.

Les réglages (trazel.prm), l&apos;historique (~100.bmp à ~109.bmp) et les
sauvegardes rapides (SVG-F12/) vont à côté du programme si l&apos;on peut y écrire
et qu&apos;il n&apos;est pas installé sous /usr ou /opt, sinon dans
$XDG_DATA_HOME/trazel (par défaut ~/.local/share/trazel).

Pour en savoir plus : man trazel
</source>
        <translation>Usage: trazel [--help | --version]
A full-screen drawing toy: whatever you draw with the mouse is repeated
around a centre of symmetry (rosettes, stained glass, mirror, quarters, spirals).
Everything is set in the tool panel at the bottom of the screen; F1 shows the
keys, Escape offers to quit.

  --help     print this help and exit
  --version  print the version and exit
Any other argument is ignored.

The settings (trazel.prm), the history (~100.bmp to ~109.bmp) and the
quick saves (SVG-F12/) go beside the program when it can write there
and is not installed under /usr or /opt, else into
$XDG_DATA_HOME/trazel (by default ~/.local/share/trazel).

To learn more: man trazel
</translation>
    </message>
    <message>
        <source>trazel : écriture impossible sur la sortie standard : %1
</source>
        <translation>trazel: cannot write to standard output: %1
</translation>
    </message>
    <message>
        <source>trazel : ce programme a besoin d&apos;une session graphique (X11 ou Wayland) ; ni DISPLAY ni WAYLAND_DISPLAY n&apos;est défini.
</source>
        <translation>trazel: this program needs a graphical session (X11 or Wayland); neither DISPLAY nor WAYLAND_DISPLAY is set.
</translation>
    </message>
    <message>
        <source>trazel : cette session Wayland n&apos;a pas XWayland (DISPLAY n&apos;est pas défini) et le module Wayland de Qt manque : installez le paquet qt6-wayland.
</source>
        <translation>trazel: this Wayland session has no XWayland (DISPLAY is not set) and Qt&apos;s Wayland module is missing: install the package qt6-wayland.
</translation>
    </message>
</context>
<context>
    <name>nombre</name>
    <message>
        <source>&apos;%1&apos; n&apos;est pas une valeur entière correcte</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>parametres</name>
    <message>
        <source> max_parametre = %1
 augmenter ce nombre dans le source...</source>
        <translation> max_parametre = %1
 increase this number in the source...</translation>
    </message>
</context>
<context>
    <name>video</name>
    <message>
        <source>Écriture du fichier vidéo impossible.</source>
        <translation>The video file cannot be written.</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour la vidéo.</source>
        <translation>Not enough memory for the video.</translation>
    </message>
    <message>
        <source>Écriture du fichier vidéo impossible : disque plein.</source>
        <translation>The video file cannot be written: the disk is full.</translation>
    </message>
    <message>
        <source>Encodeur vidéo H.264 indisponible.</source>
        <translation>No H.264 video encoder.</translation>
    </message>
    <message>
        <source>Encodeur vidéo VP9 indisponible.</source>
        <translation>No VP9 video encoder.</translation>
    </message>
    <message>
        <source>Erreur de l&apos;encodeur vidéo H.264.</source>
        <translation>Error of the H.264 video encoder.</translation>
    </message>
    <message>
        <source>Erreur de l&apos;encodeur vidéo VP9.</source>
        <translation>Error of the VP9 video encoder.</translation>
    </message>
    <message>
        <source>Taille d&apos;image impossible pour une vidéo.</source>
        <translation>Picture size impossible for a video.</translation>
    </message>
    <message>
        <source>Image de taille inattendue pour la vidéo.</source>
        <translation>Picture of an unexpected size for the video.</translation>
    </message>
    <message>
        <source>Aucune image pour la vidéo.</source>
        <translation>No picture for the video.</translation>
    </message>
</context>
</TS>
