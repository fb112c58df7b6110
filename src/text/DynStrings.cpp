/*
 * Turns a key and an English default into a text for the user: menu captions, dialog labels,
 * questions and error messages. Each accessor hands its own two literals to lookup, which asks
 * Qt's installed translators and falls back to the English. Nothing is stored between calls, so a
 * text fetched after a translator is installed comes in the new language, while a QString fetched
 * earlier keeps the old one. Markers such as %1 are returned unfilled, and some texts are only
 * pieces of a sentence, with the blanks they need at their edges.
 */
#include "text/DynStrings.h"

#include <QCoreApplication>

namespace
{
// A translation registered for the context "DynStrings", the English text and the
// entry's key ("DynStrings.strMenuFileSave") takes the place of the default.
QString lookup(const char* key, const char* englishDefault)
{
    // Qt takes the source text before the disambiguation, the reverse of lookup's own order;
    // swapped, the key itself would be shown. The key lets one English text have several
    // translations: "Edit" belongs to both strMenuEdit and strEdit. The English text is searched
    // by as well, so rewording a default detaches the translations registered for the old wording.
    // Without a match Qt returns the default read as UTF-8, so the literals must be compiled to
    // UTF-8. No count is passed, so Qt's plural forms play no part.
    return QCoreApplication::translate("DynStrings", englishDefault, key);
}
} // namespace

