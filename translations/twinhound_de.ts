<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DigestCache</name>
    <message>
        <source>The digest cache is off: %1 cannot be written (%2).</source>
        <translation>Der Prüfsummen-Cache ist aus: %1 kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>The digest cache %1 was damaged or not Twinhound&apos;s; it was moved aside to %2 and a new one was started.</source>
        <translation>Der Prüfsummen-Cache %1 war beschädigt oder nicht von Twinhound; er wurde nach %2 verschoben und ein neuer angelegt.</translation>
    </message>
    <message>
        <source>The digest cache is off: there is no home folder to keep it in.</source>
        <translation>Der Prüfsummen-Cache ist aus: Es gibt keinen Benutzerordner, in dem er liegen könnte.</translation>
    </message>
    <message>
        <source>The digest cache is off: %1 is locked by another program.</source>
        <translation>Der Prüfsummen-Cache ist aus: %1 ist von einem anderen Programm gesperrt.</translation>
    </message>
    <message>
        <source>The digest cache is off: the kernel&apos;s periodic writeback is off or unknown (vm.dirty_writeback_centisecs), so a file written through a memory mapping could keep its times.</source>
        <translation>Der Prüfsummen-Cache ist aus: das regelmäßige Zurückschreiben des Kernels ist aus oder unbekannt (vm.dirty_writeback_centisecs), so könnte eine über eine Speicherabbildung beschriebene Datei ihre Zeiten behalten.</translation>
    </message>
    <message>
        <source>The digest cache is off: %1 is damaged (%2); it is moved aside when the program ends.</source>
        <translation>Der Prüfsummen-Cache ist aus: %1 ist beschädigt (%2); er wird beiseitegelegt, wenn das Programm endet.</translation>
    </message>
</context>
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
    <name>twh::App</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>usage: twinhound [FILE.twh]
Finds duplicate files and helps you get rid of them. With a session file, loads it
and starts its search at once.

  --help       show this text and exit
  --version    show the version and exit

Qt&apos;s own options (-platform, -style, ...) are understood too.
</source>
        <translation>Aufruf: twinhound [DATEI.twh]
Findet doppelte Dateien und hilft, sie loszuwerden. Mit einer Sitzungsdatei wird sie
geladen und ihre Suche sofort gestartet.

  --help       diesen Text zeigen und beenden
  --version    die Version zeigen und beenden

Qts eigene Optionen (-platform, -style, ...) werden ebenfalls verstanden.
</translation>
    </message>
</context>
<context>
    <name>twh::DuplicateFoldersFrm</name>
    <message>
        <source>Duplicate Folders</source>
        <translation>Doppelte Ordner</translation>
    </message>
    <message>
        <source>No two folders in the search locations have the same content.</source>
        <translation>Keine zwei Ordner in den Suchorten haben denselben Inhalt.</translation>
    </message>
    <message numerus="yes">
        <source>%n group(s) of folders with the same content, the largest first. Check the folders to remove; each group keeps at least one.</source>
        <translation>
            <numerusform>%n Gruppe von Ordnern mit demselben Inhalt, die größte zuerst. Haken Sie die zu entfernenden Ordner an; jede Gruppe behält mindestens einen.</numerusform>
            <numerusform>%n Gruppen von Ordnern mit demselben Inhalt, die größte zuerst. Haken Sie die zu entfernenden Ordner an; jede Gruppe behält mindestens einen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) with the same content</source>
        <translation>
            <numerusform>%n Ordner mit demselben Inhalt</numerusform>
            <numerusform>%n Ordner mit demselben Inhalt</numerusform>
        </translation>
    </message>
    <message>
        <source>In a reference location: it is never changed</source>
        <translation>In einem Referenzort: Er wird nie geändert</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Moves the checked folders to the Trash</source>
        <translation>Verschiebt die angehakten Ordner in den Papierkorb</translation>
    </message>
    <message>
        <source>Deletes the checked folders for good</source>
        <translation>Löscht die angehakten Ordner endgültig</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Löschen...</translation>
    </message>
    <message>
        <source>Every folder of a group is checked: leave at least one folder of each group unchecked, to keep its files (%1).</source>
        <translation>Jeder Ordner einer Gruppe ist angehakt: Lassen Sie in jeder Gruppe mindestens einen Ordner frei, damit seine Dateien bleiben (%1).</translation>
    </message>
    <message>
        <source>Please check the folders to delete first!</source>
        <translation>Bitte haken Sie zuerst die zu löschenden Ordner an!</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message numerus="yes">
        <source>Move %n folder(s) to the Trash? Each of their files goes only while its copy in a folder you keep is still there and byte for byte equal.</source>
        <translation>
            <numerusform>%n Ordner in den Papierkorb verschieben? Jede seiner Dateien geht nur, solange ihre Kopie in einem Ordner, den Sie behalten, noch da und Byte für Byte gleich ist.</numerusform>
            <numerusform>%n Ordner in den Papierkorb verschieben? Jede ihrer Dateien geht nur, solange ihre Kopie in einem Ordner, den Sie behalten, noch da und Byte für Byte gleich ist.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n folder(s) for good? They do not go to the Trash. Each of their files goes only while its copy in a folder you keep is still there and byte for byte equal.</source>
        <translation>
            <numerusform>%n Ordner endgültig löschen? Er kommt nicht in den Papierkorb. Jede seiner Dateien geht nur, solange ihre Kopie in einem Ordner, den Sie behalten, noch da und Byte für Byte gleich ist.</numerusform>
            <numerusform>%n Ordner endgültig löschen? Sie kommen nicht in den Papierkorb. Jede ihrer Dateien geht nur, solange ihre Kopie in einem Ordner, den Sie behalten, noch da und Byte für Byte gleich ist.</numerusform>
        </translation>
    </message>
    <message>
        <source>Its files are gone</source>
        <translation>Seine Dateien sind fort</translation>
    </message>
    <message>
        <source>Mo&amp;ve...</source>
        <translation>&amp;Verschieben...</translation>
    </message>
    <message>
        <source>Moves the checked folders, each whole, into a folder you choose</source>
        <translation>Verschiebt die angehakten Ordner, jeden ganz, in einen Ordner Ihrer Wahl</translation>
    </message>
    <message>
        <source>Moving...</source>
        <translation>Verschieben...</translation>
    </message>
    <message>
        <source>Please check the folders to move first!</source>
        <translation>Bitte haken Sie zuerst die zu verschiebenden Ordner an!</translation>
    </message>
    <message>
        <source>Move the checked folders to</source>
        <translation>Die angehakten Ordner verschieben nach</translation>
    </message>
    <message>
        <source>The folders cannot be moved to %1: %2</source>
        <translation>Die Ordner können nicht nach %1 verschoben werden: %2</translation>
    </message>
    <message>
        <source>The folders cannot be moved into one of themselves (%1).</source>
        <translation>Die Ordner können nicht in einen von ihnen selbst verschoben werden (%1).</translation>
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
    <message>
        <source>The list could not be exported: &quot;%1&quot; cannot be written.
