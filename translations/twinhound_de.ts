<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>twh::AboutFrm</name>
    <message>
        <source>About Twinhound</source>
        <translation>Über Twinhound</translation>
    </message>
    <message>
        <source>Version %1
</source>
        <translation>Version %1
</translation>
    </message>
    <message>
        <source>Finds duplicate files and helps you get rid of them.</source>
        <translation>Findet doppelte Dateien und hilft Ihnen, sie loszuwerden.</translation>
    </message>
</context>
<context>
    <name>twh::Export</name>
    <message>
        <source>Export Result</source>
        <translation>Ergebnis exportieren</translation>
    </message>
    <message>
        <source>Comma Separated Values(CSV)|*.csv</source>
        <translation>Kommagetrennte Werte (CSV)|*.csv</translation>
    </message>
    <message>
        <source>Successfully Completed!</source>
        <translation>Erfolgreich abgeschlossen!</translation>
    </message>
    <message>
        <source>Export Result HTML|*.htm</source>
        <translation>Ergebnis als HTML exportieren|*.htm</translation>
    </message>
    <message>
        <source>List Exported Successful</source>
        <translation>Liste erfolgreich exportiert</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Exporting %1/%2 Please wait...</source>
        <translation>Exportiere %1/%2, bitte warten...</translation>
    </message>
</context>
<context>
    <name>twh::FileInfoFrm</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Picture Viewer</source>
        <translation>Bildbetrachter</translation>
    </message>
    <message>
        <source>Do you want to disable picture viewer.</source>
        <translation>Möchten Sie den Bildbetrachter ausschalten?</translation>
    </message>
</context>
<context>
    <name>twh::FileOperations</name>
    <message>
        <source>copied</source>
        <translation>kopiert</translation>
    </message>
    <message>
        <source>moved</source>
        <translation>verschoben</translation>
    </message>
    <message>
        <source>moved to the Trash</source>
        <translation>in den Papierkorb verschoben</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>gelöscht</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Kopiere</translation>
    </message>
    <message>
        <source>Moving</source>
        <translation>Verschiebe</translation>
    </message>
    <message>
        <source>Moving to the Trash</source>
        <translation>Verschiebe in den Papierkorb</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>Lösche</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>%1 %2 of %3: %4</source>
        <translation>%1 %2 von %3: %4</translation>
    </message>
    <message>
        <source>%1 of %2 could not be %3:</source>
        <translation>%1 von %2 konnten nicht %3 werden:</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
    <message>
        <source>Cancelled: %1 %2 not %3.</source>
        <translation>Abgebrochen: %1 %2 nicht %3.</translation>
    </message>
    <message>
        <source>was</source>
        <translation>wurde</translation>
    </message>
    <message>
        <source>were</source>
        <translation>wurden</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this file for good? It does not go to the Trash.</source>
        <translation>Möchten Sie diese Datei wirklich endgültig löschen? Sie kommt nicht in den Papierkorb.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these %1 files for good? They do not go to the Trash.</source>
        <translation>Möchten Sie diese %1 Dateien wirklich endgültig löschen? Sie kommen nicht in den Papierkorb.</translation>
    </message>
    <message>
        <source>Are you sure you want to move this file to the Trash?</source>
        <translation>Möchten Sie diese Datei wirklich in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <source>Are you sure you want to move these %1 files to the Trash?</source>
        <translation>Möchten Sie diese %1 Dateien wirklich in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Please mark files before copying!</source>
        <translation>Bitte markieren Sie vor dem Kopieren Dateien!</translation>
    </message>
    <message>
        <source>Please mark files before moving!</source>
        <translation>Bitte markieren Sie vor dem Verschieben Dateien!</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>Kopieren...</translation>
    </message>
    <message>
        <source>Moving...</source>
        <translation>Verschieben...</translation>
    </message>
    <message>
        <source>Copy selected files to</source>
        <translation>Ausgewählte Dateien kopieren nach</translation>
    </message>
    <message>
        <source>Move selected files to</source>
        <translation>Ausgewählte Dateien verschieben nach</translation>
    </message>
    <message>
        <source>The files cannot be %1 to %2: %3</source>
        <translation>Die Dateien können nicht nach %2 %1 werden: %3</translation>
    </message>
    <message>
        <source>Please mark files before deleting!</source>
        <translation>Bitte markieren Sie vor dem Löschen Dateien!</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Löschen...</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Please type new name for</source>
        <translation>Bitte geben Sie den neuen Namen ein für</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>A file name cannot contain any of the following characters:</source>
        <translation>Ein Dateiname darf keines der folgenden Zeichen enthalten:</translation>
    </message>
    <message>
        <source>%1 cannot be renamed to %2: %3</source>
        <translation>%1 kann nicht in %2 umbenannt werden: %3</translation>
    </message>
    <message>
        <source>replaced with hard links</source>
        <translation>durch Hardlinks ersetzt</translation>
    </message>
    <message>
        <source>replaced with clones</source>
        <translation>durch Klone ersetzt</translation>
    </message>
    <message>
        <source>Linking</source>
        <translation>Verlinke</translation>
    </message>
    <message>
        <source>Cloning</source>
        <translation>Klone</translation>
    </message>
    <message>
        <source> (and so are the other %1)</source>
        <translation> (ebenso die anderen %1)</translation>
    </message>
    <message>
        <source>Replaced, with a warning:</source>
        <translation>Ersetzt, mit einer Warnung:</translation>
    </message>
    <message>
        <source>Are you sure you want to replace this file with a hard link to its kept copy?</source>
        <translation>Möchten Sie diese Datei wirklich durch einen Hardlink auf ihre behaltene Kopie ersetzen?</translation>
    </message>
    <message>
        <source>Are you sure you want to replace these %1 files with hard links to their kept copies?</source>
        <translation>Möchten Sie diese %1 Dateien wirklich durch Hardlinks auf ihre behaltenen Kopien ersetzen?</translation>
    </message>
    <message>
        <source>Are you sure you want to replace this file with a clone of its kept copy?</source>
        <translation>Möchten Sie diese Datei wirklich durch einen Klon ihrer behaltenen Kopie ersetzen?</translation>
    </message>
    <message>
        <source>Are you sure you want to replace these %1 files with clones of their kept copies?</source>
        <translation>Möchten Sie diese %1 Dateien wirklich durch Klone ihrer behaltenen Kopien ersetzen?</translation>
    </message>
    <message>
        <source>Please mark files before replacing!</source>
        <translation>Bitte markieren Sie vor dem Ersetzen Dateien!</translation>
    </message>
    <message>
        <source>Replacing...</source>
        <translation>Ersetzen...</translation>
    </message>