// The key is written out by hand in each accessor, and nothing compares it with the method's name.
// A new accessor copied from another still builds with the old key, and the mistake shows only
// once a translation is looked up.
QString DynStrings::strMenuFile()
{
    return lookup("DynStrings.strMenuFile", "File");
}
QString DynStrings::strMenuFileNew()
{
    return lookup("DynStrings.strMenuFileNew", "New");
}
QString DynStrings::strMenuFileOpen()
{
    return lookup("DynStrings.strMenuFileOpen", "Open\u2026");
}
QString DynStrings::strMenuFileClose()
{
    return lookup("DynStrings.strMenuFileClose", "Close");
}
QString DynStrings::strMenuFileSave()
{
    return lookup("DynStrings.strMenuFileSave", "Save");
}
QString DynStrings::strMenuFileSaveAs()
{
    return lookup("DynStrings.strMenuFileSaveAs", "Save As\u2026");
}
QString DynStrings::strMenuFileImport()
{
    return lookup("DynStrings.strMenuFileImport", "Import\u2026");
}
QString DynStrings::strMenuFileExportPicture()
{
    return lookup("DynStrings.strMenuFileExportPicture", "Export Picture\u2026");
}
QString DynStrings::strMenuFileExportPictureIP()
{
    return lookup("DynStrings.strMenuFileExportPictureIP", "Export Picture In Parts\u2026");
}
QString DynStrings::strMenuFileExportTable()
{
    return lookup("DynStrings.strMenuFileExportTable", "Export Table\u2026");
}
QString DynStrings::strMenuFileCreateTextDoc()
{
    return lookup("DynStrings.strMenuFileCreateTextDoc", "Create Text Document");
}
QString DynStrings::strMenuFilePageSetup()
{
    return lookup("DynStrings.strMenuFilePageSetup", "Page Setup\u2026");
}
QString DynStrings::strMenuFilePrint()
{
    return lookup("DynStrings.strMenuFilePrint", "Print\u2026");
}
QString DynStrings::strMenuFileQuit()
{
    return lookup("DynStrings.strMenuFileQuit", "Quit");
}
QString DynStrings::strMenuEdit()
{
    return lookup("DynStrings.strMenuEdit", "Edit");
}
QString DynStrings::strMenuEditUndo()
{
    return lookup("DynStrings.strMenuEditUndo", "Undo");
}
QString DynStrings::strMenuEditRedo()
{
    return lookup("DynStrings.strMenuEditRedo", "Redo");
}
QString DynStrings::strMenuEditCut()
{
    return lookup("DynStrings.strMenuEditCut", "Cut");
}
QString DynStrings::strMenuEditCopy()
{
    return lookup("DynStrings.strMenuEditCopy", "Copy");
}
QString DynStrings::strMenuEditCopyWindow()
{
    return lookup("DynStrings.strMenuEditCopyWindow", "Copy Window");
}
QString DynStrings::strMenuEditPaste()
{
    return lookup("DynStrings.strMenuEditPaste", "Paste");
}
QString DynStrings::strMenuEditPasteAppearance()
{
    return lookup("DynStrings.strMenuEditPasteAppearance", "Paste Appearance");
}
// In the table's context menu this entry runs RaderaValtElement, the same command as Backspace. A
// translation has to suit the removal of a whole element, not the emptying of a cell.
QString DynStrings::strMenuEditClear()
{
    return lookup("DynStrings.strMenuEditClear", "Clear");
}
QString DynStrings::strMenuEditSelectAll()
{
    return lookup("DynStrings.strMenuEditSelectAll", "Select All");
}
QString DynStrings::strMenuEditPreferences()
{
    return lookup("DynStrings.strMenuEditPreferences", "Preferences\u2026");
}
QString DynStrings::strMenuView()
{
    return lookup("DynStrings.strMenuView", "View");
}
// The two states have a caption each, this one and strMenuViewHideTable. A returned text does not
// follow the state, so a menu entry has to be given the other caption when the table is shown or
// hidden.
QString DynStrings::strMenuViewShowTable()
{
    return lookup("DynStrings.strMenuViewShowTable", "Show Table");
}
QString DynStrings::strMenuViewHideTable()
{
    return lookup("DynStrings.strMenuViewHideTable", "Hide Table");
}
QString DynStrings::strMenuViewActualSize()
{
    return lookup("DynStrings.strMenuViewActualSize", "Actual Size");
}
QString DynStrings::strMenuViewZoomIn()
{
    return lookup("DynStrings.strMenuViewZoomIn", "Zoom In");
}
QString DynStrings::strMenuViewZoomOut()
{
    return lookup("DynStrings.strMenuViewZoomOut", "Zoom Out");
}
QString DynStrings::strMenuViewA()
{
    return lookup("DynStrings.strMenuViewA", "View Deviation");
}
QString DynStrings::strMenuViewB()
{
    return lookup("DynStrings.strMenuViewB", "View Barrier");
}
QString DynStrings::strMenuViewO()
{
    return lookup("DynStrings.strMenuViewO", "View Cause");
}
QString DynStrings::strMenuViewT()
{
    return lookup("DynStrings.strMenuViewT", "View Text Box");
}
QString DynStrings::strMenuViewShowPrintable()
{
    return lookup("DynStrings.strMenuViewShowPrintable", "Show Printable Area");
}
QString DynStrings::strMenuAnalysdel()
{
    return lookup("DynStrings.strMenuAnalysdel", "Parts");
}
QString DynStrings::strMenuAnalysdelRedigera()
{
    return lookup("DynStrings.strMenuAnalysdelRedigera", "Edit Part\u2026");
}
QString DynStrings::strMenuAnalysdelNyH()
{
    return lookup("DynStrings.strMenuAnalysdelNyH", "New Event\u2026");
}
QString DynStrings::strMenuAnalysdelNyA()
{
    return lookup("DynStrings.strMenuAnalysdelNyA", "New Deviation\u2026");
}
QString DynStrings::strMenuAnalysdelNyB()
{
    return lookup("DynStrings.strMenuAnalysdelNyB", "New Barrier\u2026");
}
QString DynStrings::strMenuAnalysdelNyO()
{
    return lookup("DynStrings.strMenuAnalysdelNyO", "New Cause\u2026");
}
QString DynStrings::strMenuAnalysdelNyT()
{
    return lookup("DynStrings.strMenuAnalysdelNyT", "New Text Box\u2026");
}
QString DynStrings::strMenuAnalysdelTH()
{
    return lookup("DynStrings.strMenuAnalysdelTH", "Less Space Between Events");
}
QString DynStrings::strMenuAnalysdelGH()
{
    return lookup("DynStrings.strMenuAnalysdelGH", "More Space Between Events");
}
QString DynStrings::strMenuHelp()
{
    return lookup("DynStrings.strMenuHelp", "Help");
}
QString DynStrings::strMenuHelpAboutAppH()
{
    return lookup("DynStrings.strMenuHelpAboutAppH", "About ELVOR\u2026");
}
QString DynStrings::strMenuAnalysdelAdd()
{
    return lookup("DynStrings.strMenuAnalysdelAdd", "Add\u2026");
}
QString DynStrings::strMenuAnalysdelResetS()
{
    return lookup("DynStrings.strMenuAnalysdelResetS", "Reset Size");
}
QString DynStrings::strMenuAnalysdelJusteraS()
{
    return lookup("DynStrings.strMenuAnalysdelJusteraS", "Adjust Size");
}
QString DynStrings::strMenuAnalysdelJusteraP()
{
    return lookup("DynStrings.strMenuAnalysdelJusteraP", "Adjust Position");
}
QString DynStrings::strUntitled()
{
    return lookup("DynStrings.strUntitled", "Untitled");
}
QString DynStrings::strOK()
{
    return lookup("DynStrings.strOK", "OK");
}
QString DynStrings::strCancel()
{
    return lookup("DynStrings.strCancel", "Cancel");
}
QString DynStrings::strJa()
{
    return lookup("DynStrings.strJa", "Yes");
}
QString DynStrings::strNej()
{
    return lookup("DynStrings.strNej", "No");
}
QString DynStrings::strVarning()
{
    return lookup("DynStrings.strVarning", "Warning!");
}
// %1 stays in the returned text for the caller to fill, with QString::arg for example. The
// quotation marks around it belong to the text, so the name goes in without any of its own.
QString DynStrings::strFileExists()
{
    return lookup("DynStrings.strFileExists", "\"%1\" already exists. Do you want to replace it?");
}
// Tells more than strFileExists: the name is the one this window already uses, and its content has
// changed since. Replacing it would lose that change, so the two questions are not
// interchangeable.
QString DynStrings::strFileChangedOnDisk()
{
    return lookup("DynStrings.strFileChangedOnDisk",
        "\"%1\" has changed on disk since this window opened or saved it. Do you want to replace it?");
}
QString DynStrings::strAutosaveFileName()
{
    // Adjacent literals are joined with nothing between them. The blank before a closing quotation
    // mark, as after "Please", is what keeps the words apart when a line is wrapped anew.
    return lookup("DynStrings.strAutosaveFileName",
        "\"%1\" is an autosave file: the program deletes it when it has reopened it or when its window closes. Please "
        "save the document under another name.");
}
QString DynStrings::strAutosaveNotWritten()
{
    return lookup("DynStrings.strAutosaveNotWritten", "The autosave file could not be written: %1\n%2");
}
// %2 takes a reason that finishes the sentence after the colon. A file name may itself contain a
// percent sign and a digit, so both values are best filled in one arg call: a second call would
// search the inserted name for markers too.
QString DynStrings::strFileNotRead()
{
    return lookup("DynStrings.strFileNotRead", "The file \"%1\" could not be read: %2");
}
QString DynStrings::strDocumentNotSaved()
{
    return lookup("DynStrings.strDocumentNotSaved", "The document could not be saved to \"%1\": %2");
}
// Begins in lower case and has no full stop, so that it can follow the colon of a message such as
// strFileNotRead. Several texts below have the same form; shown alone they would look cut off.
QString DynStrings::strNotARegularFile()
{
    return lookup("DynStrings.strNotARegularFile", "it is not a file but a folder, a named pipe, a socket or a device");
}
// A reason with markers of its own. Its two sizes have to be filled in before it is placed in a
// message such as strFileNotRead, where %1 and %2 already stand for something else.
QString DynStrings::strFileTooLarge()
{
    return lookup("DynStrings.strFileTooLarge", "it holds %1 MB, more than the %2 MB the program reads");
}
QString DynStrings::strFileChangedWhileRead()
{
    return lookup("DynStrings.strFileChangedWhileRead",
        "another program wrote to it while it was read; please open it again when it is written");
}
QString DynStrings::strFileChangedDuringWrite()
{
    return lookup(
        "DynStrings.strFileChangedDuringWrite", "another program put a file at its name while it was written");
}
// A whole sentence, unlike the reasons around it. Put after one of them, it needs a full stop and
// a blank from the caller, since the reasons end without either.
QString DynStrings::strOldContentInBackup()
{
    return lookup("DynStrings.strOldContentInBackup", "The file's old content is kept in \"%1\".");
}
// Says two things: the new content is in place, and its being on the disk is unconfirmed. A
// translation must keep both, or the user would take a finished write for a lost one.
QString DynStrings::strWrittenNotConfirmed()
{
    return lookup("DynStrings.strWrittenNotConfirmed",
        "the new content stands at that name, but the system could not confirm that it is on the disk: %1");
}
QString DynStrings::strTakenMeanwhileKept()
{
    return lookup("DynStrings.strTakenMeanwhileKept",
        "A file another program put at that name while it was written is now \"%1\".");
}
// Ends in a question, since the kept copy can be opened. strBackupUnreadable is for the copy that
// cannot be read: it only informs, so it needs no choice of answers.
QString DynStrings::strBackupLeftOver()
{
    return lookup("DynStrings.strBackupLeftOver",
        "A save of \"%1\" did not finish. Its earlier content is kept in \"%2\". Do you want to open it?");
}
QString DynStrings::strBackupUnreadable()
{
    return lookup("DynStrings.strBackupUnreadable",
        "A save of \"%1\" did not finish. Its earlier content is kept in \"%2\", which belongs to %3 and could not "
        "be read: %4. It is kept there for a user who may read it.");
}
// Fits where another message names an owner, such as %3 in strBackupUnreadable, when there is only
// a number to give. It begins in lower case because it then stands inside a sentence.
QString DynStrings::strUserNumber()
{
    return lookup("DynStrings.strUserNumber", "user %1");
}
// %2 stands twice, and QString::arg replaces every occurrence of a marker at once, so the target
// is passed a single time. With a.xml and b.xml it reads: "a.xml" is a link to "b.xml". Do you
// want to replace "b.xml"?
QString DynStrings::strNameIsLinkTo()
{
    return lookup("DynStrings.strNameIsLinkTo", "\"%1\" is a link to \"%2\". Do you want to replace \"%2\"?");
}
// For a link whose target does not exist: there is nothing to replace, so the question is whether
// to make the file. Using strNameIsLinkTo here would warn of a loss that cannot happen.
QString DynStrings::strNameIsLinkToNewFile()
{
    return lookup("DynStrings.strNameIsLinkToNewFile",
        "\"%1\" is a link to \"%2\", a file that does not exist yet. Do you want to make \"%2\"?");
}
QString DynStrings::strBackupNotMade()
{
    return lookup("DynStrings.strBackupNotMade", "the copy of its old content could not be made in \"%1\": %2");
}
// Takes three values, the third being the group; strNotLetWrite is the form without a group and
// takes two. The number of values has to follow the text chosen: QString::arg with no marker left
// changes nothing and logs a warning.
QString DynStrings::strNotLetGroupWrite()
{
    return lookup("DynStrings.strNotLetGroupWrite",
        "\"%1\" belongs to %2, who has not let the group %3 write it. Save As keeps your work in a file of your own");
}
// "Save As" points the user to a menu entry, so its translation should use the same words as that
// of strMenuFileSaveAs.
QString DynStrings::strNotLetWrite()
{
    return lookup("DynStrings.strNotLetWrite",
        "\"%1\" belongs to %2, who has not let you write it. Save As keeps your work in a file of your own");
}
QString DynStrings::strMovedAwayWhileWritten()
{
    return lookup("DynStrings.strMovedAwayWhileWritten",
        "another program moved the file away from its name while it was written: the new content is in \"%1\"");
}
QString DynStrings::strBackupNotShared()
{
    return lookup("DynStrings.strBackupNotShared",
        "Before \"%1\" is written, its old content is copied, so that it can be given back if the save is cut "
        "short. That copy can only be made in \"%2\", which the document's other readers may not be able to "
        "read: if the save is cut short, only you may be able to give them back its old content. Do you want to save "
        "it all the same?");
}
QString DynStrings::strBackupOnlyMine()
{
    return lookup("DynStrings.strBackupOnlyMine", "fewer than the file's readers could read it there");
}
// States that nothing was saved, so it is true only for a failure found before the first write. A
// step that fails later needs another text.
QString DynStrings::strDocumentBusy()
{
    return lookup("DynStrings.strDocumentBusy", "another program is saving the document; nothing was saved");
}
// From here to strNameNowFreeAt each text fits one finding about a name the window used before: a
// link to another file, a link to nothing, no file, another disk, changed content, or another
// place reached. The finding has to be settled first, because agreeing replaces a file in some of
// them and makes a new one in others.
QString DynStrings::strNameNowLinkTo()
{
    return lookup("DynStrings.strNameNowLinkTo",
        "\"%1\" is now a link to \"%2\", which is not the file this window opened or saved. Do you want to "
        "replace \"%2\"?");
}
// The question is turned round: yes means choosing another name, while in the neighbouring
// questions yes means writing at the place they name. Code that treats the answers alike would do
// the opposite of what the user chose.
QString DynStrings::strNameNowDanglingLink()
{
    return lookup("DynStrings.strNameNowDanglingLink",
        "\"%1\" is now a link to \"%2\", which does not exist. Save the document under a name of your "
        "choice instead?");
}
QString DynStrings::strNameNowFree()
{
    return lookup("DynStrings.strNameNowFree",
        "\"%1\" is no longer there: it was moved or deleted since this window opened or saved it. Do you want "
        "to save it there again?");
}
// %1 is the file and %2 its folder, which stands twice. The middle sentence gives the consequence
// that makes this more than a missing file: what is saved now disappears from view when the old
// disk is mounted over the folder.
QString DynStrings::strNameNowOnOtherDisk()
{
    return lookup("DynStrings.strNameNowOnOtherDisk",
        "\"%1\" is not the file this window opened or saved: its folder \"%2\" is now on another disk or file "
        "system than that file was. The disk it was on may have been removed or unmounted; a file saved in the "
        "folder now is hidden once that disk is mounted there again. Do you want to save it in \"%2\" all the "
        "same?");
}
// The form of strFileChangedOnDisk for a name that leads to another path. What would be replaced
// is %2; %1 is there so that the user recognises the name the window shows.
QString DynStrings::strFileChangedOnDiskAt()
{
    return lookup("DynStrings.strFileChangedOnDiskAt",
        "\"%1\" leads to \"%2\", which has changed on disk since this window opened or saved it. Do you want to "
        "replace \"%2\"?");
}
QString DynStrings::strNameNowLeadsTo()
{
    return lookup("DynStrings.strNameNowLeadsTo",
        "\"%1\" now leads to \"%2\", which is not the file this window opened or saved. Do you want to replace "
        "\"%2\"?");
}
// Compared with strNameNowFree it has a second marker, because the file would be made at %2 and
// not at the name the user knows. Agreeing therefore writes to a new place.
QString DynStrings::strNameNowFreeAt()
{
    return lookup("DynStrings.strNameNowFreeAt",
        "\"%1\" is no longer there: it was moved or deleted since this window opened or saved it, and the name "
        "now leads to \"%2\". Do you want to save it there?");
}
// A name that is not valid UTF-8 does not pass unchanged into a QString. What fills %1 can only be
// a readable likeness of the name, good for showing but not for opening the file.
QString DynStrings::strNameNotUtf8()
{
    return lookup("DynStrings.strNameNotUtf8",
        "The program cannot use \"%1\": its name is not valid UTF-8, and the program could only read it as the "
        "name of another file. Nothing was opened or saved under it; please rename it.");
}
// HOME in parentheses is the name of the environment variable, so it stays as it is in every
// language.
QString DynStrings::strHomeNotUtf8()
{
    return lookup("DynStrings.strHomeNotUtf8",
        "the home folder \"%1\" (HOME) is not valid UTF-8, and the program could only read it as the name of "
        "another folder");
}
QString DynStrings::strFolderOutsideHome()
{
    return lookup("DynStrings.strFolderOutsideHome",
        "\"%1\" is missing, and the program makes a folder only inside the home folder \"%2\"");
}
QString DynStrings::strAutosaveNameTaken()
{
    return lookup("DynStrings.strAutosaveNameTaken",
        "Another file took the place of the autosave file \"%1\" and was left alone. The autosave now goes to "
        "\"%2\".");
}
QString DynStrings::strAutosaveNoFreeName()
{
    return lookup("DynStrings.strAutosaveNoFreeName",
        "The autosave file could not be written: in \"%1\" every name tried (%2) was taken, or found taken once "
        "written. The next change tries again.");
}
QString DynStrings::strAutosaveDeleted()
{
    return lookup("DynStrings.strAutosaveDeleted", "The autosave file \"%1\" was deleted. It has been written again.");
}
QString DynStrings::strFileReadOnly()
{
    return lookup("DynStrings.strFileReadOnly", "\"%1\" is read-only");
}
QString DynStrings::strTableNotImported()
{
    return lookup("DynStrings.strTableNotImported", "The table could not be imported from \"%1\": %2");
}
// No quotation marks stand around %1 here, unlike in strTableNotImported. A caller that wants the
// name quoted has to pass it with its marks.
QString DynStrings::strTableNotExported()
{
    return lookup("DynStrings.strTableNotExported", "The table could not be exported to %1: %2");
}
QString DynStrings::strPictureNotSaved()
{
    return lookup("DynStrings.strPictureNotSaved", "The picture could not be saved to %1: %2");
}
// Lower case and without a full stop, so that it can be the reason in %2 of strPictureNotSaved.
QString DynStrings::strPictureNotEncoded()
{
    return lookup("DynStrings.strPictureNotEncoded", "the picture could not be encoded");
}
QString DynStrings::strTextNotSaved()
{
    return lookup("DynStrings.strTextNotSaved", "The text could not be saved to %1: %2");
}
QString DynStrings::strH()
{
    return lookup("DynStrings.strH", "Event");
}
QString DynStrings::strA()
{
    return lookup("DynStrings.strA", "Deviation");
}
QString DynStrings::strB()
{
    return lookup("DynStrings.strB", "Barrier");
}
QString DynStrings::strO()
{
    return lookup("DynStrings.strO", "Cause");
}
QString DynStrings::strT()
{
    return lookup("DynStrings.strT", "Text Box");
}
// The same English word as strMenuFileNew. The key of its own lets a language that inflects the
// word use another form here than in the File menu.
QString DynStrings::strNy()
{
    return lookup("DynStrings.strNy", "New");
}
// The short texts from here on are for showing and are not element codes. SetKolumnNamnen knows
// "A", "B", "O" and "T"; given the English "E", "D" or "C" from here, it would choose the event
// headings.
QString DynStrings::strHkort()
{
    return lookup("DynStrings.strHkort", "E");
}
QString DynStrings::strAkort()
{
    return lookup("DynStrings.strAkort", "D");
}
QString DynStrings::strBkort()
{
    return lookup("DynStrings.strBkort", "B");
}
QString DynStrings::strOkort()
{
    return lookup("DynStrings.strOkort", "C");
}
QString DynStrings::strTkort()
{
    return lookup("DynStrings.strTkort", "T");
}
// Reads "T" in English just like strTkort, but has its own key, so the two can differ in a
// translation. Comparing the letters therefore does not tell which accessor a text came from.
QString DynStrings::strUkort()
{
    return lookup("DynStrings.strUkort", "T");
}
QString DynStrings::strIDNR()
{
    return lookup("DynStrings.strIDNR", "IDNR");
}
QString DynStrings::strTitel()
{
    return lookup("DynStrings.strTitel", "Title");
}
QString DynStrings::strKommentar()
{
    return lookup("DynStrings.strKommentar", "Description");
}
QString DynStrings::strWhat()
{
    return lookup("DynStrings.strWhat", "What happened?");
}
QString DynStrings::strWho()
{
    return lookup("DynStrings.strWho", "Who was involved?");
}
QString DynStrings::strWhen()
{
    return lookup("DynStrings.strWhen", "When did it happen?");
}
QString DynStrings::strWhere()
{
    return lookup("DynStrings.strWhere", "Where did it happen?");
}
QString DynStrings::strRef()
{
    return lookup("DynStrings.strRef", "Reference");
}
// The parenthesis is what tells this heading from the one in strTitelV: without it both would read
// "Title". The same holds for strKommentarF and strKommentarV.
QString DynStrings::strTitelF()
{
    return lookup("DynStrings.strTitelF", "Title (Expected\u2026)");
}
QString DynStrings::strKommentarF()
{
    return lookup("DynStrings.strKommentarF", "Description (Expected\u2026)");
}
QString DynStrings::strFUtfall()
{
    return lookup("DynStrings.strFUtfall", "Expected outcome");
}
QString DynStrings::strTitelV()
{
    return lookup("DynStrings.strTitelV", "Title (Real\u2026)");
}
QString DynStrings::strKommentarV()
{
    return lookup("DynStrings.strKommentarV", "Description (Real\u2026)");
}
QString DynStrings::strVUtfall()
{
    return lookup("DynStrings.strVUtfall", "Real outcome");
}
QString DynStrings::strTyp()
{
    return lookup("DynStrings.strTyp", "Type");
}
QString DynStrings::strFaktor()
{
    return lookup("DynStrings.strFaktor", "Factor");
}
QString DynStrings::strBFungerande()
{
    return lookup("DynStrings.strBFungerande", "Functional");
}
QString DynStrings::strBBrusten()
{
    return lookup("DynStrings.strBBrusten", "Broken");
}
QString DynStrings::strBSaknad()
{
    return lookup("DynStrings.strBSaknad", "Lacking/Potential");
}
// Reports a wrong type, so it is no fourth choice beside the three type texts above it, and does
// not belong in a menu that offers them.
QString DynStrings::strBErr()
{
    return lookup("DynStrings.strBErr", "Error: Barrier Type");
}
// A returned text carries no trace of its key. If such a word is stored as data, it stays in the
// language it was fetched in, and no longer equals what this accessor returns after the language
// changes.
QString DynStrings::strUtrustning()
{
    return lookup("DynStrings.strUtrustning", "Equipment");
}
QString DynStrings::strManniska()
{
    return lookup("DynStrings.strManniska", "Human");
}
QString DynStrings::strMiljo()
{
    return lookup("DynStrings.strMiljo", "Enviroment");
}
QString DynStrings::strPSUDEO()
{
    return lookup("DynStrings.strPSUDEO", "Contributing factors outside the organisation");
}
QString DynStrings::strMF()
{
    return lookup("DynStrings.strMF", "Human error");
}
QString DynStrings::strSOLAV()
{
    return lookup("DynStrings.strSOLAV", "Governance and management of operations");
}
QString DynStrings::strFMROB()
{
    return lookup("DynStrings.strFMROB", "Work resources  vs demands");
}
QString DynStrings::strArbetsmiljo()
{
    return lookup("DynStrings.strArbetsmiljo", "Working Conditions");
}
QString DynStrings::strArbetstider()
{
    return lookup("DynStrings.strArbetstider", "Working hours");
}
QString DynStrings::strKompetens()
{
    return lookup("DynStrings.strKompetens", "Skill");
}
QString DynStrings::strArbetsledning()
{
    return lookup("DynStrings.strArbetsledning", "Work supervision");
}
QString DynStrings::strInformationsflode()
{
    return lookup("DynStrings.strInformationsflode", "Information");
}
QString DynStrings::strInstruktioner()
{
    return lookup("DynStrings.strInstruktioner", "Instructions and Procedures");
}
QString DynStrings::strUtrustningsrelaterad()
{
    return lookup("DynStrings.strUtrustningsrelaterad", "Equipment related");
}
// The colon belongs to the text, so the dialog label and the plain "Title" of strTitel are
// separate entries. Languages that set a blank before a colon can do so here, and code that lays
// out the dialog must not add a second one.
QString DynStrings::strDiaTitle()
{
    return lookup("DynStrings.strDiaTitle", "Title:");
}
QString DynStrings::strDiaComments()
{
    return lookup("DynStrings.strDiaComments", "Description:");
}
QString DynStrings::strDiaColor()
{
    return lookup("DynStrings.strDiaColor", "Color:");
}
QString DynStrings::strDiaFillColor()
{
    return lookup("DynStrings.strDiaFillColor", "Fill Color:");
}
QString DynStrings::strDiaWidth()
{
    return lookup("DynStrings.strDiaWidth", "Width:");
}
QString DynStrings::strDiaHeight()
{
    return lookup("DynStrings.strDiaHeight", "Height:");
}
QString DynStrings::strDiaFont()
{
    return lookup("DynStrings.strDiaFont", "Font:");
}
QString DynStrings::strDiaSize()
{
    return lookup("DynStrings.strDiaSize", "Size:");
}
QString DynStrings::strDiaFrameSize()
{
    return lookup("DynStrings.strDiaFrameSize", "Frame Size:");
}
QString DynStrings::strDiaFixedWidth()
{
    return lookup("DynStrings.strDiaFixedWidth", "Fixed Width");
}
QString DynStrings::strDiaAutoPosition()
{
    return lookup("DynStrings.strDiaAutoPosition", "Automatic Position");
}
QString DynStrings::strDiaAutoHeight()
{
    return lookup("DynStrings.strDiaAutoHeight", "Auto Height");
}
// The trailing blank lets a word follow directly: with strH after it the result is "Edit Event".
// strEdit is the form without the blank, for use on its own. A translation has to keep the blank
// where the language needs one.
QString DynStrings::strDiaEdit()
{
    return lookup("DynStrings.strDiaEdit", "Edit ");
}
QString DynStrings::strEdit()
{
    return lookup("DynStrings.strEdit", "Edit");
}
QString DynStrings::strDiaH()
{
    return lookup("DynStrings.strDiaH", "Event:");
}
QString DynStrings::strDiaColumns()
{
    return lookup("DynStrings.strDiaColumns", "Columns:");
}
QString DynStrings::strDiaArrow()
{
    return lookup("DynStrings.strDiaArrow", "Arrow to Event:");
}
QString DynStrings::strHeldragen()
{
    return lookup("DynStrings.strHeldragen", "Solid");
}
QString DynStrings::strStreckad()
{
    return lookup("DynStrings.strStreckad", "Dotted");
}
QString DynStrings::strIngen()
{
    return lookup("DynStrings.strIngen", "None");
}
// One caption for two settings, the line's look and the new row. strStreckad and strIngen have
// such a second form; strHeldragen has none.
QString DynStrings::strStreckadNyRad()
{
    return lookup("DynStrings.strStreckadNyRad", "Dotted, Event On New Row");
}
QString DynStrings::strIngenNyRad()
{
    return lookup("DynStrings.strIngenNyRad", "None, Event On New Row");
}
QString DynStrings::strDiaNastaRad()
{
    return lookup("DynStrings.strDiaNastaRad", "Place Event on New Row");
}
QString DynStrings::strDiaVUtfall()
{
    return lookup("DynStrings.strDiaVUtfall", "Real outcome:");
}
QString DynStrings::strDiaFUtfall()
{
    return lookup("DynStrings.strDiaFUtfall", "Expected outcome:");
}
QString DynStrings::strReset()
{
    return lookup("DynStrings.strReset", "Reset");
}
QString DynStrings::strDiaBT()
{
    return lookup("DynStrings.strDiaBT", "Barrier type:");
}
QString DynStrings::strDiaOutlineSize()
{
    return lookup("DynStrings.strDiaOutlineSize", "Outline Size:");
}
QString DynStrings::strDiaFactor()
{
    return lookup("DynStrings.strDiaFactor", "Factor:");
}
QString DynStrings::strDiaCorner()
{
    return lookup("DynStrings.strDiaCorner", "Corner:");
}
QString DynStrings::strDiaText()
{
    return lookup("DynStrings.strDiaText", "Text:");
}
// The choices strDiaPlaceFirst to strDiaPlaceAfter complete this sentence: "Place the Event:" and
// "Before Selected Event". They have to be translated together, or the grammar of label and choice
// comes apart.
QString DynStrings::strDiaPlacement()
{
    return lookup("DynStrings.strDiaPlacement", "Place the Event:");
}
QString DynStrings::strDiaPlaceFirst()
{
    return lookup("DynStrings.strDiaPlaceFirst", "First");
}
QString DynStrings::strDiaPlaceLast()
{
    return lookup("DynStrings.strDiaPlaceLast", "Last");
}
QString DynStrings::strDiaPlaceBefore()
{
    return lookup("DynStrings.strDiaPlaceBefore", "Before Selected Event");
}
QString DynStrings::strDiaPlaceAfter()
{
    return lookup("DynStrings.strDiaPlaceAfter", "After Selected Event");
}
QString DynStrings::strPrefs()
{
    return lookup("DynStrings.strPrefs", "Preferences");
}
QString DynStrings::strPrefsTitle()
{
    return lookup(
        "DynStrings.strPrefsTitle", "This information is displayed in the boxes of the Picture for each Part:");
}
QString DynStrings::strPrefsTCActive()
{
    return lookup("DynStrings.strPrefsTCActive", "Active Event Columns");
}
QString DynStrings::strPrefsTCShow()
{
    return lookup("DynStrings.strPrefsTCShow", "Display");
}
QString DynStrings::strAddC()
{
    return lookup("DynStrings.strAddC", "Add Column");
}
QString DynStrings::strPrefsNewC()
{
    return lookup("DynStrings.strPrefsNewC", "Added Columns Shown Last in Table");
}
QString DynStrings::strPrefsExport()
{
    return lookup("DynStrings.strPrefsExport", "Export Picture as JPG");
}
QString DynStrings::strPrefsBGF()
{
    return lookup("DynStrings.strPrefsBGF", "Background Color of Picture");
}
QString DynStrings::strPrefsLF()
{
    return lookup("DynStrings.strPrefsLF", "Color of Main Lines");
}
QString DynStrings::strPrefsLineSize()
{
    return lookup("DynStrings.strPrefsLineSize", "Size of Main Lines");
}
QString DynStrings::strPrefsToppjustering()
{
    return lookup("DynStrings.strPrefsToppjustering", "Events Are Top Adjusted");
}
// %1 takes the label of the field, so the user can find it: with strPrefsLineSize it begins "Size
// of Main Lines" takes a number. The bounds come in as %2 and %3, so a changed range needs no new
// text or translation.
QString DynStrings::strPrefsLineSizeRange()
{
    return lookup("DynStrings.strPrefsLineSizeRange", "\"%1\" takes a number from %2 to %3.");
}
// Differs from strSparaQuit only in its last word. Two whole questions, rather than one with a
// word put in, let each language build its sentence freely.
QString DynStrings::strSparaClose()
{
    return lookup("DynStrings.strSparaClose", "Do you want to save changes before closing?");
}
QString DynStrings::strSparaQuit()
{
    return lookup("DynStrings.strSparaQuit", "Do you want to save changes before quitting?");
}
// An event can also be added with nothing selected, so this text offers deselecting as a way out.
// The four messages after it each require a selection, since their element links to another one.
QString DynStrings::strMessageH()
{
    return lookup("DynStrings.strMessageH", "Please select an Event or deselect everything to add a new Event.");
}
QString DynStrings::strMessageA()
{
    return lookup("DynStrings.strMessageA", "First select the Event this Deviation should link to.");
}
QString DynStrings::strMessageB()
{
    return lookup("DynStrings.strMessageB", "First select the Event this Barrier should link to.");
}
// A cause may link to an event or to another cause, and this is the one message of the group that
// names two kinds to select.
QString DynStrings::strMessageO()
{
    return lookup("DynStrings.strMessageO", "First select the Event or Cause this Cause should link to.");
}
QString DynStrings::strMessageT()
{
    return lookup("DynStrings.strMessageT", "First select the Event this Text Box should link to.");
}
QString DynStrings::strMessageNoPaste()
{
    return lookup("DynStrings.strMessageNoPaste", "There is nothing to paste.");
}
QString DynStrings::strNoDelete()
{
    return lookup("DynStrings.strNoDelete", "Nothing to delete!");
}
// Ends in a blank so that what is being deleted can follow directly.
QString DynStrings::strDelete()
{
    return lookup("DynStrings.strDelete", "Deleting ");
}
// Has no blank in front, so a caller that places it after an element's name has to add one. The
// same goes for strDeleteT.
QString DynStrings::strDeleteO()
{
    return lookup("DynStrings.strDeleteO", "with linked Causes");
}
QString DynStrings::strDeleteT()
{
    return lookup("DynStrings.strDeleteT", "with linked Textboxes");
}
// The first half of a sentence that strErrorUndo2 closes, with a number between them: with 12 it
// becomes "Too many Undos (12). Please save the document." Each half holds one of the parentheses,
// so neither can be used alone.
QString DynStrings::strErrorUndo1()
{
    return lookup("DynStrings.strErrorUndo1", "Too many Undos (");
}
QString DynStrings::strErrorUndo2()
{
    return lookup("DynStrings.strErrorUndo2", "). Please save the document.");
}
QString DynStrings::strErrorMemory()
{
    return lookup("DynStrings.strErrorMemory", "I have lost my memory!");
}
QString DynStrings::strErrorBounds()
{
    return lookup("DynStrings.strErrorBounds", "The Picture is too big to be saved as one (1) fil.");
}
// Goes between two numbers, with strDiaImport2 after the second: 12 and 5 give "12 rows with 5
// columns will be imported." The outer blanks separate the numbers, and the one that ends
// strDiaImport2 leaves room for a further sentence.
QString DynStrings::strDiaImport1()
{
    return lookup("DynStrings.strDiaImport1", " rows with ");
}
QString DynStrings::strDiaImport2()
{
    return lookup("DynStrings.strDiaImport2", " columns will be imported. ");
}
QString DynStrings::strErrorFix()
{
    return lookup("DynStrings.strErrorFix", "I will try to fix this!");
}
QString DynStrings::strErrorIrreg()
{
    return lookup("DynStrings.strErrorIrreg", "Irregular file: data count <> child count. @");
}
QString DynStrings::strErrorImportKodning()
{
    return lookup("DynStrings.strErrorImportKodning",
        "The table \"%1\" could not be imported: it is not text in UTF-8, UTF-16, UTF-32 or a code page. Nothing was "
        "imported.");
}
// Here one code page fits best without being certain, whereas strErrorImportKodning is for bytes
// that are no known text at all. %2 is a guess and is worded as one; a translation should not
// state it as a fact.
QString DynStrings::strErrorImportOsakerKodning()
{
    return lookup("DynStrings.strErrorImportOsakerKodning",
        "The table \"%1\" could not be imported: its code page cannot be told for certain (it looks most like "
        "%2). Save it as UTF-8 and import it again. Nothing was imported.");
}
// "Cancel" names the button the user is to press, so its translation has to agree with that of
// strCancel.
QString DynStrings::strImportChooseReading()
{
    return lookup("DynStrings.strImportChooseReading",
        "The table \"%1\" names no encoding, and its text can be read in more than one way. Choose the reading "
        "in which its letters are right, or Cancel to import nothing.");
}
QString DynStrings::strImportOtherCodePage()
{
    return lookup("DynStrings.strImportOtherCodePage", "Another code page:");
}
// This text and strErrorMarkOchDeklarationReadByMark differ only in which encoding was followed,
// the declared one or the one of the mark. The choice must follow what the reading really did,
// since the user judges wrong letters by it.
QString DynStrings::strErrorMarkOchDeklaration()
{
    return lookup("DynStrings.strErrorMarkOchDeklaration",
        "The document begins with a byte-order mark of one encoding and declares another, so programs read its "
        "letters differently. It was read by its declaration; the file is left as it is: Save asks for a name.");
}
QString DynStrings::strErrorMarkOchDeklarationReadByMark()
{
    return lookup("DynStrings.strErrorMarkOchDeklarationReadByMark",
        "The document begins with a byte-order mark of one encoding and declares another, so programs read its "
        "letters differently. It was read by its mark; the file is left as it is: Save asks for a name.");
}
QString DynStrings::strErrorAtPlace()
{
    return lookup("DynStrings.strErrorAtPlace", "Line %1, column %2: %3");
}
QString DynStrings::strReadUnread()
{
    return lookup("DynStrings.strReadUnread",
        "%1 events (%2 elements in all) after line %3 could not be read: the document is shown up to there, and "
        "opens without its file.");
}
// Takes the same kinds of number as strReadUnread but in another order: there the line is %3, here
// it is %1, followed by the events and the elements. Passing them in the other text's order would
// show a count as the line.
QString DynStrings::strReadAfterNul()
{
    return lookup("DynStrings.strReadAfterNul",
        "The file goes on after a NUL character on line %1, where an XML reading ends: what follows it (%2 "
        "events, %3 elements in all) could not be read, so the document opens without its file.");
}
QString DynStrings::strErrorPastLimit()
{
    return lookup("DynStrings.strErrorPastLimit",
        "The document could not be read whole: %1 (line %2, column %3). A document that declares entities is "
        "read within the XML reader's limits. Nothing was read.");
}
// The depth comes in as %1, so the message follows the limit in the code. The closing sentence is
// true only if what was read up to that depth is thrown away.
QString DynStrings::strErrorTooDeep()
{
    return lookup("DynStrings.strErrorTooDeep",
        "The document nests elements more than %1 levels deep, deeper than this program reads. Nothing was read.");
}
QString DynStrings::strErrorTooManyElements()
{
    return lookup("DynStrings.strErrorTooManyElements",
        "The document was not read: its %1 MB hold more elements than the %2 MB of memory the program takes to "
        "read a document of its size. Nothing was read.");
}
// The counterpart of strFileTooLarge on the writing side. A document above the limit could be
// written but not read back, so the text gives reopening as the reason for the refusal.
QString DynStrings::strTextTooLargeToRead()
{
    return lookup("DynStrings.strTextTooLargeToRead",
        "it would hold %1 MB, more than the %2 MB the program reads, so it could not be opened again");
}
// The 100 is written into the text because it describes older files. It does not move with the
// depth that strErrorTooDeep takes as %1.
QString DynStrings::strReadCauseOwnerUnclear()
{
    return lookup("DynStrings.strReadCauseOwnerUnclear",
        "The parentID of %1 is the id of more than one cause above it (an older file, where causes nested more "
        "than 100 deep share their ancestor's id): it may belong to another of them, so the document opens "
        "without its file.");
}
QString DynStrings::strReadingFile()
{
    return lookup("DynStrings.strReadingFile", "Reading \"%1\"…");
}
// Has to be shown as plain text: in a rich-text label the two examples in angle brackets would be
// taken for markup and would not appear as written.
QString DynStrings::strErrorEntitet()
{
    return lookup("DynStrings.strErrorEntitet",
        "The document declares entities or attributes of its own (<!ENTITY …>, <!ATTLIST …>) or refers to entities, "
        "which this program does not expand: references to them are read as they stand.");
}
// %2 takes a place such as strReadInPreferences or strReadInDocument: "zoom" in the preferences is
// not kept. The next two messages are built in the same way.
QString DynStrings::strReadNotKept()
{
    return lookup("DynStrings.strReadNotKept", "\"%1\" in %2 is not kept, so the document opens without its file.");
}
QString DynStrings::strReadNotAsWritten()
{
    return lookup("DynStrings.strReadNotAsWritten",
        "\"%1\" in %2 would not be saved as it is written, so the document opens without its file.");
}
QString DynStrings::strReadRepeated()
{
    return lookup("DynStrings.strReadRepeated",
        "\"%1\" stands more than once in %2 and only one is kept, so the document opens without its file.");
}
// Lower case and with its article, because it is put after "in" inside another message. A language
// with cases needs the form that follows that word, not the one for a heading.
QString DynStrings::strReadInPreferences()
{
    return lookup("DynStrings.strReadInPreferences", "the preferences");
}
QString DynStrings::strReadInDocument()
{
    return lookup("DynStrings.strReadInDocument", "the document");
}
QString DynStrings::strReadListLengthened()
{
    return lookup("DynStrings.strReadListLengthened",
        "\"%1\" in the preferences holds %2 of the %3 items a Save writes, so the list was completed and the "
        "document opens without its file.");
}
QString DynStrings::strErrorManyAttributes()
{
    return lookup("DynStrings.strErrorManyAttributes",
        "The document was not read: an element in it has more than %1 attributes, far more than any document of "
        "this program holds.");
}
QString DynStrings::strErrorZUDUR()
{
    return lookup(
        "DynStrings.strErrorZUDUR", "The document is created with QORS-Dadu Rizovodo. Use it to edit the document.");
}
// Ends with an open parenthesis. Unlike strErrorUndo1 it has no second half here, so the caller
// adds what belongs inside and the closing parenthesis too.
QString DynStrings::strErrorVersion()
{
    return lookup("DynStrings.strErrorVersion",
        "The document is created with another version of the software. Compatibility issues may occur. (");
}
QString DynStrings::strHNamn()
{
    return lookup("DynStrings.strHNamn", "ELVOR - Tool for Event Analysis");
}
// The body of a mail. The blank after each label is where the sender types, and the text ends with
// a rule and an empty line, so the information that is to stay unchanged can be appended directly.
// strMailUserSupport differs only in its first line, so changes to the form belong in both.
QString DynStrings::strMailTechnicalSupport()
{
    return lookup("DynStrings.strMailTechnicalSupport",
        "Technical Support\n\nYour Name: \n\nYour Phone Number: \n\nCompany: \n\nIssue:\n\n\n\nPlease do not change "
        "the information below. Thank You!\n\u2014\u2014\u2014\n\n");
}
QString DynStrings::strMailUserSupport()
{
    return lookup("DynStrings.strMailUserSupport",
        "User Support\n\nYour Name: \n\nYour Phone Number: \n\nCompany: \n\nIssue:\n\n\n\nPlease do not change the "
        "information below. Thank You!\n\u2014\u2014\u2014\n\n");
}
QString DynStrings::strErrorStart()
{
    return lookup("DynStrings.strErrorStart", "The program could not carry out a step of its start.");
}
QString DynStrings::strErrorCommand()
{
    return lookup("DynStrings.strErrorCommand", "The command could not be carried out.");
}
QString DynStrings::strErrorFileNotFound()
{
    return lookup("DynStrings.strErrorFileNotFound", "The file could not be found: %1");
}
QString DynStrings::strErrorFolderNotDocument()
{
    return lookup("DynStrings.strErrorFolderNotDocument", "This is a folder, not a document: %1");
}
// %1 begins a line of its own and can take several names joined with line breaks, one per line.
// The messages on recovered and unsaved autosave files are built alike.
QString DynStrings::strErrorAutosavesKept()
{
    return lookup("DynStrings.strErrorAutosavesKept", "These autosave files could not be read and have been kept:\n%1");
}
QString DynStrings::strAutosavesPartlyRecovered()
{
    return lookup("DynStrings.strAutosavesPartlyRecovered",
        "These autosave files have been recovered, but not every part of them could be carried over into their "
        "windows, so each has been kept under the name shown:\n%1");
}
// The text for exactly one analysis; strAnalysesRecovered takes the number as %1 and is for two or
// more. The choice lies with the caller, since lookup passes no count to Qt. A language with
// several plural forms has to word the second text so that it suits every number.
QString DynStrings::strAnalysisRecovered()
{
    return lookup("DynStrings.strAnalysisRecovered",
        "1 analysis has been recovered from its autosave file: the program ended before its window was closed. It "
        "is in a window of its own, titled by the time it was autosaved; save it to keep it.");
}
QString DynStrings::strAnalysesRecovered()
{
    return lookup("DynStrings.strAnalysesRecovered",
        "%1 analyses have been recovered from their autosave files: the program ended before their windows were "
        "closed. Each is in a window of its own, titled by the time it was autosaved; save those you want to keep.");
}
// Agreeing takes the file from a program that may still be running, so the text states that
// consequence after the question. It should stay there when the text is shortened or translated.
QString DynStrings::strAutosaveWriterUnknown()
{
    return lookup("DynStrings.strAutosaveWriterUnknown",
        "The autosave file \"%1\" may belong to the program running on another computer or where this one cannot "
        "see it: nothing tells whether it still has it open. Do you want to open it here? It is then taken from "
        "that program, which writes it again at its next change.");
}
QString DynStrings::strErrorAutosavesUnsaved()
{
    return lookup("DynStrings.strErrorAutosavesUnsaved",
        "These autosave files have been reopened, but their windows could not write autosave files of their own, so "
        "they have been kept:\n%1");
}
// One cause with two outcomes: this text is for printing, strErrorNoPrintableAreaParts for cutting
// the picture into pages. Each says what did not happen, so they cannot stand in for each other.
QString DynStrings::strErrorNoPrintableArea()
{
    return lookup(
        "DynStrings.strErrorNoPrintableArea", "The page setup leaves no printable area: nothing was printed.");
}
QString DynStrings::strErrorNoPrintableAreaParts()
{
    return lookup("DynStrings.strErrorNoPrintableAreaParts",
        "The page setup leaves no printable area: the picture cannot be cut into pages.");
}
QString DynStrings::strErrorNoPagesChosen()
{
    return lookup(
        "DynStrings.strErrorNoPagesChosen", "The picture has none of the pages asked for: nothing was printed.");
}
// %1 is what the picture would need and %2 the limit, so the first is the greater whenever this is
// shown. strErrorPartsLimit and strErrorImportLimit keep the same order.
QString DynStrings::strErrorPrintLimit()
{
    return lookup("DynStrings.strErrorPrintLimit",
        "The picture would print on %1 pages, more than %2: nothing was printed. Print a range of pages instead.");
}
QString DynStrings::strErrorPartsLimit()
{
    return lookup(
        "DynStrings.strErrorPartsLimit", "The picture would be cut into %1 parts, more than %2: no part was exported.");
}
QString DynStrings::strErrorPrintNotStarted()
{
    return lookup("DynStrings.strErrorPrintNotStarted", "The print job could not be started: %1");
}
// Makes no promise that nothing was printed, because a job that has started may have put out some
// pages. strErrorPrintNotStarted is for a failure before that.
QString DynStrings::strErrorPrintIncomplete()
{
    return lookup("DynStrings.strErrorPrintIncomplete", "The print job did not complete: %1");
}
// The number of elements has to be known before the first one is made; otherwise the last sentence
// would be untrue and a part of the table would remain.
QString DynStrings::strErrorImportLimit()
{
    return lookup("DynStrings.strErrorImportLimit",
        "The table would make %1 elements, more than the %2 that one import can make. Nothing was imported.");
}
QString DynStrings::strUnwritableCharacters()
{
    return lookup("DynStrings.strUnwritableCharacters",
        "These texts held characters that a document cannot hold. They were left out:\n%1");
}
// The word alone, without a blank or number. A caller that wants to number its columns has to add
// both.
QString DynStrings::strColumnName()
{
    return lookup("DynStrings.strColumnName", "Column");
}