%2</source>
        <translation>Die Liste konnte nicht exportiert werden: „%1“ kann nicht geschrieben werden.
%2</translation>
    </message>
    <message>
        <source>JavaScript Object Notation(JSON)|*.json</source>
        <translation>JavaScript Object Notation (JSON)|*.json</translation>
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
        <source>not known from a scan</source>
        <translation>nicht aus einer Suche bekannt</translation>
    </message>
    <message>
        <source>unknown operation</source>
        <translation>unbekannter Vorgang</translation>
    </message>
    <message>
        <source>no kept copy of its group is left</source>
        <translation>von ihrer Gruppe ist keine behaltene Kopie übrig</translation>
    </message>
    <message>
        <source>its kept copy is gone or changed since the scan (%1)</source>
        <translation>ihre behaltene Kopie ist verschwunden oder hat sich seit der Suche geändert (%1)</translation>
    </message>
    <message>
        <source>Every file of 1 group is marked: moving them leaves no copy of that group in its folders.</source>
        <translation>Alle Dateien von 1 Gruppe sind markiert: Wenn sie verschoben werden, bleibt von dieser Gruppe keine Kopie in ihren Ordnern.</translation>
    </message>
    <message>
        <source>Every file of %1 groups is marked: moving them leaves no copy of those groups in their folders.</source>
        <translation>Alle Dateien von %1 Gruppen sind markiert: Wenn sie verschoben werden, bleibt von diesen Gruppen keine Kopie in ihren Ordnern.</translation>
    </message>
    <message>
        <source>Every file of 1 group is marked: no copy of that group would be left outside the Trash.</source>
        <translation>Alle Dateien von 1 Gruppe sind markiert: Außerhalb des Papierkorbs bliebe von dieser Gruppe keine Kopie übrig.</translation>
    </message>
    <message>
        <source>Every file of %1 groups is marked: no copy of those groups would be left outside the Trash.</source>
        <translation>Alle Dateien von %1 Gruppen sind markiert: Außerhalb des Papierkorbs bliebe von diesen Gruppen keine Kopie übrig.</translation>
    </message>
    <message>
        <source>Every file of 1 group is marked: no copy of that group would be left.</source>
        <translation>Alle Dateien von 1 Gruppe sind markiert: Von dieser Gruppe bliebe keine Kopie übrig.</translation>
    </message>
    <message>
        <source>Every file of %1 groups is marked: no copy of those groups would be left.</source>
        <translation>Alle Dateien von %1 Gruppen sind markiert: Von diesen Gruppen bliebe keine Kopie übrig.</translation>
    </message>
    <message>
        <source>Do you want to go on with these groups too? No does nothing at all.</source>
        <translation>Möchten Sie auch mit diesen Gruppen fortfahren? Bei „Nein“ geschieht gar nichts.</translation>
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
        <source>no kept copy to link to</source>
        <translation>keine behaltene Kopie, zu der verknüpft werden kann</translation>
    </message>
    <message>
        <source>already the same file as its kept copy; nothing to do</source>
        <translation>bereits dieselbe Datei wie ihre behaltene Kopie; nichts zu tun</translation>
    </message>
    <message>
        <source>it is in a reference location, which is never changed</source>
        <translation>sie liegt in einem Referenzort, der nie geändert wird</translation>
    </message>
    <message>
        <source> (the same for the other %1)</source>
        <translation> (ebenso für die anderen %1)</translation>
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
    <message>
        <source>%1 cannot be renamed: %2</source>
        <translation>%1 kann nicht umbenannt werden: %2</translation>
    </message>
    <message>
        <source>1 marked file has no byte-equal copy left unmarked: the files of &quot;Same Name Files&quot; share a name, not always their content.</source>
        <translation>1 markierte Datei hat keine bytegleiche Kopie mehr, die unmarkiert bleibt: Die Dateien von „Gleichnamige Dateien“ teilen einen Namen, nicht immer ihren Inhalt.</translation>
    </message>
    <message>
        <source>%1 marked files have no byte-equal copy left unmarked: the files of &quot;Same Name Files&quot; share a name, not always their content.</source>
        <translation>%1 markierte Dateien haben keine bytegleiche Kopie mehr, die unmarkiert bleibt: Die Dateien von „Gleichnamige Dateien“ teilen einen Namen, nicht immer ihren Inhalt.</translation>
    </message>
    <message>
        <source>Do you want to go on with these files too? No does nothing at all.</source>
        <translation>Möchten Sie auch mit diesen Dateien fortfahren? Bei „Nein“ geschieht gar nichts.</translation>
    </message>
    <message>
        <source>not a copy of the kept file</source>
        <translation>keine Kopie der behaltenen Datei</translation>
    </message>
    <message>
        <source>Done, with a warning:</source>
        <translation>Erledigt, mit einer Warnung:</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>open for writing by another program</source>
        <translation>von einem anderen Programm zum Schreiben geöffnet</translation>
    </message>
    <message>
        <source>could not check whether another program has it open for writing (%1)</source>
        <translation>konnte nicht prüfen, ob ein anderes Programm sie zum Schreiben geöffnet hat (%1)</translation>
    </message>
    <message>
        <source>its kept copies are in a reference location, and a hard link would tie it to them</source>
        <translation>ihre behaltenen Kopien liegen an einem Referenzort, und ein harter Link würde sie an diese binden</translation>
    </message>
    <message>
        <source>1 marked picture has no byte-equal copy left unmarked: similar pictures are not copies, and what it holds is gone with it.</source>
        <translation>1 markiertes Bild hat keine bytegleiche unmarkierte Kopie mehr: ähnliche Bilder sind keine Kopien, und was es zeigt, geht mit ihm verloren.</translation>
    </message>
    <message>
        <source>%1 marked pictures have no byte-equal copy left unmarked: similar pictures are not copies, and what they hold is gone with them.</source>
        <translation>%1 markierte Bilder haben keine bytegleiche unmarkierte Kopie mehr: ähnliche Bilder sind keine Kopien, und was sie zeigen, geht mit ihnen verloren.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1, %2 refused</source>
        <translation>%1, %2 abgelehnt</translation>
    </message>
    <message>
        <source>its kept copies are in the Trash, which may be emptied</source>
        <translation>seine behaltenen Kopien liegen im Papierkorb, der geleert werden kann</translation>
    </message>
    <message>
        <source>%1 of %2 refused, left as they were:</source>
        <translation>%1 von %2 abgelehnt, unverändert gelassen:</translation>
    </message>
    <message>
        <source>%1, %2 failed</source>
        <translation>%1, %2 fehlgeschlagen</translation>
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
    <name>twh::FileOps</name>
    <message>
        <source>cannot create the copy: </source>
        <translation>die Kopie kann nicht angelegt werden: </translation>
    </message>
    <message>
        <source>cannot copy the data: </source>
        <translation>die Daten können nicht kopiert werden: </translation>
    </message>
    <message>
        <source>the file changed while it was copied</source>
        <translation>die Datei hat sich beim Kopieren geändert</translation>
    </message>
    <message>
        <source>cannot write the copy to the disk: </source>
        <translation>die Kopie kann nicht auf den Datenträger geschrieben werden: </translation>
    </message>
    <message>
        <source>the copy differs from the original</source>
        <translation>die Kopie weicht vom Original ab</translation>
    </message>
    <message>
        <source>cannot check the copy: </source>
        <translation>die Kopie kann nicht geprüft werden: </translation>
    </message>
    <message>
        <source>cannot write the copy: </source>
        <translation>die Kopie kann nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>cannot give the copy its name: </source>
        <translation>die Kopie kann ihren Namen nicht erhalten: </translation>
    </message>
    <message>
        <source>not a regular file (links, folders and special files are never touched)</source>
        <translation>keine reguläre Datei (Verknüpfungen, Ordner und Spezialdateien werden nie angetastet)</translation>
    </message>
    <message>
        <source>changed since the scan (another file is at its path)</source>
        <translation>seit der Suche geändert (unter ihrem Pfad liegt eine andere Datei)</translation>
    </message>
    <message>
        <source>changed since the scan (size, modification or change time differs)</source>
        <translation>seit der Suche geändert (Größe, Änderungs- oder Statuszeit weicht ab)</translation>
    </message>
    <message>
        <source>cannot open the destination folder: </source>
        <translation>der Zielordner kann nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>it was replaced while it was copied</source>
        <translation>es wurde beim Kopieren ersetzt</translation>
    </message>
    <message>
        <source>cannot remove the original (%1); the copy was removed again</source>
        <translation>das Original kann nicht entfernt werden (%1); die Kopie wurde wieder entfernt</translation>
    </message>
    <message>
        <source>a file with that name already exists</source>
        <translation>es gibt bereits eine Datei mit diesem Namen</translation>
    </message>
    <message>
        <source>its new place could not keep: </source>
        <translation>der neue Ort konnte nicht behalten: </translation>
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
    <message>
        <source>Reference Folder</source>
        <translation>Referenzordner</translation>
    </message>
    <message>
        <source>Files here are compared, but never marked or changed</source>
        <translation>Dateien hier werden verglichen, aber nie markiert oder geändert</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Endung</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Stay on this file system</source>
        <translation>Auf diesem Dateisystem bleiben</translation>
    </message>
    <message>
        <source>Folders on other drives, shares or mounts below this folder are not searched</source>
        <translation>Ordner auf anderen Laufwerken, Freigaben oder Einhängepunkten unterhalb dieses Ordners werden nicht durchsucht</translation>
    </message>
    <message>
        <source>Exclude names :</source>
        <translation>Namen ausschließen :</translation>
    </message>
    <message>
        <source>Exclude names</source>
        <translation>Namen ausschließen</translation>
    </message>
    <message>
        <source>Files and folders whose name matches one of these patterns, separated by &quot;;&quot;, are left out (* any text, ? one character)</source>
        <translation>Dateien und Ordner, deren Name auf eines dieser Muster passt (getrennt durch &quot;;&quot;), werden ausgelassen (* beliebiger Text, ? ein Zeichen)</translation>
    </message>