</context>
<context>
    <name>twh::FileOperationsProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>twh::FolderFrm</name>
    <message>
        <source>Add/Exclude Folders</source>
        <translation>Ordner hinzufügen/ausschließen</translation>
    </message>
    <message>
        <source>Path :</source>
        <translation>Pfad :</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Choose Folder to Search</source>
        <translation>Zu durchsuchenden Ordner wählen</translation>
    </message>
    <message>
        <source>Include Sub Folders</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Scan All Files</source>
        <translation>Alle Dateien durchsuchen</translation>
    </message>
    <message>
        <source>Scans the following files</source>
        <translation>Folgende Dateien durchsuchen</translation>
    </message>
    <message>
        <source>File Types</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>Add a file type</source>
        <translation>Dateityp hinzufügen</translation>
    </message>
    <message>
        <source>Delete the selected file type</source>
        <translation>Gewählten Dateityp löschen</translation>
    </message>
    <message>
        <source>Exclude Folder</source>
        <translation>Ordner ausschließen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please type File Extention</source>
        <translation>Bitte geben Sie die Dateiendung ein</translation>
    </message>
    <message>
        <source>Please select at least one file type</source>
        <translation>Bitte wählen Sie mindestens einen Dateityp</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>twh::MainFrm</name>
    <message>
        <source>Byte to Byte</source>
        <translation>Byte für Byte</translation>
    </message>
    <message>
        <source>Cyclic Redundancy Check (CRC32)</source>
        <translation>Zyklische Redundanzprüfung (CRC32)</translation>
    </message>
    <message>
        <source>Same Name Files</source>
        <translation>Gleichnamige Dateien</translation>
    </message>
    <message>
        <source>Zero Size Files</source>
        <translation>Dateien der Größe null</translation>
    </message>
    <message>
        <source>Add a search location</source>
        <translation>Suchort hinzufügen</translation>
    </message>
    <message>
        <source>Remove the selected location</source>
        <translation>Gewählten Suchort entfernen</translation>
    </message>
    <message>
        <source>Search Engine</source>
        <translation>Suchverfahren</translation>
    </message>
    <message>
        <source>Protect Windows Folders</source>
        <translation>Systemordner schützen</translation>
    </message>
    <message>
        <source>Include Hidden Folders and Files</source>
        <translation>Versteckte Ordner und Dateien einbeziehen</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>It is highly recommended to leave this option checked to prevent loss of data.
