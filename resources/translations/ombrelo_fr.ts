<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name></name>
    <message id="Translation.dc_File">
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message id="Translation.dc_open">
        <source>Open...</source>
        <translation>Ouvrir...</translation>
    </message>
    <message id="Translation.dc_Quit">
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message id="Translation.dc_Edit">
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message id="Translation.dc_Undo">
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message id="Translation.dc_Cut">
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message id="Translation.dc_Copy">
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message id="Translation.dc_Paste">
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message id="Translation.dc_Delete">
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message id="Translation.dc_list_pieces">
        <source>List of pieces</source>
        <translation>Liste des pièces</translation>
    </message>
    <message id="Translation.dc_About_M">
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message id="Translation.dc_title_window">
        <source>Ombrelo : Digital stamp for pdf files</source>
        <translation>Ombrelo : Tampon numérique pour fichiers pdf</translation>
    </message>
    <message id="Translation.dc_stamp_data">
        <source>Stamp data</source>
        <translation>Données du tampon</translation>
    </message>
    <message id="Translation.dc_doc_number">
        <source>Document number:</source>
        <translation>Numéro de pièce :</translation>
    </message>
    <message id="Translation.dc_number_example">
        <source>(1 or 2.3 or 4-5
or A or 2.a or A-a)</source>
        <translation>(1 ou 2.3 ou 4-5
ou A ou 2.a ou A-a)</translation>
    </message>
    <message id="Translation.dc_font_size">
        <source>Font size :</source>
        <translation>Taille de police :</translation>
    </message>
    <message id="Translation.dc_line_1">
        <source>Line 1 :</source>
        <translation>Ligne 1 :</translation>
    </message>
    <message id="Translation.dc_line_2">
        <source>Line 2 :</source>
        <translation>Ligne 2 :</translation>
    </message>
    <message id="Translation.dc_line_3">
        <source>Line 3 :</source>
        <translation>Ligne 3 :</translation>
    </message>
    <message id="Translation.dc_line_4">
        <source>Line 4 :</source>
        <translation>Ligne 4 :</translation>
    </message>
    <message id="Translation.dc_line_5">
        <source>Line 5 :</source>
        <translation>Ligne 5 :</translation>
    </message>
    <message id="Translation.dc_line_6">
        <source>Line 6 :</source>
        <translation>Ligne 6 :</translation>
    </message>
    <message id="Translation.dc_destination">
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message id="Translation.dc_circles">
        <source>Circles :</source>
        <translation>Cercles :</translation>
    </message>
    <message id="Translation.dc_circle">
        <source>Circle :</source>
        <translation>Cercle :</translation>
    </message>
    <message id="Translation.dc_with_frame">
        <source>with frame</source>
        <translation>avec cadre</translation>
    </message>
    <message id="Translation.dc_black">
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message id="Translation.dc_red">
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message id="Translation.dc_green">
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message id="Translation.dc_blue">
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message id="Translation.dc_grey">
        <source>Grey</source>
        <translation>Gris</translation>
    </message>
    <message id="Translation.dc_left">
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message id="Translation.dc_center">
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message id="Translation.dc_right">
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message id="Translation.dc_allPages">
        <source>All pages</source>
        <translation>Toutes les pages</translation>
    </message>
    <message id="Translation.dc_and_incrementing">
        <source>and incrementing</source>
        <translation>et incrémenter</translation>
    </message>
    <message id="Translation.dc_File_names">
        <source>File names :</source>
        <translation>Noms des fichiers :</translation>
    </message>
    <message id="Translation.dc_instructions">
        <source>Fill in the data,
Select the options of type, transparency, color and position,
Choose the destination of the numbered pdf
Then drop the pdf file(s) to be numbered on this window,
And view the list of stamped pieces (Edit menu -&gt; List of pieces),
List that you can select and copy (in whole or in part).</source>
        <translation>Remplissez les données,
