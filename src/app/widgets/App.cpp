#include "app/widgets/App.h"

#include "app/widgets/AboutFonster.h"
#include "docwindow/HandelseFonster.h"
#include "editing/Autosparfil.h"
#include "editing/LeftOverAutosaves.h"
#include "editing/Undo.h"
#include "exchange/widgets/Import.h"
#include "exchange/widgets/LopTextFonster.h"
#include "files/FileTarget.h"
#include "files/LeftOverBackups.h"
#include "files/SafeFile.h"
#include "files/WriterRecord.h"
#include "menubar/HMenuBar.h"
#include "platform/FileNames.h"
#include "platform/UserInteraction.h"
#include "platform/Users.h"
#include "text/DynStrings.h"
#include "text/FileTypes1.h"
#include "text/Version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <array>
#include <cstring>
#include <exception>

namespace
{
App* theApp = nullptr;

const char* const kHandledNames[] = { "FileNew", "FileOpen", "AboutApp", "FileImport", "FileQuit" };

// Runs one step of the start so that a failure becomes a message and the other steps still run.
template <typename Step> void guarded(Step step)
{
    try {
        step();
    } catch (const std::exception& failure) {
        Ui().showMessage(QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        Ui().showMessage(DynStrings::strErrorStart());
    }
}

// The start's interaction: every modal step first closes the splash, so that no
// message or question of the start is hidden behind it.
class SplashFirst final : public UserInteraction
{
public:
    SplashFirst(UserInteraction& inner, const QPointer<AboutFonster>& splash)
        : inner_(inner)
        , splash_(splash)
    {
    }

    void showMessage(const QString& text) override
    {
        closeSplash();
        inner_.showMessage(text);
    }
    int ask(const Question& question) override
    {
        closeSplash();
        return inner_.ask(question);
    }
    QString getOpenFileName(const QString& title, const QString& filter) override
    {
        closeSplash();
        return inner_.getOpenFileName(title, filter);
    }
    QString getSaveFileName(const QString& title, const QString& proposedPath, const QString& filter) override
    {
        closeSplash();
        return inner_.getSaveFileName(title, proposedPath, filter);
    }
    std::optional<Colour> pickColour(const QString& prompt, Colour initial) override
    {
        closeSplash();
        return inner_.pickColour(prompt, initial);
    }
    int execDialog(QDialog& dialog) override
    {
        closeSplash();
        return inner_.execDialog(dialog);
    }
    int popupMenu(const QStringList& entries, QPoint at) override
    {
        closeSplash();
        return inner_.popupMenu(entries, at);
    }
    int chooseReading(const QString& text, const QList<ReadingChoice>& readings) override
    {
        closeSplash();
        return inner_.chooseReading(text, readings);
    }
    void beep() override { inner_.beep(); }
    // A document opened at start (from the command line, or an analysis
    // recovered) shows its progress and Cancel as any open does.
    bool runWithProgress(const QString& label, const std::function<void(const Progress&)>& work) override
    {
        closeSplash();
        return inner_.runWithProgress(label, work);
    }

private:
    void closeSplash()
    {
        if (splash_)
            splash_->close();
    }

    UserInteraction& inner_;
    const QPointer<AboutFonster>& splash_;
};

// Installs an interaction for as long as it lives, then puts back the one before.
class InstalledFor
{
public:
    explicit InstalledFor(UserInteraction& interaction)
        : before_(Ui())
    {
        SetUserInteraction(&interaction);
    }
    ~InstalledFor() { SetUserInteraction(&before_); }
    InstalledFor(const InstalledFor&) = delete;
    InstalledFor& operator=(const InstalledFor&) = delete;

private:
    UserInteraction& before_;
};

// A window that holds a left-over has no document file, so Save asks for a name,
// and it is marked changed, so closing asks to save.
void markRecovered(HandelseFonster& window, const QString& path)
{
    const QString title = RecoveredTitle(path);
    window.MarkRecovered(title.isEmpty() ? DynStrings::strUntitled() : title);
}

// Whether the user wants a left-over autosave file opened whose writer nothing
// tells (the question says it may be another computer's program's).
bool wantsUnknownWritersAutosave(const QString& leftOver)
{
    const Question question { DynStrings::strVarning(),
        DynStrings::strAutosaveWriterUnknown().arg(QDir::toNativeSeparators(leftOver)),
        { DynStrings::strJa(), DynStrings::strNej() }, 1, 1, nullptr };
    return Ui().ask(question) == 0;
}

bool anyDocumentWindowOpen()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<HandelseFonster*>(window) && window->isVisible())
            return true;
    return false;
}
} // namespace