</context>
<context>
    <name>twh::FolderPlan</name>
    <message numerus="yes">
        <source>%n folder(s) deleted</source>
        <translation>
            <numerusform>%n Ordner gelöscht</numerusform>
            <numerusform>%n Ordner gelöscht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) moved to the Trash</source>
        <translation>
            <numerusform>%n Ordner in den Papierkorb verschoben</numerusform>
            <numerusform>%n Ordner in den Papierkorb verschoben</numerusform>
        </translation>
    </message>
    <message>
        <source>another file of its folder is refused, and a folder goes whole or not at all</source>
        <translation>eine andere Datei seines Ordners wird abgelehnt, und ein Ordner geht ganz oder gar nicht</translation>
    </message>
    <message>
        <source>every folder of its group is marked: one must stay</source>
        <translation>jeder Ordner seiner Gruppe ist markiert: einer muss bleiben</translation>
    </message>
    <message>
        <source>it still holds files or folders, which the search did not include or which could not go</source>
        <translation>er enthält noch Dateien oder Ordner, die die Suche nicht einschloss oder die nicht entfernt werden konnten</translation>
    </message>
    <message>
        <source>Cancelled: the files not reached yet are where they were.</source>
        <translation>Abgebrochen: Die noch nicht erreichten Dateien sind, wo sie waren.</translation>
    </message>
    <message numerus="yes">
        <source>, %n refused</source>
        <translation>
            <numerusform>, %n abgelehnt</numerusform>
            <numerusform>, %n abgelehnt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n left</source>
        <translation>
            <numerusform>, %n geblieben</numerusform>
            <numerusform>, %n geblieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) refused; nothing in them was touched:</source>
        <translation>
            <numerusform>%n Ordner abgelehnt; nichts darin wurde angerührt:</numerusform>
            <numerusform>%n Ordner abgelehnt; nichts darin wurde angerührt:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) stayed:</source>
        <translation>
            <numerusform>%n Ordner ist geblieben:</numerusform>
            <numerusform>%n Ordner sind geblieben:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not go:</source>
        <translation>
            <numerusform>%n Datei konnte nicht entfernt werden:</numerusform>
            <numerusform>%n Dateien konnten nicht entfernt werden:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) moved</source>
        <translation>
            <numerusform>%n Ordner verschoben</numerusform>
            <numerusform>%n Ordner verschoben</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>twh::KeptCopy</name>
    <message>
        <source>no longer equal to its kept copy (%1)</source>
        <translation>nicht mehr gleich ihrer behaltenen Kopie (%1)</translation>
    </message>
    <message>
        <source>its kept copy cannot be read (%1)</source>
        <translation>ihre behaltene Kopie kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>its kept copy is gone or changed since the scan (%1)</source>
        <translation>ihre behaltene Kopie ist verschwunden oder hat sich seit der Suche geändert (%1)</translation>
    </message>
    <message>
        <source>gone</source>
        <translation>verschwunden</translation>
    </message>
    <message>
        <source>another file is at its path</source>
        <translation>unter ihrem Pfad liegt eine andere Datei</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>the same file as its kept copy; deleting it frees no space</source>
        <translation>dieselbe Datei wie ihre behaltene Kopie; sie zu löschen gibt keinen Platz frei</translation>
    </message>
    <message>
        <source>none left</source>
        <translation>keine mehr übrig</translation>
    </message>
    <message>
        <source>changed while it was compared</source>
        <translation>beim Vergleichen geändert</translation>
    </message>
    <message>
        <source>changed since the scan (written while it was checked)</source>
        <translation>seit der Suche geändert (während der Prüfung beschrieben)</translation>
    </message>
    <message>
        <source>not equal to its kept copy (%1)</source>
        <translation>nicht gleich ihrer behaltenen Kopie (%1)</translation>
    </message>