Choisissez les options de type, de transparence, de couleur et de position,
Choisissez la destination des pdf numérotés
Puis déposez sur cette fenêtre le ou les fichiers pdf à numéroter,
Et consultez la liste des pièces tamponnées (menu Édition -&gt; Liste des pièces),
Liste que vous pouvez sélectionner et copier (en tout ou en partie).</translation>
    </message>
    <message id="Translation.dc_text_under_stamp">
        <source>This text allows you to see the effects of the option of transparent or not circles</source>
        <translation>Ce texte permet de voir l'effet de l'option des cercles transparents ou non</translation>
    </message>
    <message id="Translation.dc_help_destination">
        <source>Click to change the destination folder for numbered pdf files</source>
        <translation>Cliquez pour changer le dossier de destination des fichiers pdf numérotés</translation>
    </message>
    <message id="Translation.dc_help_onlyPages">
        <source>Apply the stamp on the pages opposite, otherwise only on the first page</source>
        <translation>Appliquer le tampon sur les pages ci-contre, sinon seulement sur la première page</translation>
    </message>
    <message id="Translation.dc_help_data_onlyPages">
        <source>Specify the pages of the document to be stamped, for example 2-5-6-10</source>
        <translation>Indiquez les pages du document à tamponner, par exemple 2-5-6-10</translation>
    </message>
    <message id="Translation.dc_help_allPages">
        <source>Apply the stamp on all pages of the document, otherwise only on the first page</source>
        <translation>Appliquer le tampon sur toutes les pages du document, sinon seulement sur la première page</translation>
    </message>
    <message id="Translation.dc_help_andIncrementing">
        <source>increment the number on the pages of the document, otherwise, same number on all pages</source>
        <translation>incrémenter le numéro sur les pages du document, sinon, même numéro sur toutes les pages</translation>
    </message>
    <message id="Translation.dc_help_littleCircle">
        <source>Little circle</source>
        <translation>Petit cercle</translation>
    </message>
    <message id="Translation.dc_help_bigCircle">
        <source>Big circle</source>
        <translation>Grand cercle</translation>
    </message>
    <message id="Translation.dc_help_chooseStamp">
        <source>Choose the kind of stamp to use</source>
        <translation>Choisissez le type de tampon à utiliser</translation>
    </message>
    <message id="Translation.dc_help_inc_Options">
        <source>To choose the incrementing options</source>
        <translation>Pour choisir les options d'incrémentation</translation>
    </message>
    <message id="Translation.dc_help_add">
        <source>To add text before and after the name of the stamped files</source>
        <translation>Pour ajouter du texte avant et après le nom des fichiers tamponnés</translation>
    </message>
    <message id="Translation.dc_cue_meOtherLLP">
        <source>ME &amp; OTHERS LLP</source>
        <translation>MOI &amp; ASSOCIÉS AARPI</translation>
    </message>
    <message id="Translation.dc_cue_AssociatedLawyers">
        <source>Associated Lawyers</source>
        <translation>Avocats associés</translation>
    </message>
    <message id="Translation.dc_cue_mail">
        <source>Mail : contact@example.com</source>
        <translation>Courriel : contact@example.com</translation>
    </message>
    <message id="Translation.dc_msg_pdfFilesCreated">
        <source>Pdf file(s) created : </source>
        <translation>Fichier(s) pdf créé(s) : </translation>
    </message>
    <message id="Translation.dc_Piece_spc">
        <source>Piece </source>
        <translation>Pièce </translation>
    </message>
    <message id="Translation.dc_to">
        <source>to</source>
        <translation>à</translation>
    </message>
    <message id="Translation.dc_null_Size">
        <source>Font size cannot be null!</source>
        <translation>La taille de police ne peut pas être nulle !</translation>
    </message>
    <message id="Translation.dc_select_folder">
        <source>Select a destination folder</source>
        <translation>Choisissez un dossier de destination</translation>
    </message>
    <message id="Translation.dc_chooseAnotherFolder">
        <source>Choose another folder!</source>
        <translation>Choisissez un autre dossier !</translation>
    </message>
    <message id="Translation.dc_not_same_folder">
        <source>Only works if the files to be numbered are not in the destination folder!</source>
        <translation>Ne fonctionne que si les fichiers à numéroter ne sont pas dans le dossier de destination !</translation>
    </message>
    <message id="Translation.dc_alert_firstUse">
        <source>On first use, if drag-and-drop does not work, quit Ombrelo and then restart it!</source>
        <translation>Lors de la première utilisation, si le glisser-déposer ne fonctionne pas, quittez Ombrelo puis relancez-le !</translation>
    </message>
    <message id="Translation.dc_error">
        <source>Error : </source>
        <translation>Erreur : </translation>
    </message>
    <message id="Translation.dc_prefs_unable">
        <source>Unable to save preferences!</source>
        <translation>Impossible d'enregistrer les préférences !</translation>
    </message>
    <message id="Translation.dc_list_copied">
        <source>List of stamped pieces copied to the clipboard.</source>
        <translation>Liste des pièces tamponnées copiée dans le presse-papiers.</translation>
    </message>
    <message id="Translation.dc_About">
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message id="Translation.dc_OK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="Translation.dc_MBS_PDF">
        <source>uses the qpdf library for PDF files</source>
        <translation>utilise la bibliothèque qpdf pour les fichiers PDF</translation>
    </message>
    <message id="Translation.dc_reset_list">
        <source>Reset list...</source>
        <translation>Effacer la liste...</translation>
    </message>
    <message id="Translation.dc_MsgRAZList">
        <source>Clear the list of stamped pieces?
