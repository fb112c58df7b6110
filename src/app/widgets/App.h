#pragma once
// The application object: one per run. It answers the application-level menu
// commands (New, Open…, Import…, About, Quit) of every window's menu bar, opens
// documents in new document windows, and at start shows the About window as a
// splash and reopens the autosave files that an earlier run left behind.
//
// It holds no document: each lives in its own HandelseFonster, which App makes,
// shows and leaves to itself. There is no frame window around them; the program
// ends when the last document window closes.
#include "editing/LeftOverAutosaves.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class AboutFonster;
struct LeftOverBackup;
class HandelseFonster;
struct ImportTabell;

class App final : public QObject
{
    Q_OBJECT
public:
    // Registers the object as the application object and binds the
    // application-level menu handlers by item name.
    App();
    ~App() override;

    // The application object; nullptr before one is made.
    static App* instance();

    // Empty until the Open event; then ProgrammetsVersion() (app/Version.h).
    QString ProgrammetsVersion;

    // Fills the new window from the ";"-separated table read from the file: the
    // import of the exchange subsystem unless a test puts another in its place.
    std::function<void(HandelseFonster&, const QString&, const ImportTabell&)> importFile;

    // The start: the Open event, then a new document when files is empty, else
    // each file opened in a window of its own. A message or question of the start
    // first closes the splash, so it never hides behind it. The files are the
    // command line's bytes: a name that is not valid UTF-8 gets a message that
    // shows it and is not opened (Qt would read another file's name). A file that does not
    // exist or is a folder gets a message; a file just recovered is not opened twice. When none
    // of the files opened and no document window is open, an empty one opens.
    void Start(const QList<QByteArray>& files);

    // Version text, the About window as a splash, and the reopening of the
    // left-over autosave files of the Documents folder (taken before any window opens).
    void Event_Open();

    void NewDocument();
    // Opens the file in a new window. Where killed saves of it left backups, says
    // where each is and offers to open it, in a window of its own; of one the user
    // cannot read, says whose it is.
    void OpenDocument(const QString& file);
    HandelseFonster* Event_NewDocument();
    // The new window; nullptr when the document asked to close it. ok tells whether
    // the document was read without failure.
    HandelseFonster* Event_OpenDocument(const QString& file, bool* ok = nullptr);

    // The open dialog for documents; a chosen file opens in a new window.
    void mFileOpen();

    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _AboutApp_Action();
    bool _FileImport_Action();
    // Closes the text windows, then the document windows, one by one, each asking
    // about unsaved changes (a document window with the quitting question), and
    // stops at the first that stays open.
    bool _FileQuit_Action();

    // Ends the program as Quit does, without its questions: for the system's
    // request to end it (a logout, a shutdown). A changed analysis stays in its
    // autosave file, on the storage device, for the next start to recover; an
    // unchanged one leaves nothing.
    void EndBySystem();

    // The left-over autosave files reopened by the last Event_Open.
    const QStringList& recoveredFiles() const { return recovered_; }

private:
    void openStartFiles(const QList<QByteArray>& files);
    // Opens a file that holds a left-over autosave file's analysis (the left-over
    // itself or an old content of it). Saved or Unsaved only when it was read
    // exactly; otherwise Failed, and a window that holds nothing of it is closed.
    Reopened openRecovered(const QString& file, const QString& leftOver);

    // Whether the user wants a backup of file opened (the question says where it is).
    static bool wantsBackup(const QString& file, const LeftOverBackup& backup);
    // Says where a backup of file is that the user cannot read, whose it is and why.
    static void tellUnreadable(const QString& file, const LeftOverBackup& backup);
    // A backup opened without its file, titled as file: whether it was read exactly.
    bool openBackup(const QString& file, const LeftOverBackup& backup);

    QStringList recovered_;
    // The start-up splash while it is up: it is raised over the windows opened under
    // it, but closes before any message of the start.
    QPointer<AboutFonster> splash_;
};