</context>
<context>
    <name>twh::LinkReplace</name>
    <message>
        <source>not a regular file (links, folders and special files are never touched)</source>
        <translation>keine reguläre Datei (Verknüpfungen, Ordner und Spezialdateien werden nie angetastet)</translation>
    </message>
    <message>
        <source>changed since the scan</source>
        <translation>seit der Suche geändert</translation>
    </message>
    <message>
        <source>its kept copy changed since the scan</source>
        <translation>ihre behaltene Kopie hat sich seit der Suche geändert</translation>
    </message>
    <message>
        <source>on another file system than its kept copy</source>
        <translation>auf einem anderen Dateisystem als ihre behaltene Kopie</translation>
    </message>
    <message>
        <source>its file system does not support clones</source>
        <translation>ihr Dateisystem unterstützt keine Klone</translation>
    </message>
    <message>
        <source>cannot make the clone: </source>
        <translation>der Klon kann nicht angelegt werden: </translation>
    </message>
    <message>
        <source>cannot make the hard link: </source>
        <translation>die harte Verknüpfung kann nicht angelegt werden: </translation>
    </message>
    <message>
        <source>not seen by the scan</source>
        <translation>von der Suche nicht gesehen</translation>
    </message>
    <message>
        <source>not the same size as its kept copy</source>
        <translation>nicht so groß wie ihre behaltene Kopie</translation>
    </message>
    <message>
        <source>cannot open its kept copy: </source>
        <translation>ihre behaltene Kopie kann nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>already the same file as its kept copy</source>
        <translation>bereits dieselbe Datei wie ihre behaltene Kopie</translation>
    </message>
    <message>
        <source>cannot open the file: </source>
        <translation>die Datei kann nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>cannot create the clone: </source>
        <translation>der Klon kann nicht erstellt werden: </translation>
    </message>
    <message>
        <source>cannot give the clone the file&apos;s </source>
        <translation>der Klon kann nicht übernehmen: </translation>
    </message>
    <message>
        <source>the clone could not keep: </source>
        <translation>der Klon konnte nicht behalten: </translation>
    </message>
    <message>
        <source>cannot write the clone to the disk: </source>
        <translation>der Klon kann nicht auf den Datenträger geschrieben werden: </translation>
    </message>
    <message>
        <source>its replacement was changed before it could take its place</source>
        <translation>ihr Ersatz wurde geändert, bevor er ihren Platz einnehmen konnte</translation>
    </message>
    <message>
        <source>cannot put the replacement in its place: </source>
        <translation>der Ersatz kann nicht an ihren Platz gestellt werden: </translation>
    </message>
    <message>
        <source>changed while it was replaced; the changed file is left as %1 (%2)</source>
        <translation>während des Ersetzens geändert; die geänderte Datei bleibt als %1 liegen (%2)</translation>
    </message>
    <message>
        <source>replaced, but the old file is left as %1 (%2)</source>
        <translation>ersetzt, aber die alte Datei bleibt als %1 liegen (%2)</translation>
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
        <translation>Suchpfad hinzufügen und auf „Suchen“ klicken, um die Suche zu starten.</translation>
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
        <source>%p% - %1 left</source>
        <translation>%p % – noch %1</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Verbleibende Zeit: %1</translation>
    </message>
    <message>
        <source>Mark by &amp;Rule...</source>
        <translation>Nach &amp;Regel markieren...</translation>
    </message>
    <message>
        <source>&amp;Invert Marks in Groups</source>
        <translation>Markierungen &amp;in Gruppen umkehren</translation>
    </message>
    <message>
        <source>Unmark &amp;Group</source>
        <translation>Markierung der &amp;Gruppe aufheben</translation>
    </message>
    <message>
        <source>&amp;Scan Problems...</source>
        <translation>&amp;Suchprobleme...</translation>
    </message>
    <message>
        <source>Replace with &amp;Hard Link</source>
        <translation>Durch &amp;Hardlink ersetzen</translation>
    </message>
    <message>
        <source>Replace with C&amp;lone</source>
        <translation>Durch Klo&amp;n ersetzen</translation>
    </message>
    <message>
        <source>Forget the digests of every file read in earlier scans?