This command does not delete the pieces but only the list of stamped pieces, list copied to the clipboard after each new stamping.
It is cleared when you exit the program.</source>
        <translation>Effacer la liste des pièces tamponnées ?
Cette commande ne supprime pas les pièces mais seulement la liste des pièces tamponnées, liste copiée dans le presse-papiers après chaque nouveau tamponnage.
Elle est effacée quand vous quittez le programme.</translation>
    </message>
    <message id="Translation.dc_inc_Options">
        <source>Incrementing options</source>
        <translation>Options d'incrémentation</translation>
    </message>
    <message id="Translation.dc_inc_options_text1">
        <source>This option only affects the incrementation of composed numbers.</source>
        <translation>Cette option ne concerne que l'incrémentation des numéros composés.</translation>
    </message>
    <message id="Translation.dc_inc_options_text2">
        <source>And only for the proposed number for the next document after stamping a document.</source>
        <translation>Et seulement pour le numéro proposé pour le document suivant après le tamponnage d'un document.</translation>
    </message>
    <message id="Translation.dc_increment_2P">
        <source>Increment :</source>
        <translation>Incrémenter :</translation>
    </message>
    <message id="Translation.dc_result_2P">
        <source>Result :</source>
        <translation>Résultat :</translation>
    </message>
    <message id="Translation.dc_always_first_member">
        <source>Always the first member</source>
        <translation>Toujours le premier membre</translation>
    </message>
    <message id="Translation.dc_automatic">
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message id="Translation.dc_always_second_member">
        <source>Always the second member</source>
        <translation>Toujours le second membre</translation>
    </message>
    <message id="Translation.dc_explain_auto1">
        <source>* The result with "Automatic" option depends of many parameters :</source>
        <translation>* Le résultat avec l'option "Automatique" dépend de plusieurs paramètres :</translation>
    </message>
    <message id="Translation.dc_explain_auto2">
        <source>If you stamp a document with many pages and the "All pages" and "and incrementing" options on, the new number will be like "Always the first member".
In all other cases, it will be like "Always the second member".</source>
        <translation>Si vous tamponnez un document de plusieurs pages avec les options "Toutes les pages" et "et incrémenter" cochées, le nouveau numéro sera comme avec "Toujours le premier membre".
Dans tous les autres cas, il sera comme avec "Toujours le second membre".</translation>
    </message>
    <message id="Translation.dc_explain_result3">
        <source>B-x -&gt; B-(x+1+nb pages stamped)</source>
        <translation>B-x -&gt; B-(x+1+nb pages tamponnées)</translation>
    </message>
</context>
</TS>