Do you want to leave this option</source>
        <translation>Es wird dringend empfohlen, diese Option eingeschaltet zu lassen, um Datenverlust zu vermeiden.
Möchten Sie die Option eingeschaltet lassen?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Scan</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;bbrechen</translation>
    </message>
    <message>
        <source>&amp;New Session</source>
        <translation>&amp;Neue Sitzung</translation>
    </message>
    <message>
        <source>&amp;Load Session</source>
        <translation>Sitzung &amp;laden</translation>
    </message>
    <message>
        <source>S&amp;ave Session</source>
        <translation>Sitzung spei&amp;chern</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>Export in &amp;HTML</source>
        <translation>Als &amp;HTML exportieren</translation>
    </message>
    <message>
        <source>Export in &amp;CSV</source>
        <translation>Als &amp;CSV exportieren</translation>
    </message>
    <message>
        <source>Show &amp;Picture Viewer</source>
        <translation>Bildbetrach&amp;ter anzeigen</translation>
    </message>
    <message>
        <source>Send to &amp;Recycle Bin</source>
        <translation>In den &amp;Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>&amp;Action</source>
        <translation>&amp;Aktion</translation>
    </message>
    <message>
        <source>&amp;Mark</source>
        <translation>&amp;Markieren</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>&amp;Keine</translation>
    </message>
    <message>
        <source>Mark &amp;All</source>
        <translation>&amp;Alle markieren</translation>
    </message>
    <message>
        <source>Mark &amp;Selected</source>
        <translation>Auswahl &amp;markieren</translation>
    </message>
    <message>
        <source>&amp;UnMark Selected</source>
        <translation>Markierung der A&amp;uswahl aufheben</translation>
    </message>
    <message>
        <source>Mark &amp;Folder</source>
        <translation>&amp;Ordner markieren</translation>
    </message>
    <message>
        <source>Mark All &amp;Duplicates</source>
        <translation>Alle &amp;Duplikate markieren</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Mo&amp;ve </source>
        <translation>&amp;Verschieben </translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Open File</source>
        <translation>Datei ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>Copy &amp;Path to Clipboard</source>
        <translation>&amp;Pfad in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>File Propert&amp;ies</source>
        <translation>Datei&amp;eigenschaften</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;About Twinhound</source>
        <translation>&amp;Über Twinhound</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Markieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>Betrachter</translation>
    </message>
    <message>
        <source>Recycle</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Add search path and click on the scan button to start search.</source>
        <translation>Fügen Sie einen Suchpfad hinzu und klicken Sie auf „Suchen“, um die Suche zu starten.</translation>
    </message>
    <message>
        <source>Please add search path first.</source>
        <translation>Bitte fügen Sie zuerst einen Suchpfad hinzu.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Are you sure to cancel searching?</source>
        <translation>Möchten Sie die Suche wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Cancel Search</source>
        <translation>Suche abbrechen</translation>
    </message>
    <message>
        <source>100% Completed</source>
        <translation>100 % abgeschlossen</translation>
    </message>
    <message>
        <source>%p%</source>
        <translation>%p %</translation>
    </message>
    <message>
        <source>%p% - %1 left</source>
        <translation>%p % – noch %1</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Verbleibende Zeit: %1</translation>
    </message>
    <message>
        <source>Replace with &amp;Hard Link</source>
        <translation>Durch &amp;Hardlink ersetzen</translation>
    </message>
    <message>
        <source>Replace with C&amp;lone</source>
        <translation>Durch Klo&amp;n ersetzen</translation>
    </message>