The next scan reads all files again.</source>
        <translation>Die Prüfsummen aller in früheren Suchen gelesenen Dateien vergessen?
Die nächste Suche liest alle Dateien erneut.</translation>
    </message>
    <message>
        <source>Clear Digest Cache</source>
        <translation>Prüfsummen-Cache leeren</translation>
    </message>
    <message>
        <source>The digest cache could not be cleared.</source>
        <translation>Der Prüfsummen-Cache konnte nicht geleert werden.</translation>
    </message>
    <message>
        <source>Use &amp;Digest Cache</source>
        <translation>Prüfsummen-Cache verwen&amp;den</translation>
    </message>
    <message>
        <source>Clear Digest Cac&amp;he...</source>
        <translation>Prüfsummen-Cache lee&amp;ren...</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>%p% - estimating...</source>
        <translation>%p % – wird geschätzt ...</translation>
    </message>
    <message>
        <source>finds duplicate files</source>
        <translation>findet doppelte Dateien</translation>
    </message>
    <message>
        <source>Reference location</source>
        <translation>Referenzort</translation>
    </message>
    <message>
        <source>Please add a searched folder and a reference folder first: the files of the searched folders that the reference folders hold no copy of are listed.</source>
        <translation>Bitte zuerst einen durchsuchten Ordner und einen Referenzordner hinzufügen: aufgelistet werden die Dateien der durchsuchten Ordner, von denen die Referenzordner keine Kopie enthalten.</translation>
    </message>
    <message>
        <source>Find Files Missing from Reference</source>
        <translation>Fehlende Dateien in der Referenz finden</translation>
    </message>
    <message>
        <source>Find Files Missing from Refere&amp;nce...</source>
        <translation>Fehlende Dateien in der Refe&amp;renz finden...</translation>
    </message>
    <message>
        <source>Find Similar Pic&amp;tures...</source>
        <translation>Ähnliche Bil&amp;der finden...</translation>
    </message>
    <message>
        <source>Find Duplicate Folders</source>
        <translation>Doppelte Ordner finden</translation>
    </message>
    <message>
        <source>Please add a searched folder first: the folders below it whose whole content is the same are listed.</source>
        <translation>Bitte fügen Sie zuerst einen durchsuchten Ordner hinzu: Die Ordner darunter, deren ganzer Inhalt gleich ist, werden aufgelistet.</translation>
    </message>
    <message>
        <source>Find D&amp;uplicate Folders...</source>
        <translation>Doppelte Ordner f&amp;inden...</translation>
    </message>
    <message>
        <source>Export in &amp;JSON</source>
        <translation>Als &amp;JSON exportieren</translation>
    </message>
</context>
<context>
    <name>twh::MarkRuleFrm</name>
    <message>
        <source>Mark by Rule</source>
        <translation>Nach Regel markieren</translation>
    </message>
    <message>
        <source>In every group, keep one file and mark all the others.
Keep:</source>
        <translation>In jeder Gruppe eine Datei behalten und alle anderen markieren.
