#pragma once
// The user-interface vocabulary: every text is fetched by name at the moment it is
// shown, through Qt's translation lookup, with its English default. No accessor
// caches; every call of one accessor returns the same text within a run, which the
// context-menu handlers rely on when they compare captions.
#include <QString>

namespace DynStrings
{
QString strMenuFile();
QString strMenuFileNew();
QString strMenuFileOpen();
QString strMenuFileClose();
QString strMenuFileSave();
QString strMenuFileSaveAs();
QString strMenuFileImport();
QString strMenuFileExportPicture();
QString strMenuFileExportPictureIP();
QString strMenuFileExportTable();
QString strMenuFileCreateTextDoc();
QString strMenuFilePageSetup();
QString strMenuFilePrint();
QString strMenuFileQuit();
QString strMenuEdit();
QString strMenuEditUndo();
QString strMenuEditRedo();
QString strMenuEditCut();
QString strMenuEditCopy();
QString strMenuEditCopyWindow();
QString strMenuEditPaste();
QString strMenuEditPasteAppearance();
QString strMenuEditClear();
// Only in the text fields' context menu of the edit dialogs.
QString strMenuEditSelectAll();
QString strMenuEditPreferences();
QString strMenuView();
QString strMenuViewShowTable();
QString strMenuViewHideTable();
QString strMenuViewActualSize();
QString strMenuViewZoomIn();
QString strMenuViewZoomOut();
QString strMenuViewA();
QString strMenuViewB();
QString strMenuViewO();
QString strMenuViewT();
QString strMenuViewShowPrintable();
QString strMenuAnalysdel();
QString strMenuAnalysdelRedigera();
QString strMenuAnalysdelNyH();
QString strMenuAnalysdelNyA();
QString strMenuAnalysdelNyB();
QString strMenuAnalysdelNyO();
QString strMenuAnalysdelNyT();
QString strMenuAnalysdelTH();
QString strMenuAnalysdelGH();
QString strMenuHelp();
QString strMenuHelpAboutAppH();
QString strMenuAnalysdelAdd();
QString strMenuAnalysdelResetS();
QString strMenuAnalysdelJusteraS();
QString strMenuAnalysdelJusteraP();
QString strUntitled();
QString strOK();
QString strCancel();
QString strJa();
QString strNej();
QString strVarning();
// The files the program reads and writes; "%1" is a file, "%2" the reason.
QString strFileExists();
QString strFileChangedOnDisk();
QString strAutosaveFileName();
QString strFileNotRead();
QString strAutosaveNotWritten();
QString strDocumentNotSaved();
QString strNotARegularFile();
QString strFileTooLarge(); // %1 the file's size, %2 the largest read
QString strFileChangedWhileRead();
QString strFileReadOnly();
QString strFileChangedDuringWrite();
QString strOldContentInBackup();
QString strWrittenNotConfirmed(); // %1 the system's reason
QString strTakenMeanwhileKept(); // %1 where that file is now
QString strBackupLeftOver();
QString strBackupUnreadable();
QString strUserNumber();
QString strNameIsLinkTo();
QString strNameIsLinkToNewFile();
QString strBackupNotMade();
QString strNotLetGroupWrite(); // %1 the file's name, %2 its owner, %3 its group
QString strNotLetWrite(); // %1 the file's name, %2 its owner
QString strMovedAwayWhileWritten(); // %1 where the file is now
QString strBackupNotShared(); // %1 the document, %2 where its backup would be
QString strBackupOnlyMine();
QString strDocumentBusy();
QString strNameNowLinkTo();
QString strNameNowDanglingLink();
QString strNameNowFree();
QString strNameNowOnOtherDisk();
QString strFileChangedOnDiskAt();
QString strNameNowLeadsTo();
QString strNameNowFreeAt();
QString strNameNotUtf8();
QString strHomeNotUtf8();
QString strFolderOutsideHome();
QString strAutosaveNameTaken();
QString strAutosaveNoFreeName();
QString strAutosaveDeleted();
QString strTableNotImported();
QString strTableNotExported();
QString strPictureNotSaved();
QString strPictureNotEncoded();
QString strTextNotSaved();
QString strH();
QString strA();
QString strB();
QString strO();
QString strT();
QString strNy();
QString strHkort();
QString strAkort();
QString strBkort();
QString strOkort();
QString strTkort();
QString strUkort();
QString strIDNR();
QString strTitel();
QString strKommentar();
QString strWhat();
QString strWho();
QString strWhen();
QString strWhere();
QString strRef();
QString strTitelF();
QString strKommentarF();
QString strFUtfall();
QString strTitelV();
QString strKommentarV();
QString strVUtfall();
QString strTyp();
QString strFaktor();
QString strBFungerande();
QString strBBrusten();
QString strBSaknad();
QString strBErr();
QString strUtrustning();
QString strManniska();
QString strMiljo();
QString strPSUDEO();
QString strMF();
QString strSOLAV();
QString strFMROB();
QString strArbetsmiljo();
QString strArbetstider();
QString strKompetens();
QString strArbetsledning();
QString strInformationsflode();
QString strInstruktioner();
QString strUtrustningsrelaterad();
QString strDiaTitle();
QString strDiaComments();
QString strDiaColor();
QString strDiaFillColor();
QString strDiaWidth();
QString strDiaHeight();
QString strDiaFont();
QString strDiaSize();
QString strDiaFrameSize();
QString strDiaFixedWidth();
QString strDiaAutoPosition();
QString strDiaAutoHeight();
QString strDiaEdit();
QString strEdit();
QString strDiaH();
QString strDiaColumns();
QString strDiaArrow();
QString strHeldragen();
QString strStreckad();
QString strIngen();
QString strStreckadNyRad();
QString strIngenNyRad();
QString strDiaNastaRad();
QString strDiaVUtfall();
QString strDiaFUtfall();
QString strReset();
QString strDiaBT();
QString strDiaOutlineSize();
QString strDiaFactor();
QString strDiaCorner();
QString strDiaText();
QString strDiaPlacement();
QString strDiaPlaceFirst();
QString strDiaPlaceLast();
QString strDiaPlaceBefore();
QString strDiaPlaceAfter();
QString strPrefs();
QString strPrefsTitle();
QString strPrefsTCActive();
QString strPrefsTCShow();
QString strAddC();
QString strPrefsNewC();
QString strPrefsExport();
QString strPrefsBGF();
QString strPrefsLF();
QString strPrefsLineSize();
QString strPrefsToppjustering();
// "%1" the line size field's caption, "%2" and "%3" the least and greatest size.
QString strPrefsLineSizeRange();
QString strSparaClose();
QString strSparaQuit();
QString strMessageH();
QString strMessageA();
QString strMessageB();
QString strMessageO();
QString strMessageT();
QString strMessageNoPaste();
QString strNoDelete();
QString strDelete();
QString strDeleteO();
QString strDeleteT();
QString strErrorUndo1();
QString strErrorUndo2();
QString strErrorMemory();
QString strErrorBounds();
QString strDiaImport1();
QString strDiaImport2();
QString strErrorFix();
QString strErrorIrreg();
// Decoding tables from elsewhere: %1 the file.
QString strErrorImportKodning();
// A table whose code page the detector cannot tell for sure: %1 the file, %2 what it found.
QString strErrorImportOsakerKodning();
// The question among the readings of a table that names no encoding: %1 the file.
QString strImportChooseReading();
// The label of the list of every other code page a table may be read in.
QString strImportOtherCodePage();
// A document whose byte-order mark names another encoding than its declaration:
// read by the declaration (a UTF-8 mark), or by the mark (UTF-16's, UTF-32's).
QString strErrorMarkOchDeklaration();
QString strErrorMarkOchDeklarationReadByMark();
// Where libxml2 found a damage: %1 line, %2 column, %3 libxml2's message.
QString strErrorAtPlace();
// What a reading that stopped early left: %1 events, %2 elements in all, %3 the line.
QString strReadUnread();
// What follows a NUL character after the root: %1 its line, %2 events, %3 elements.
QString strReadAfterNul();
// A limit passed by a document that declares entities: %1 libxml2's message, %2
// line, %3 column.
QString strErrorPastLimit();
// A document not written: %1 the size its text would have, %2 the largest file read (MB).
QString strTextTooLargeToRead();
// A cause whose parentID names several causes above it: %1 the cause.
QString strReadCauseOwnerUnclear();
// The progress of an open: %1 the file.
QString strReadingFile();
// %1 the deepest nesting read.
QString strErrorTooDeep();
// A document of more elements than its size pays for: %1 its size, %2 the memory
// a reading of it may take, both in MB.
QString strErrorTooManyElements();
QString strErrorEntitet();
// %1: the most attributes an element may hold.
QString strErrorManyAttributes();
// A node the reading could not keep as it stands: "%1" its name, "%2" where it
// stands (an element by its kind and id, strReadInPreferences or strReadInDocument).
QString strReadNotKept();
QString strReadNotAsWritten();
QString strReadRepeated();
QString strReadInPreferences();
QString strReadInDocument();
// A list of the preferences the reading lengthened: its name, its items, its length now.
QString strReadListLengthened();
QString strErrorZUDUR();
QString strErrorVersion();
QString strHNamn();
QString strMailTechnicalSupport();
QString strMailUserSupport();
// Messages of the start, of commands that fail, of printing and of the limits of
// printing, cutting into parts and importing. "%1" and "%2" are filled by the caller:
// a file or list of files, a print job, or a count and its limit.
QString strErrorStart();
QString strErrorCommand();
QString strErrorFileNotFound();
QString strErrorFolderNotDocument();
QString strErrorAutosavesKept();
QString strErrorAutosavesUnsaved();
QString strAutosavesPartlyRecovered();
QString strAnalysisRecovered();
QString strAnalysesRecovered();
QString strAutosaveWriterUnknown();
QString strErrorNoPrintableArea();
QString strErrorNoPrintableAreaParts();
QString strErrorNoPagesChosen();
QString strErrorPrintLimit();
QString strErrorPartsLimit();
QString strErrorPrintNotStarted();
QString strErrorPrintIncomplete();
QString strErrorImportLimit();
QString strUnwritableCharacters();
QString strColumnName();
} // namespace DynStrings
