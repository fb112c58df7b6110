#pragma once
// The state of one open document that is not a widget: the analysis, the
// selection, the document parameters, the column settings of the five element
// kinds, the undo history and the document and autosave files. The document
// window owns one and mirrors its title and changed mark; the subsystems'
// operations on a document (renumbering, layout, XML, undo) take a Dokument&, so
// they run without a window.
#include "editing/UndoHistorik.h"
#include "files/FileFingerprint.h"
#include "files/FileIdentity.h"
#include "files/LeftOverBackups.h"
#include "files/WriterRecord.h"
#include "model/Handelse.h"
#include "model/Point.h"
#include "model/QORSObjekt.h"
#include "platform/Dictionary.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Dokument
{
public:
    // The fields hold the values a window has before it opens: column arrays at
    // their sizes with empty names and False flags, no events, undoPoint -1.
    Dokument() = default;
    Dokument(const Dokument&) = delete;
    Dokument& operator=(const Dokument&) = delete;

    QString dokumentfil; // file read from or last saved to; empty: none
    FileFingerprint documentFileContent; // what dokumentfil held when this document last read or wrote it
    // What killed saves of the file opened left, offered to the user and readable:
    // they go when the file is saved again.
    QList<LeftOverBackup> leftOverBackups;
    FileIdentity documentFileIdentity; // the file dokumentfil led to when this document last read or wrote it
    QString exportmapp; // folder of the window's last export; empty: none yet
    Dictionary DokumentParametrar; // the 21 document parameters
    QList<std::shared_ptr<Handelse>> Handelserna; // events in chain order
    bool visaTabell = false; // single-pane view shows the table
    QStringList HKolumnNamn = QStringList(8, QString()); // event columns
    QStringList OKolumnNamn = QStringList(5, QString()); // cause headings
    QStringList AKolumnNamn = QStringList(7, QString()); // deviation headings
    QStringList BKolumnNamn = QStringList(5, QString()); // barrier headings
    QList<bool> HKolumnAktiv = QList<bool>(8, false); // event columns the table shows
    std::shared_ptr<QORSObjekt> valtElement; // the selection; empty: none
    QList<bool> HKolumnRitas = QList<bool>(8, false); // fields an event box draws
    QList<bool> BKolumnRitas = QList<bool>(5, false);
    QList<bool> AKolumnRitas = QList<bool>(7, false);
    QList<bool> OKolumnRitas = QList<bool>(5, false);
    qint64 firstX = 0; // picture pixel of the last press that was not a context click
    qint64 firstY = 0;
    qint64 lastX = 0; // drag point of the last refresh
    qint64 lastY = 0;
    Point ytterstaPunkten; // the drawing's far corner in document units
    qint64 undoPoint = -1; // index of the current snapshot; -1 before the first
    UndoHistorik undoStates; // the snapshots, each the whole document as XML text
    QList<qint64> langd; // lengths of the bold runs of the running text
    QList<qint64> startPos; // start offsets of those runs
    QList<bool> TKolumnRitas = QList<bool>(5, false);
    QString autosparfil; // this document's autosave file; empty: none yet
    // What the window holds of its autosave file: the file, open and locked
    // (flock) for as long as the window holds the name, so that no other window
    // or copy of the program takes it and its inode goes to no other file.
    struct AutosaveHolding {
        std::shared_ptr<const Descriptor> file;
        std::shared_ptr<WriterRecord> writer; // the window's record as the file's writer, while it holds the name
        FileIdentity identity; // the file last written: the only one the window writes or deletes
        FileFingerprint content; // what it holds: found with other numbers, the file is the window's by this
        bool written = false; // the window has written the file, so it is its own
        bool current = false; // the last write succeeded: the file holds the last snapshot
        bool failureShown = false; // a failed write has been shown since the last one that succeeded
    };
    AutosaveHolding autosave;
    // "no document folder", or no free name in it, shown since the last autosave write that succeeded
    bool autosparMappSaknasVisat = false;
    bool isDragging = false;
    qint64 mPosX = 0; // picture pixel of the latest drag point
    qint64 mPosY = 0;
    bool isChangingHeight = false;
    bool isChangingWidth = false;

    QString titel; // the window title: "Untitled" or TitelAvFil of its file
    bool andrad = false; // the document has unsaved changes
};

// The event columns from 3 on that both HKolumnNamn and HKolumnAktiv have, in the
// order the table and the running text show them: the added ones (8 and up)
// after the standard ones, or before them when "extraKolumnerSist" is off.
QList<int> HandelseKolumnOrdning(const Dokument& dok);

// The line sizes of a new document: its arrows' pen width and its connectors'
// and arrows' pen height.
inline constexpr double kStandardHuvudLinjeStorlek = 2.0;
inline constexpr double kStandardAnnanLinjeStorlek = 1.5;

// Fills the defaults that every new document window sets when it opens: the title
// "Untitled", the drawn-field flags, the 21 document parameters in their order,
// the headings of events, causes, barriers and deviations, all event columns
// active, and the picture view. Arrays are set by index and never grown.
void FillDocumentDefaults(Dokument& dok);

// The element becomes the selection: the previous one loses its frame, this one
// gets it. An empty element leaves nothing selected.
void Markera(Dokument& dok, std::shared_ptr<QORSObjekt> element);
// Nothing selected; the previous selection loses its frame.
void Avmarkera(Dokument& dok);