Behalten:</translation>
    </message>
    <message>
        <source>The &amp;newest file</source>
        <translation>Die &amp;neueste Datei</translation>
    </message>
    <message>
        <source>The &amp;oldest file</source>
        <translation>Die &amp;älteste Datei</translation>
    </message>
    <message>
        <source>The file with the &amp;shortest path</source>
        <translation>Die Datei mit dem &amp;kürzesten Pfad</translation>
    </message>
    <message>
        <source>The file with the &amp;longest path</source>
        <translation>Die Datei mit dem &amp;längsten Pfad</translation>
    </message>
    <message>
        <source>A name &amp;without a copy suffix (&quot; (2)&quot;, &quot; - Copy&quot;, &quot;Copy of &quot;)</source>
        <translation>Einen Namen &amp;ohne Kopie-Zusatz („ (2)“, „ - Copy“, „Copy of “)</translation>
    </message>
    <message>
        <source>A file &amp;inside this folder:</source>
        <translation>Eine Datei &amp;in diesem Ordner:</translation>
    </message>
    <message>
        <source>The &amp;first file in the list</source>
        <translation>Die &amp;erste Datei der Liste</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Where files rank equal, the first of them in the list is kept.</source>
        <translation>Sind mehrere Dateien gleichrangig, bleibt die erste von ihnen in der Liste erhalten.</translation>
    </message>
    <message>
        <source>Keep the files inside this folder</source>
        <translation>Die Dateien in diesem Ordner behalten</translation>
    </message>
    <message>
        <source>Folder of the file to keep</source>
        <translation>Ordner der zu behaltenden Datei</translation>
    </message>
    <message>
        <source>The largest &amp;picture: mark those of smaller pixel size</source>
        <translation>Das größte &amp;Bild: die mit kleinerer Pixelgröße markieren</translation>
    </message>
    <message>
        <source>The best &amp;quality: mark those of lower quality (bytes per pixel)</source>
        <translation>Die beste &amp;Qualität: die mit geringerer Qualität (Bytes je Pixel) markieren</translation>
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
    <message>
        <source> (frees %1, hard links counted once)</source>
        <translation> (gibt %1 frei, harte Links einmal gezählt)</translation>
    </message>
</context>
<context>
    <name>twh::MissingFilesFrm</name>
    <message>
        <source>Files Missing from Reference</source>
        <translation>In der Referenz fehlende Dateien</translation>
    </message>
    <message>
        <source>Every searched file has a copy in the reference folders.</source>
        <translation>Jede durchsuchte Datei hat eine Kopie in den Referenzordnern.</translation>
    </message>
    <message numerus="yes">
        <source>%n searched file(s) with no copy in the reference folders:</source>
        <translation>
            <numerusform>%n durchsuchte Datei ohne Kopie in den Referenzordnern:</numerusform>
            <numerusform>%n durchsuchte Dateien ohne Kopie in den Referenzordnern:</numerusform>
        </translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
    <name>twh::ResultColumns</name>
    <message>
        <source>%1, the reference</source>
        <translation>%1, das Vergleichsbild</translation>
    </message>
    <message>
        <source>%1, a byte copy of the reference</source>
        <translation>%1, eine bytegleiche Kopie des Vergleichsbilds</translation>
    </message>
    <message>
        <source>%1, distance %2</source>
        <translation>%1, Abstand %2</translation>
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
    <message>
        <source>Hard link: the same file as</source>
        <translation>Harter Link: dieselbe Datei wie</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weiterer</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>In a reference location: never marked or changed</source>
        <translation>In einem Referenzort: wird nie markiert oder geändert</translation>
    </message>
    <message>
        <source>Reference file, never marked or changed</source>
        <translation>Referenzdatei, wird nie markiert oder geändert</translation>
    </message>
    <message>
        <source>File no longer there</source>
        <translation>Datei nicht mehr vorhanden</translation>
    </message>
    <message>
        <source>Hard link: another name of a file in the list</source>
        <translation>Harter Link: ein weiterer Name einer Datei der Liste</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
</context>
<context>
    <name>twh::ScanProblem</name>
    <message>
        <source>vanished during the scan</source>
        <translation>während der Suche verschwunden</translation>
    </message>
    <message>
        <source>changed during the scan</source>
        <translation>während der Suche geändert</translation>
    </message>
    <message>
        <source>not compared: too many open files</source>
        <translation>nicht verglichen: zu viele offene Dateien</translation>
    </message>
    <message>
        <source>left by an interrupted file command; removed</source>
        <translation>von einem unterbrochenen Dateibefehl hinterlassen; entfernt</translation>
    </message>
    <message>
        <source>left by an interrupted file command; not removed in a reference location</source>
        <translation>von einem unterbrochenen Dateibefehl hinterlassen; an einem Referenzort nicht entfernt</translation>
    </message>
    <message>
        <source>left by an interrupted file command; could not be removed: %1</source>
        <translation>von einem unterbrochenen Dateibefehl hinterlassen; konnte nicht entfernt werden: %1</translation>
    </message>
    <message>
        <source>not a picture that can be read</source>
        <translation>kein lesbares Bild</translation>
    </message>
</context>
<context>
    <name>twh::ScanProblemsFrm</name>
    <message>
        <source>Scan Problems</source>
        <translation>Suchprobleme</translation>
    </message>
    <message>
        <source>These files and folders could not be searched or compared:</source>
        <translation>Diese Dateien und Ordner konnten nicht durchsucht oder verglichen werden:</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
    <message>
        <source>1 file or folder could not be searched or compared</source>
        <translation>1 Datei oder Ordner konnte nicht durchsucht oder verglichen werden</translation>
    </message>
    <message>
        <source>%1 files or folders could not be searched or compared</source>
        <translation>%1 Dateien oder Ordner konnten nicht durchsucht oder verglichen werden</translation>
    </message>
    <message>
        <source>1 problem</source>
        <translation>1 Problem</translation>
    </message>
    <message>
        <source>%1 problems</source>
        <translation>%1 Probleme</translation>
    </message>
    <message>
        <source> (Action, Scan Problems...)</source>
        <translation> (Aktion, Suchprobleme...)</translation>
    </message>
    <message>
        <source>Nothing was searched in %1: it lies inside a system folder, which &quot;Protect Windows Folders&quot; keeps out of the search. Uncheck &quot;Protect Windows Folders&quot; to search it.</source>
        <translation>In %1 wurde nichts durchsucht: Der Ordner liegt in einem Systemordner, den „Systemordner schützen“ von der Suche ausnimmt. Schalten Sie „Systemordner schützen“ aus, um ihn zu durchsuchen.</translation>
    </message>
    <message>
        <source>Nothing was searched in these folders: they lie inside system folders, which &quot;Protect Windows Folders&quot; keeps out of the search. Uncheck &quot;Protect Windows Folders&quot; to search them.