App::App()
    : importFile(ImportFile)
{
    theApp = this;
    SetApplicationMenuHandler(QStringLiteral("FileNew"), [this] { return _FileNew_Action(); });
    SetApplicationMenuHandler(QStringLiteral("FileOpen"), [this] { return _FileOpen_Action(); });
    SetApplicationMenuHandler(QStringLiteral("AboutApp"), [this] { return _AboutApp_Action(); });
    SetApplicationMenuHandler(QStringLiteral("FileImport"), [this] { return _FileImport_Action(); });
    SetApplicationMenuHandler(QStringLiteral("FileQuit"), [this] { return _FileQuit_Action(); });
}

App::~App()
{
    for (const char* name : kHandledNames)
        SetApplicationMenuHandler(QLatin1String(name), nullptr);
    if (theApp == this)
        theApp = nullptr;
}

App* App::instance()
{
    return theApp;
}

void App::Start(const QList<QByteArray>& files)
{
    SplashFirst startInteraction(Ui(), splash_);
    const InstalledFor duringStart(startInteraction);
    guarded([this] { Event_Open(); });
    if (files.isEmpty())
        guarded([this] { NewDocument(); });
    else
        guarded([this, &files] { openStartFiles(files); });
    if (splash_)
        splash_->raise();
}

void App::openStartFiles(const QList<QByteArray>& files)
{
    QStringList alreadyOpen;
    for (const QString& file : recovered_)
        alreadyOpen.append(WhereNameLeads(file));
    for (const QByteArray& bytes : files) {
        guarded([&] {
            const std::optional<QString> name = ExactName(bytes);
            if (!name) {
                Ui().showMessage(DynStrings::strNameNotUtf8().arg(ShownName(bytes)));
                return;
            }
            const QString& file = *name;
            const QFileInfo info(file);
            if (alreadyOpen.contains(WhereNameLeads(file)))
                return; // reopened a moment ago, and deleted since
            if (!info.exists())
                Ui().showMessage(DynStrings::strErrorFileNotFound().arg(file));
            else if (info.isDir())
                Ui().showMessage(DynStrings::strErrorFolderNotDocument().arg(file));
            else
                OpenDocument(file);
        });
    }
    if (!anyDocumentWindowOpen())
        NewDocument();
}

void App::Event_Open()
{
    // The list comes first, before any window can add its own autosave file.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QStringList leftOvers = ListLeftOverAutosaves(documents);

    ProgrammetsVersion = ::ProgrammetsVersion();
    // Each document window is a window of its own: there is no frame to maximise.
    splash_ = AboutFonster::instance();
    splash_->Flash();

    // A file whose writer nothing tells is taken only with the user's word.
    leftOvers.removeIf([](const QString& leftOver) {
        return AutosaveInUse(leftOver) == InUse::Unknown && !wantsUnknownWritersAutosave(leftOver);
    });

    const RecoveryResult result
        = RecoverLeftOverAutosaves(leftOvers, [this](const QString& file, const QString& leftOver) {
              Reopened reopened = Reopened::Failed;
              guarded([&] { reopened = openRecovered(file, leftOver); });
              return reopened;
          });
    recovered_ = result.recovered + result.unsaved;
    // What saves there that a crash cut short left: cleared once, here, not at
    // every save, but for the old contents beside a left-over still there.
    RemoveLeftOverTemporaryFiles(documents, CopiesOfKept(result));
    // Said once, once their windows are open and before what went wrong with
    // any of them: a recovered window is not to be taken for a new document.
    if (const qsizetype windows = recovered_.size(); windows > 0)
        Ui().showMessage(
            windows == 1 ? DynStrings::strAnalysisRecovered() : DynStrings::strAnalysesRecovered().arg(windows));
    if (!result.kept.isEmpty())
        Ui().showMessage(DynStrings::strErrorAutosavesKept().arg(result.kept.join(QLatin1Char('\n'))));
    if (!result.unsaved.isEmpty())
        Ui().showMessage(DynStrings::strErrorAutosavesUnsaved().arg(result.unsaved.join(QLatin1Char('\n'))));
    if (!result.partly.isEmpty())
        Ui().showMessage(DynStrings::strAutosavesPartlyRecovered().arg(result.partly.join(QLatin1Char('\n'))));
}

Reopened App::openRecovered(const QString& file, const QString& leftOver)
{
    bool ok = false;
    const QPointer<HandelseFonster> window = Event_OpenDocument(file, &ok);
    // Only a document read exactly is the window's to hold, as its document file;
    // one read in part is kept for the user to look at, and nothing read leaves
    // the file as it is.
    const bool readExactly = ok && window && window->document().analysis().dokumentfil == file;
    if (window && !readExactly && window->document().analysis().Handelserna.isEmpty()) {
        // Nothing was read: no empty window stays, and closing it takes its autosave file.
        window->document().change(AnalysisDocument::Title, [](Dokument& dok) { dok.andrad = false; });
        window->close();
    }
    if (!window || !window->isVisible())
        return Reopened::Failed;
    markRecovered(*window, leftOver);
    if (!AutosaveFileOnDisk(window->document().analysis()))
        return Reopened::Unsaved;
    return readExactly ? Reopened::Saved : Reopened::Partly;
}