</context>
<context>
    <name>twh::Marking</name>
    <message>
        <source>0 Bytes</source>
        <translation>0 Byte</translation>
    </message>
    <message>
        <source> Bytes</source>
        <translation> Byte</translation>
    </message>
    <message>
        <source>Total Files Marked </source>
        <translation>Markierte Dateien insgesamt </translation>
    </message>
    <message>
        <source> Size </source>
        <translation> Größe </translation>
    </message>
</context>
<context>
    <name>twh::PreviewController</name>
    <message>
        <source>The setting &quot;Show Picture Viewer&quot; could not be saved: </source>
        <translation>Die Einstellung „Bildbetrachter anzeigen“ konnte nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>twh::PropertiesDialog</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Symbolic link</source>
        <translation>Symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>Named pipe</source>
        <translation>Benannte Pipe</translation>
    </message>
    <message>
        <source>Socket</source>
        <translation>Socket</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source> Properties</source>
        <translation> – Eigenschaften</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Letzter Zugriff</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Status geändert</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Eigentümer</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Zugriffsrechte</translation>
    </message>
    <message>
        <source> bytes)</source>
        <translation> Byte)</translation>
    </message>
</context>
<context>
    <name>twh::ResultModel</name>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Size(Bytes)</source>
        <translation>Größe (Byte)</translation>
    </message>
    <message>
        <source>Last Modified.</source>
        <translation>Zuletzt geändert</translation>
    </message>
    <message>
        <source>File Version</source>
        <translation>Dateiversion</translation>
    </message>
    <message>
        <source>Grp.No.</source>
        <translation>Gr.-Nr.</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
</context>
<context>
    <name>twh::ScanStatus</name>
    <message>
        <source>Scanning... </source>
        <translation>Durchsuche... </translation>
    </message>
    <message>
        <source>Starting search engine, please wait...</source>
        <translation>Suche wird gestartet, bitte warten...</translation>
    </message>
    <message>
        <source>Search Terminated.</source>
        <translation>Suche abgebrochen.</translation>
    </message>
    <message>
        <source>Search Completed.</source>
        <translation>Suche abgeschlossen.</translation>
    </message>
    <message>
        <source>Files : </source>
        <translation>Dateien : </translation>
    </message>
    <message>
        <source>Folders : </source>
        <translation>Ordner : </translation>
    </message>
    <message>
        <source>Duplicates : </source>
        <translation>Duplikate : </translation>
    </message>
    <message>
        <source>Searching for duplicates...(%1/%2) %3%</source>
        <translation>Suche nach Duplikaten...(%1/%2) %3 %</translation>
    </message>
    <message>
        <source>Searching for same name files...(%1/%2) %3%</source>
        <translation>Suche nach gleichnamigen Dateien...(%1/%2) %3 %</translation>
    </message>
    <message>
        <source>Loading Searched Result...</source>
        <translation>Lade Suchergebnis...</translation>
    </message>
    <message>
        <source>Loading Searched Result...(%1/%2)</source>
        <translation>Lade Suchergebnis...(%1/%2)</translation>
    </message>
</context>
<context>
    <name>twh::SearchList</name>
    <message>
        <source>Search Locations </source>
        <translation>Suchorte </translation>
    </message>
    <message>
        <source>Sub Folders</source>
        <translation>Unterordner</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Search Locations</source>
        <translation>Suchorte</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>twh::Session</name>
    <message>
        <source>Search Session</source>
        <translation>Suchsitzung</translation>
    </message>
    <message>
        <source>Twinhound Files|*.twh</source>
        <translation>Twinhound-Dateien|*.twh</translation>
    </message>
    <message>
        <source>File Not Found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>twh::ShellActions</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>There is no program associated with the specified type of file.</source>
        <translation>Diesem Dateityp ist kein Programm zugeordnet.</translation>
    </message>
</context>
<context>
    <name>twh::Toolbar</name>
    <message>
        <source>This will delete the files permanently i.e., they are not sent to the recycle bin.</source>
        <translation>Damit werden die Dateien endgültig gelöscht, d. h. sie kommen nicht in den Papierkorb.</translation>
    </message>
    <message>
        <source>Are you sure to preceed.</source>
        <translation>Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>The setting &quot;Send to Recycle Bin&quot; could not be saved: </source>
        <translation>Die Einstellung „In den Papierkorb verschieben“ konnte nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
</TS>