</source>
        <translation>In diesen Ordnern wurde nichts durchsucht: Sie liegen in Systemordnern, die „Systemordner schützen“ von der Suche ausnimmt. Schalten Sie „Systemordner schützen“ aus, um sie zu durchsuchen.
</translation>
    </message>
    <message>
        <source>Searching for duplicates...(%1/%2)</source>
        <translation>Suche nach Duplikaten...(%1/%2)</translation>
    </message>
    <message>
        <source>Searching for same name files...(%1/%2)</source>
        <translation>Suche nach gleichnamigen Dateien...(%1/%2)</translation>
    </message>
    <message>
        <source>%1 lies inside a reference location: its files are compared, but never marked or changed, and a group wholly inside reference locations is not shown.</source>
        <translation>%1 liegt in einem Referenzort: seine Dateien werden verglichen, aber nie markiert oder geändert, und eine Gruppe, die ganz in Referenzorten liegt, wird nicht gezeigt.</translation>
    </message>
    <message>
        <source>These folders lie inside reference locations: their files are compared, but never marked or changed, and a group wholly inside reference locations is not shown.
</source>
        <translation>Diese Ordner liegen in Referenzorten: ihre Dateien werden verglichen, aber nie markiert oder geändert, und eine Gruppe, die ganz in Referenzorten liegt, wird nicht gezeigt.
</translation>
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
    <message>
        <source>Reference location: its files are compared, but never marked or changed</source>
        <translation>Referenzort: seine Dateien werden verglichen, aber nie markiert oder geändert</translation>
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
    <name>twh::SessionFile</name>
    <message>
        <source>Line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>this line holds the &quot;%1&quot; option as 1 (on) or 0 (off).</source>
        <translation>diese Zeile enthält die Option „%1“ als 1 (ein) oder 0 (aus).</translation>
    </message>
    <message>
        <source>%1: %2 is not a number; %3</source>
        <translation>%1: %2 ist keine Zahl; %3</translation>
    </message>
    <message>
        <source>%1: %2 is too large a number; %3</source>
        <translation>%1: %2 ist eine zu große Zahl; %3</translation>
    </message>
    <message>
        <source>%1: %2 is not a value of this option; %3</source>
        <translation>%1: %2 ist kein Wert dieser Option; %3</translation>
    </message>
    <message>
        <source>a search location needs four fields (folder, sub-folders, file types, mark) separated by &quot;,&quot;</source>
        <translation>ein Suchort braucht vier durch „,“ getrennte Felder (Ordner, Unterordner, Dateitypen, Markierung)</translation>
    </message>
    <message>
        <source>%1 is empty: %2.</source>
        <translation>%1 ist leer: %2.</translation>
    </message>
    <message>
        <source>%1: %2; this line has %3.</source>
        <translation>%1: %2; diese Zeile hat %3.</translation>
    </message>
    <message>
        <source>The file is too large for a session file (%1 bytes or more; a session file has at most %2 bytes).</source>
        <translation>Die Datei ist zu groß für eine Sitzungsdatei (%1 Byte oder mehr; eine Sitzungsdatei hat höchstens %2 Byte).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be stored in a session file: its name holds a line break.</source>
        <translation>Der Ordner %1 kann nicht in einer Sitzungsdatei gespeichert werden: Sein Name enthält einen Zeilenumbruch.</translation>
    </message>
    <message>
        <source>The search location %1 cannot be stored in a session file: its sub-folder or file-type field holds &quot;,&quot; or a line break.</source>
        <translation>Der Suchort %1 kann nicht in einer Sitzungsdatei gespeichert werden: Sein Unterordner- oder Dateityp-Feld enthält „,“ oder einen Zeilenumbruch.</translation>
    </message>
    <message>
        <source>The search location %1 is too long for a session file (%2 bytes; a line has at most %3).</source>
        <translation>Der Suchort %1 ist zu lang für eine Sitzungsdatei (%2 Byte; eine Zeile hat höchstens %3).</translation>
    </message>
    <message>
        <source>The session has too many search locations for a session file (more than %1 bytes).</source>
        <translation>Die Sitzung hat zu viele Suchorte für eine Sitzungsdatei (mehr als %1 Byte).</translation>
    </message>
    <message>
        <source>The session could not be saved to &quot;%1&quot;: %2</source>
        <translation>Die Sitzung konnte nicht unter „%1“ gespeichert werden: %2</translation>
    </message>
    <message>
        <source>no file name was given.</source>
        <translation>es wurde kein Dateiname angegeben.</translation>
    </message>
    <message>
        <source>The file is empty; a session file has at least three lines.</source>
        <translation>Die Datei ist leer; eine Sitzungsdatei hat mindestens drei Zeilen.</translation>
    </message>
    <message>
        <source>%1 is longer than %2 bytes; this is not a session file.</source>
        <translation>%1 ist länger als %2 Byte; dies ist keine Sitzungsdatei.</translation>
    </message>
    <message>
        <source>%1 holds a NUL byte; this is a binary file, not a session file.</source>
        <translation>%1 enthält ein NUL-Byte; dies ist eine Binärdatei, keine Sitzungsdatei.</translation>
    </message>
    <message>
        <source>%1 ends with a %2 alone; the lines of a session file end with CR LF.</source>
        <translation>%1 endet mit einem einzelnen %2; die Zeilen einer Sitzungsdatei enden mit CR LF.</translation>
    </message>
    <message>
        <source>carriage return (CR)</source>
        <translation>Wagenrücklauf (CR)</translation>
    </message>
    <message>
        <source>line feed (LF)</source>
        <translation>Zeilenvorschub (LF)</translation>
    </message>
    <message>
        <source>Line 1 is not text; this is not a session file.</source>
        <translation>Zeile 1 ist kein Text; dies ist keine Sitzungsdatei.</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1.</source>
        <translation>Die Datei kann nicht geöffnet werden: %1.</translation>
    </message>
    <message>
        <source>This is a folder, not a session file.</source>
        <translation>Dies ist ein Ordner, keine Sitzungsdatei.</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>Dies ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Die Datei kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>%1: the mark %2 is none of %3 (searched), %4 (excluded) and %5 (reference).</source>
        <translation>%1: Die Markierung %2 ist weder %3 (durchsucht) noch %4 (ausgeschlossen) noch %5 (Referenz).</translation>
    </message>