void App::NewDocument()
{
    Event_NewDocument();
}

void App::OpenDocument(const QString& file)
{
    // Found and offered before the document is read: what a killed save left of the
    // file is told first, so that what the reading then finds wrong with the
    // document (empty, cut short) comes with its explanation. Only a backup the
    // user opened goes with the next save: one they declined or could not read
    // is kept, and offered again at the next open.
    QList<LeftOverBackup> offered;
    QList<LeftOverBackup> wanted;
    for (const LeftOverBackup& backup : LeftOverBackupsOf(file)) {
        if (backup.unreadable != 0)
            tellUnreadable(file, backup);
        else if (wantsBackup(file, backup))
            wanted.append(backup);
    }
    const QPointer<HandelseFonster> window = Event_OpenDocument(file);
    for (const LeftOverBackup& backup : wanted)
        if (openBackup(file, backup))
            offered.append(backup);
    if (window)
        window->document().change(
            AnalysisDocument::Nothing, [&offered](Dokument& dok) { dok.leftOverBackups = offered; });
}

bool App::wantsBackup(const QString& file, const LeftOverBackup& backup)
{
    const Question question { DynStrings::strVarning(),
        DynStrings::strBackupLeftOver().arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(backup.path)),
        { DynStrings::strJa(), DynStrings::strNej() }, 0, 1, nullptr };
    return Ui().ask(question) == 0;
}

void App::tellUnreadable(const QString& file, const LeftOverBackup& backup)
{
    Ui().showMessage(
        DynStrings::strBackupUnreadable().arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(backup.path),
            UserName(backup.owner), QString::fromLocal8Bit(std::strerror(backup.unreadable))));
}

bool App::openBackup(const QString& file, const LeftOverBackup& backup)
{
    // The backup's content without its file: Save asks for a name, proposing the document's.
    bool read = false;
    const QPointer<HandelseFonster> window = Event_OpenDocument(backup.path, &read);
    if (window && window->isVisible()) {
        window->MarkRecovered(TitelAvFil(file));
    }
    return read;
}

HandelseFonster* App::Event_NewDocument()
{
    return HandelseFonster::NyttFonster();
}

HandelseFonster* App::Event_OpenDocument(const QString& file, bool* ok)
{
    QPointer<HandelseFonster> window = HandelseFonster::NyttFonster();
    const bool read = window->ReadFile(file);
    if (ok)
        *ok = read && window;
    return window;
}

void App::mFileOpen()
{
    const QString file = Ui().getOpenFileName(DynStrings::strMenuFileOpen(), FileTypes1::TextQORS().filter());
    if (!file.isEmpty())
        OpenDocument(file);
}

bool App::_FileNew_Action()
{
    NewDocument();
    return true;
}

bool App::_FileOpen_Action()
{
    mFileOpen();
    return true;
}

bool App::_AboutApp_Action()
{
    AboutFonster* about = AboutFonster::instance();
    about->show();
    about->raise();
    about->activateWindow();
    return true;
}

bool App::_FileImport_Action()
{
    const QString file = Ui().getOpenFileName(DynStrings::strMenuFileImport(), FileTypes1::SpecialAny().filter());
    if (file.isEmpty())
        return true;
    // The table is read before a window is made for it, so a refused file leaves
    // the windows as they were.
    const std::optional<ImportTabell> tabell = ReadImportFile(file);
    if (tabell)
        importFile(*HandelseFonster::NyttFonster(), file, *tabell);
    return true;
}

bool App::_FileQuit_Action()
{
    // The text windows are asked first, with the quitting question: a Cancel
    // there stops the quit before any analysis has closed.
    QList<QPointer<LopTextFonster>> texter;
    for (QWidget* fonster : QApplication::topLevelWidgets())
        if (auto* text = qobject_cast<LopTextFonster*>(fonster); text && text->isVisible())
            texter.append(text);
    for (const QPointer<LopTextFonster>& text : texter)
        if (text && text->isVisible() && !text->StangVidAvslut())
            return true;
    HandelseFonster::AvslutaProgrammet();
    return true;
}

void App::EndBySystem()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<HandelseFonster*>(widget);
        if (!window)
            continue;
        window->document().endBySystem();
    }
    // Every event loop ends, a question's too: no window is closed, so none asks.
    // The code that ran a question's loop goes on once it has ended; the end is
    // asked again from the application's own loop, which it returns to.
    QCoreApplication::exit(0);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}