</context>
<context>
    <name>twh::SettingsBackendIni</name>
    <message>
        <source>The settings file &quot;%1&quot; is not a regular file, so Twinhound leaves it alone: the settings are the defaults, and changes are not saved.</source>
        <translation>Die Einstellungsdatei „%1“ ist keine reguläre Datei, daher lässt Twinhound sie unangetastet: Es gelten die Standardeinstellungen, und Änderungen werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is larger than %2 bytes, so Twinhound leaves it alone: the settings are the defaults, and changes are not saved.</source>
        <translation>Die Einstellungsdatei „%1“ ist größer als %2 Byte, daher lässt Twinhound sie unangetastet: Es gelten die Standardeinstellungen, und Änderungen werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>Cannot write the settings file %1: %2</source>
        <translation>Die Einstellungsdatei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot write the settings file %1.</source>
        <translation>Die Einstellungsdatei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a valid INI file.</source>
        <translation>Die Einstellungsdatei %1 ist keine gültige INI-Datei.</translation>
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
    <message>
        <source>The file %1 could not be opened.</source>
        <translation>Die Datei %1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be opened.</source>
        <translation>Der Ordner von %1 konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>twh::SimilarPicturesFrm</name>
    <message>
        <source>Find Similar Pictures</source>
        <translation>Ähnliche Bilder finden</translation>
    </message>
    <message>
        <source>Finds the same picture resized, recompressed or converted (JPEG, PNG, WebP, TIFF) in the search locations. Similar pictures are not copies: look at each group before you remove anything.</source>
        <translation>Findet dasselbe Bild verkleinert, neu komprimiert oder umgewandelt (JPEG, PNG, WebP, TIFF) in den Suchorten. Ähnliche Bilder sind keine Kopien: Sehen Sie sich jede Gruppe an, bevor Sie etwas entfernen.</translation>
    </message>
    <message>
        <source>Very high</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>&amp;Similarity:</source>
        <translation>Ä&amp;hnlichkeit:</translation>
    </message>
    <message>
        <source>Pictures whose hashes differ in at most %1 of 64 bits from the group&apos;s largest picture, and the hashes of their middles in at most %2</source>
        <translation>Bilder, deren Hash sich in höchstens %1 von 64 Bits vom größten Bild der Gruppe unterscheidet und der Hash ihrer Mitte in höchstens %2</translation>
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
<context>
    <name>twh::Trash</name>
    <message>
        <source>is not a folder</source>
        <translation>ist kein Ordner</translation>
    </message>
    <message>
        <source>belongs to another user</source>
        <translation>gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>cannot create the data folder: </source>
        <translation>der Datenordner kann nicht angelegt werden: </translation>
    </message>
    <message>
        <source>no trash on this file system (its mount point cannot be found)</source>
        <translation>kein Papierkorb auf diesem Dateisystem (sein Einhängepunkt ist nicht zu finden)</translation>
    </message>
    <message>
        <source>no trash on this file system (%1: %2)</source>
        <translation>kein Papierkorb auf diesem Dateisystem (%1: %2)</translation>
    </message>
    <message>
        <source>cannot use the trash folder %1: %2</source>
        <translation>der Papierkorbordner %1 ist nicht nutzbar: %2</translation>
    </message>
    <message>
        <source>cannot create the trash record: </source>
        <translation>der Papierkorb-Eintrag kann nicht angelegt werden: </translation>
    </message>
    <message>
        <source>the trash is on another file system: </source>
        <translation>der Papierkorb liegt auf einem anderen Dateisystem: </translation>
    </message>
    <message>
        <source>cannot move the file to the trash: </source>
        <translation>die Datei kann nicht in den Papierkorb verschoben werden: </translation>
    </message>
</context>
<context>
    <name>twh::WholeFile</name>
    <message>
        <source>It is a FIFO that no program is reading from.</source>
        <translation>Es handelt sich um ein FIFO, aus dem kein Programm liest.</translation>
    </message>
    <message>
        <source>No file name was given.</source>
        <translation>Es wurde kein Dateiname angegeben.</translation>
    </message>
    <message>
        <source>It is a symbolic link that leads nowhere.</source>
        <translation>Es handelt sich um eine symbolische Verknüpfung, die ins Leere führt.</translation>
    </message>
    <message>
        <source>It is a folder.</source>
        <translation>Es handelt sich um einen Ordner.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es handelt sich um keine reguläre Datei.</translation>
    </message>
</context>
</TS>
