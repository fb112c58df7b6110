#include "app/widgets/App.h"

#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "ScriptedUserInteraction.h"
#include "SystemCallHook.h"
#include "app/widgets/AboutFonster.h"
#include "docwindow/HandelseFonster.h"
#include "editing/Autosparfil.h"
#include "editing/LeftOverAutosaves.h"
#include "editing/Undo.h"
#include "exchange/widgets/LopTextFonster.h"
#include "fileformat/DokToXML.h"
#include "files/CacheFolder.h"
#include "files/LeftOverBackups.h"
#include "files/SafeFile.h"
#include "files/SystemCalls.h"
#include "files/WriteInPlace.h"
#include "menubar/HMenuBar.h"
#include "model/Dokument.h"
#include "model/Handelse.h"
#include "platform/Clock.h"
#include "platform/TerminationSignal.h"
#include "text/DynStrings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
QByteArray documentWithEvent(const QString& eventName)
{
    Dokument dok;
    FillDocumentDefaults(dok);
    dok.Handelserna.append(Handelse::Create(eventName));
    return DokToXMLText(dok);
}

template <typename Window> QList<Window*> shownWindows()
{
    QList<Window*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            windows.append(window);
    return windows;
}

QList<HandelseFonster*> documentWindows()
{
    return shownWindows<HandelseFonster>();
}

QList<LopTextFonster*> textWindows()
{
    return shownWindows<LopTextFonster>();
}

QString firstEventName(const HandelseFonster& window)
{
    return Analysis(window).Handelserna.isEmpty() ? QString() : Analysis(window).Handelserna.first()->namn;
}

HandelseFonster* windowWithEvent(const QString& eventName)
{
    for (HandelseFonster* window : documentWindows())
        if (firstEventName(*window) == eventName)
            return window;
    return nullptr;
}

// The window of a left-over whose one event's name the file's early end cut off.
HandelseFonster* repairedWindow()
{
    for (HandelseFonster* window : documentWindows())
        if (Analysis(*window).Handelserna.size() == 1 && firstEventName(*window).isEmpty())
            return window;
    return nullptr;
}

// The first shown document window, made when there is none, its analysis changed.
HandelseFonster* changedDocumentWindow(App& app)
{
    if (documentWindows().isEmpty())
        app.NewDocument();
    HandelseFonster* document = documentWindows().first();
    Analysis(*document).andrad = true;
    return document;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The Documents folder's names but the records of who writes its files.
QStringList withoutRecords(QStringList names)
{
    names.removeIf([](const QString& name) { return name.startsWith(".elvor-writer-"); });
    return names;
}

// Makes a change in the window, as a command does.
void change(HandelseFonster& window, const QString& eventName)
{
    window.document().change(
        AnalysisDocument::kEdit, [&](Dokument& dok) { dok.Handelserna.append(Handelse::Create(eventName)); });
}

// Runs the event loop until the system's request to end the program arrived.
void deliverTermination(const TerminationSignal& termination)
{
    bool received = false;
    const QMetaObject::Connection connection
        = QObject::connect(&termination, &TerminationSignal::received, [&] { received = true; });
    ASSERT_EQ(::raise(SIGTERM), 0);
    for (int round = 0; round < 1000 && !received; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QObject::disconnect(connection);
    ASSERT_TRUE(received);
    // The end asked every event loop to end, the application's too, which is not
    // running here: one run of it takes the request back for the tests that follow.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUserInteraction(&script);
        documents = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        ASSERT_TRUE(documents.removeRecursively());
        ASSERT_TRUE(documents.mkpath("."));
        Clock::setNowForTests(QDateTime(QDate(2026, 12, 12), QTime(9, 30, 1)));
    }

    void TearDown() override
    {
        for (HandelseFonster* window : documentWindows()) {
            Analysis(*window).andrad = false;
            window->close();
        }
        if (AboutFonster* about = AboutFonster::instance())
            about->close();
        flushDeletes();
        Clock::setNowForTests(std::nullopt);
        SetUserInteraction(nullptr);
    }

    QString put(const QString& name, const QByteArray& content)
    {
        const QString path = documents.filePath(name);
        EXPECT_TRUE(WriteFileSafely(path, content, nullptr, Flush::Now, Replacing::Confirmed));
        return path;
    }

    QStringList entries() const
    {
        FinishBackgroundFileWork();
        return documents.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    ScriptedUserInteraction script;
    QDir documents;
};
} // namespace

TEST_F(AppTest, LeftOverAutosaveFilesAreReopenedAndOnlyReadOnesDeleted)
{
    put("autosaved_ELVOR-data_2026121293001.qorh", documentWithEvent("first"));
    put("AUTOSAVED_elvor-DATA_2026121293002.QORH", documentWithEvent("second"));
    put("autosaved_ELVOR-data_.qorh", documentWithEvent("shortest"));
    const QString damaged = put("autosaved_ELVOR-data_2026121293003.qorh", "<root><handelse><namn>bro");
    // Held by a window of another running copy of the program.
    const QString held = put("autosaved_ELVOR-data_2026121293004.qorh", documentWithEvent("held"));
    Descriptor otherCopy(::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(otherCopy.get(), LOCK_EX), 0);
    // Names that do not match, a folder and a link that do.
    const QStringList untouched = { "autosaved_ELVOR-data.qorh", "autosaved_ELVOR-data_1.qorh.bak",
        "autosaved_ELVOR-data_2026121293001.qorh.backup", "xautosaved_ELVOR-data_1.qorh", "target.qorh" };
    for (const QString& name : untouched)
        put(name, documentWithEvent(name));
    ASSERT_TRUE(documents.mkdir("autosaved_ELVOR-data_9.qorh"));
    ASSERT_TRUE(QFile::link(documents.filePath("target.qorh"), documents.filePath("autosaved_ELVOR-data_link.qorh")));
    // A crash during a rewrite leaves a temporary file beside the autosave file:
    // a recovery deletes those of the files it reopened and, where no program
    // holds them, those beside a held file, whose contents are older or
    // unfinished, however new; those beside a file read only in part may hold
    // more of it, and are kept with it.
    put(".autosaved_ELVOR-data_2026121293001.qorh.elvor-tmp-a1B2c3", "<root><handelse><namn>fir");
    for (const char* name : { ".autosaved_ELVOR-data_2026121293003.qorh.elvor-tmp-Zz9yX8",
             ".autosaved_ELVOR-data_2026121293004.qorh.elvor-tmp-q1W2e3" })
        put(name, "old");
    // Reading a pipe would wait for ever.
    ASSERT_EQ(mkfifo(QFile::encodeName(documents.filePath("autosaved_ELVOR-data_pipe.qorh")).constData(), 0600), 0);

    App app;
    app.Start({});

    // Three recovered windows, the damaged file's repaired part and the new empty one.
    ASSERT_EQ(documentWindows().size(), 5);
    // What the damaged file yields before its end: an event whose name was cut off.
    ASSERT_NE(repairedWindow(), nullptr);
    const QString keptDamaged = documents.filePath("kept_autosaved_ELVOR-data_2026121293003.qorh");
    EXPECT_TRUE(QFile::exists(keptDamaged));
    EXPECT_FALSE(QFile::exists(damaged));
    for (const char* name : { "first", "second", "shortest" }) {
        HandelseFonster* window = windowWithEvent(name);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_TRUE(Analysis(*window).dokumentfil.isEmpty()) << name;
        EXPECT_TRUE(Analysis(*window).andrad) << name;
        EXPECT_TRUE(window->isWindowModified()) << name;
    }
    EXPECT_EQ(Analysis(*windowWithEvent("first")).titel, "2026121293001");
    EXPECT_EQ(Analysis(*windowWithEvent("shortest")).titel, "Untitled");
    EXPECT_EQ(app.recoveredFiles().size(), 4);

    // The user is told under which name the damaged file was kept.
    bool toldAboutDamaged = false;
    for (const QString& message : script.messages())
        toldAboutDamaged = toldAboutDamaged || (message.contains("kept") && message.contains(keptDamaged));
    EXPECT_TRUE(toldAboutDamaged) << script.messages().join(" | ").toStdString();

    // Every window's own autosave file is there, none of them a left-over's name reused.
    QStringList expected = untouched;
    expected << "kept_autosaved_ELVOR-data_2026121293003.qorh"
             << "kept_autosaved_ELVOR-data_2026121293003.qorh.elvor-tmp-Zz9yX8"
             << "autosaved_ELVOR-data_2026121293004.qorh"
             << "autosaved_ELVOR-data_9.qorh"
             << "autosaved_ELVOR-data_link.qorh"
             << "autosaved_ELVOR-data_pipe.qorh";
    // The new window, untouched, has nothing to recover and no file.
    for (HandelseFonster* window : documentWindows()) {
        ASSERT_EQ(Analysis(*window).autosparfil.isEmpty(), !Analysis(*window).andrad);
        if (Analysis(*window).andrad) {
            EXPECT_TRUE(QFile::exists(Analysis(*window).autosparfil)) << Analysis(*window).autosparfil.toStdString();
            expected << QFileInfo(Analysis(*window).autosparfil).fileName();
        }
    }
    expected.sort();
    EXPECT_EQ(withoutRecords(entries()), expected);
    QFile heldFile(held);
    ASSERT_TRUE(heldFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(heldFile.readAll(), documentWithEvent("held"));
}

TEST_F(AppTest, ARecoveredWindowAsksToSaveUnderItsOwnName)
{
    put("autosaved_ELVOR-data_2026121293001.qorh", documentWithEvent("first"));
    App app;
    app.Start({});
    HandelseFonster* recovered = windowWithEvent("first");
    ASSERT_NE(recovered, nullptr);
    script.clearShown();

    script.questionAnswers = { 1 }; // Cancel
    EXPECT_FALSE(recovered->close());
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "Do you want to save changes before closing?");

    script.questionAnswers = { 0 }; // Yes, then the save dialog is cancelled
    EXPECT_FALSE(recovered->close());
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_EQ(script.shown[2].kind, ScriptedUserInteraction::Step::Kind::SaveFile);
    EXPECT_TRUE(script.shown[2].detail.endsWith("/2026121293001.qorh")) << script.shown[2].detail.toStdString();
    EXPECT_TRUE(recovered->isVisible());
    EXPECT_TRUE(recovered->isWindowModified());

    // Saved under a name: the changed mark goes.
    QTemporaryDir elsewhere;
    script.saveFileNames = { elsewhere.filePath("recovered.qorh") };
    recovered->MenyPost("FileSave")->trigger();
    EXPECT_FALSE(Analysis(*recovered).andrad);
    EXPECT_FALSE(recovered->isWindowModified());
}

TEST_F(AppTest, AStartWithoutLeftOversShowsTheSplashAndOneUntitledWindow)
{
    App app;
    EXPECT_EQ(App::instance(), &app);
    EXPECT_TRUE(app.ProgrammetsVersion.isEmpty());
    app.Start({});
    EXPECT_EQ(app.ProgrammetsVersion, "Version 1.13.0 Build 50 for Windows 64-bit");

    AboutFonster* splash = AboutFonster::instance();
    EXPECT_TRUE(splash->Countdowner()->isActive());
    EXPECT_FALSE(splash->DismissButton()->isVisible());
    EXPECT_EQ(splash->versionen()->text(), app.ProgrammetsVersion);

    const QList<HandelseFonster*> windows = documentWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(Analysis(*windows[0]).titel, "Untitled");
    EXPECT_FALSE(Analysis(*windows[0]).andrad);
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(AppTest, StartArgumentsThatCannotOpenGetAMessage)
{
    QTemporaryDir elsewhere;
    const QString document = elsewhere.filePath("Report.qorh");
    ASSERT_TRUE(WriteFileSafely(document, documentWithEvent("report"), nullptr, Flush::Now, Replacing::Confirmed));
    const QString leftOver = put("autosaved_ELVOR-data_2026121293001.qorh", documentWithEvent("first"));

    // A name that is not UTF-8 beside the file Qt would read it as (its bad byte
    // as U+FFFD, which encodes to this file's name): refused, the other untouched.
    const QByteArray folder = QFile::encodeName(elsewhere.path());
    const QByteArray twin = folder + "/d\xef\xbf\xbd.qorh";
    ASSERT_TRUE(
        WriteFileSafely(QFile::decodeName(twin), documentWithEvent("twin"), nullptr, Flush::Now, Replacing::Confirmed));

    App app;
    app.Start({ QFile::encodeName(elsewhere.filePath("missing.qorh")), folder, folder + "/d\xe9.qorh",
        QFile::encodeName(leftOver), QFile::encodeName(document) });

    EXPECT_EQ(script.messages(),
        QStringList(
            { DynStrings::strAnalysisRecovered(), "The file could not be found: " + elsewhere.filePath("missing.qorh"),
                "This is a folder, not a document: " + elsewhere.path(),
                "The program cannot use \"" + elsewhere.path()
                    + "/d\\xe9.qorh\": its name is not valid UTF-8, and the program could only read it as the name "
                      "of another file. Nothing was opened or saved under it; please rename it." }));
    EXPECT_EQ(windowWithEvent("twin"), nullptr);
    ASSERT_EQ(documentWindows().size(), 2); // the recovered one, once, and the report
    HandelseFonster* report = windowWithEvent("report");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(QFileInfo(Analysis(*report).dokumentfil), QFileInfo(document));
    EXPECT_EQ(Analysis(*report).titel, "Report");
    EXPECT_FALSE(Analysis(*report).andrad);
    // Read as every open is, with its progress and Cancel: the splash over the
    // start takes no step of the seam for itself.
    EXPECT_EQ(script.progressLabels.filter(QFileInfo(document).fileName()).size(), 1)
        << script.progressLabels.join(" | ").toStdString();

    // Nothing opened at all: an empty window, so the program has one.
    for (HandelseFonster* window : documentWindows()) {
        Analysis(*window).andrad = false;
        window->close();
    }
    flushDeletes();
    script.clearShown();
    app.Start({ QFile::encodeName(elsewhere.filePath("missing.qorh")) });
    ASSERT_EQ(documentWindows().size(), 1);
    EXPECT_EQ(Analysis(*documentWindows()[0]).titel, "Untitled");
}

TEST_F(AppTest, ApplicationCommandsFromAnyWindowsBar)
{
    App app;
    app.Start({});
    HandelseFonster* first = documentWindows().value(0);
    ASSERT_NE(first, nullptr);
    AboutFonster::instance()->close();
    flushDeletes();
    QMenuBar* bar = first->menuBar();

    FindMenuEntry(*bar, "FileNew")->trigger();
    EXPECT_EQ(documentWindows().size(), 2);

    FindMenuEntry(*bar, "FileOpen")->trigger(); // cancelled
    FindMenuEntry(*bar, "FileImport")->trigger(); // cancelled
    EXPECT_EQ(documentWindows().size(), 2);
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::OpenFile);
    EXPECT_EQ(script.shown[0].text, QString::fromUtf8("Open\u2026"));
    EXPECT_EQ(script.shown[1].kind, ScriptedUserInteraction::Step::Kind::OpenFile);
    EXPECT_EQ(script.shown[1].text, QString::fromUtf8("Import\u2026"));

    const QString document = put("Plan.qorh", documentWithEvent("plan"));
    script.openFileNames = { document };
    FindMenuEntry(*bar, "FileOpen")->trigger();
    ASSERT_NE(windowWithEvent("plan"), nullptr);
    EXPECT_EQ(Analysis(*windowWithEvent("plan")).dokumentfil, document);

    QString imported;
    HandelseFonster* importWindow = nullptr;
    app.importFile = [&](HandelseFonster& window, const QString& file, const ImportTabell&) {
        imported = file;
        importWindow = &window;
    };
    const QString table = put("table.csv", "A;b");
    script.openFileNames = { table };
    FindMenuEntry(*bar, "FileImport")->trigger();
    EXPECT_EQ(imported, table);
    ASSERT_NE(importWindow, nullptr);
    EXPECT_TRUE(importWindow->isVisible());
    EXPECT_EQ(documentWindows().size(), 4);

    FindMenuEntry(*bar, "AboutApp")->trigger();
    AboutFonster* about = AboutFonster::instance();
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->DismissButton()->isVisible());
    EXPECT_FALSE(about->Countdowner()->isActive());
}

TEST_F(AppTest, QuitStopsAtTheFirstWindowThatStaysOpen)
{
    App app;
    app.Start({});
    app.NewDocument();
    ASSERT_EQ(documentWindows().size(), 2);
    for (HandelseFonster* window : documentWindows())
        Analysis(*window).andrad = true;
    script.clearShown();

    script.questionAnswers = { 1 }; // Cancel
    FindMenuEntry(*documentWindows()[0]->menuBar(), "FileQuit")->trigger();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "Do you want to save changes before quitting?");
    EXPECT_EQ(documentWindows().size(), 2);

    script.questionAnswers = { 2, 2 }; // No, No
    EXPECT_TRUE(app._FileQuit_Action());
    flushDeletes();
    EXPECT_TRUE(documentWindows().isEmpty());
}

// Quit closes the text-document windows too, each asking as its Close asks, and
// before the document windows: a Cancel there stops the quit with every window
// open. Quit works from a text window's menu as from a document window's.
TEST_F(AppTest, QuitClosesTheTextWindowsTooAndACancelThereStopsItFirst)
{
    App app;
    app.Start({});
    const struct {
        const char* name;
        bool typed;
        QList<int> answers; // the text window's, if asked, then the document window's
        bool closes;
    } cases[] = {
        { "untouched", false, { 2 }, true },
        { "typed, No", true, { 2, 2 }, true },
        { "typed, Cancel", true, { 1 }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandelseFonster* document = changedDocumentWindow(app);
        ASSERT_TRUE(document->MenyVal("FileExporteraText"));
        ASSERT_EQ(textWindows().size(), 1);
        LopTextFonster* text = textWindows().first();
        if (c.typed)
            QTest::keyClicks(text->TextYta(), "typed by hand");
        script.clearShown();
        script.questionAnswers = c.answers;

        FindMenuEntry(*text->menuBar(), "FileQuit")->trigger();
        ASSERT_EQ(script.shown.size(), c.answers.size());
        if (c.typed) {
            EXPECT_EQ(script.shown.first().parent, text);
            EXPECT_EQ(script.shown.first().text, "Do you want to save changes before quitting?");
        }
        if (c.closes) {
            EXPECT_EQ(script.shown.last().parent, document);
        }
        flushDeletes();
        EXPECT_EQ(textWindows().isEmpty(), c.closes);
        EXPECT_EQ(documentWindows().isEmpty(), c.closes);
    }
    for (LopTextFonster* text : textWindows()) {
        text->TextYta()->document()->setModified(false);
        text->close();
    }
}

// With two text windows: each typed one is asked, as the quit asks ("before
// quitting?"), in turn; the first answered No closes, a Cancel or a Yes whose
// save is cancelled or fails keeps its window and every document window open.
TEST_F(AppTest, QuitAsksEveryTypedTextWindowAndStopsWhereOneStaysOpen)
{
    enum { Ja, Avbryt, Nej };
    App app;
    app.Start({});
    QTemporaryDir mapp;
    const struct {
        const char* name;
        QList<int> answers; // of the two text windows, then the document window's
        QStringList saveNames; // the save dialog's answers
        int textsLeft;
        bool message;
    } cases[] = {
        { "No, Cancel", { Nej, Avbryt }, {}, 1, false },
        { "Yes, save cancelled", { Ja }, {}, 2, false },
        { "Yes, save fails", { Ja }, { mapp.filePath("no/such/folder/text.rtf") }, 2, true },
        { "Yes, No", { Ja, Nej, Nej }, { mapp.filePath("saved.rtf") }, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandelseFonster* document = changedDocumentWindow(app);
        while (textWindows().size() < 2) {
            const QList<LopTextFonster*> fore = textWindows();
            ASSERT_TRUE(document->MenyVal("FileExporteraText"));
            for (LopTextFonster* text : textWindows())
                if (!fore.contains(text))
                    QTest::keyClicks(text->TextYta(), "typed by hand");
        }
        for (LopTextFonster* text : textWindows())
            ASSERT_TRUE(text->TextYta()->document()->isModified());
        script.clearShown();
        script.questionAnswers = c.answers;
        script.saveFileNames = c.saveNames;

        FindMenuEntry(*document->menuBar(), "FileQuit")->trigger();
        flushDeletes();
        QStringList questions;
        for (const auto& step : script.shown)
            if (step.kind == ScriptedUserInteraction::Step::Kind::Question)
                questions.append(step.text);
        EXPECT_EQ(questions.join('|').toStdString(),
            QStringList(c.answers.size(), "Do you want to save changes before quitting?").join('|').toStdString());
        EXPECT_EQ(script.messages().size(), c.message ? 1 : 0);
        EXPECT_EQ(textWindows().size(), c.textsLeft);
        EXPECT_EQ(documentWindows().isEmpty(), c.textsLeft == 0);
    }
    EXPECT_TRUE(QFileInfo::exists(mapp.filePath("saved.rtf")));
}

// The recovered analysis must be on the storage device before the left-over
// goes. A file-size limit stands in for a full disk (the new windows' first
// autosave files, an empty analysis, fit; the recovered analysis does not); a
// flush that answers EIO for a device that fails.
TEST_F(AppTest, ALeftOverIsKeptWhileTheRecoveredAnalysisIsOnDiskNowhereElse)
{
    const QByteArray text = DokToXMLText(*GenerateAnalys(20));
    const struct {
        const char* failure;
        bool fileSizeLimit;
        int flushError;
    } cases[] = { { "full disk", true, 0 }, { "flush fails", false, EIO } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        TearDown();
        SetUp();
        script.clearShown();
        const QString leftOver = put("autosaved_ELVOR-data_2026121293001.qorh", text);
        rlimit before {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = c.fileSizeLimit ? rlim_t(text.size() / 2) : before.rlim_cur;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        SetSystemCallHookForTests([&c](SystemCall call) { return call == SystemCall::Flush ? c.flushError : 0; });
        App app;
        app.Start({});
        FinishBackgroundFileWork();
        SetSystemCallHookForTests({});
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signalBefore);

        QFile kept(leftOver);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), text);
        HandelseFonster* recovered = nullptr;
        for (HandelseFonster* window : documentWindows())
            if (Analysis(*window).Handelserna.size() == 20)
                recovered = window;
        ASSERT_NE(recovered, nullptr);
        EXPECT_FALSE(AutosaveFileOnDisk(Analysis(*recovered)));
        bool toldAboutKept = false;
        for (const QString& message : script.messages())
            toldAboutKept = toldAboutKept || (message.contains("have been kept") && message.contains(leftOver));
        EXPECT_TRUE(toldAboutKept) << script.messages().join(" | ").toStdString();

        // Once a write and its flush succeed, the window holds the analysis; the
        // left-over stays for the user. (The write just after a failed flush still
        // counts that failure: the second one is the first to be told apart.)
        recovered->document().change(AnalysisDocument::Snapshot, {});
        FinishBackgroundFileWork();
        recovered->document().change(AnalysisDocument::Snapshot, {});
        EXPECT_TRUE(AutosaveFileOnDisk(Analysis(*recovered)));
        EXPECT_TRUE(QFile::exists(leftOver));
    }
}

// A power cut during the background flush can leave the autosave file empty
// while the analysis survives in the old content the rewrite exchanged out. The
// start reads the old content where the file is empty or unreadable, and a copy
// that the start cannot use stays: one read in part, and the older beside it,
// under names the next start does not take.
TEST_F(AppTest, AnEmptyOrUnreadableLeftOverIsRecoveredFromItsOldContent)
{
    const QString name = "autosaved_ELVOR-data_2026121293001.qorh";
    const QString copy = ".autosaved_ELVOR-data_2026121293001.qorh.elvor-tmp-a1B2c3";
    const QString olderCopy = ".autosaved_ELVOR-data_2026121293001.qorh.elvor-tmp-Zz9yX8";
    const struct {
        const char* what;
        QByteArray leftOver;
        QByteArray oldContent;
        bool recovered;
        QStringList left; // besides the windows' own autosave files
    } cases[] = {
        { "empty", "", documentWithEvent("first"), true, {} },
        { "unreadable", QByteArray(512, '\0'), documentWithEvent("first"), true, { name } },
        { "old content cut short", "", "<root><handelse><namn>fir", false,
            { "kept_" + name, "kept_" + olderCopy.mid(1) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        script.clearShown();
        put(name, c.leftOver);
        put(olderCopy, "<root>");
        put(copy, c.oldContent);
        // The newer of the two is read first.
        QFile older(documents.filePath(olderCopy));
        ASSERT_TRUE(older.open(QIODevice::ReadWrite));
        ASSERT_TRUE(older.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        older.close();

        App app;
        app.Start({});

        HandelseFonster* window = windowWithEvent("first");
        EXPECT_EQ(window != nullptr, c.recovered);
        if (window) {
            EXPECT_EQ(Analysis(*window).titel, "2026121293001");
            EXPECT_TRUE(Analysis(*window).dokumentfil.isEmpty());
            EXPECT_TRUE(Analysis(*window).andrad);
        }
        bool toldAboutKept = false;
        for (const QString& message : script.messages())
            toldAboutKept = toldAboutKept || (message.contains("have been kept") && message.contains(name));
        EXPECT_EQ(toldAboutKept, c.left.contains(name)) << script.messages().join(" | ").toStdString();
        QStringList expected = c.left;
        for (HandelseFonster* open : documentWindows())
            if (!Analysis(*open).autosparfil.isEmpty())
                expected << QFileInfo(Analysis(*open).autosparfil).fileName();
        expected.sort();
        EXPECT_EQ(withoutRecords(entries()), expected);
    }
}

// Only a left-over read exactly is the reopened window's to hold, and so to
// delete. A web page under an autosave name and an empty file stay byte for byte
// and are named in the message; a window that would hold nothing is not left
// open, nor is its autosave file. A file that ends early, a document that reads
// only once repaired and one whose fields stand twice are recovered, their
// windows marked changed, and stay byte for byte under names the next start
// does not take, which the message names.
TEST_F(AppTest, ALeftOverNotReadExactlyIsKeptAndLeavesNoEmptyWindow)
{
    QByteArray repaired = documentWithEvent("repaired");
    repaired.replace("repaired", "repai\x01red");
    QByteArray twice = documentWithEvent("twice");
    twice.replace("<namn>twice</namn>", "<namn>twice</namn><namn>twice</namn>");
    const struct {
        const char* name;
        QByteArray content;
        bool partly = false;
    } cases[] = {
        { "autosaved_ELVOR-data_2026121293001.qorh",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Minutes</title></head>\n"
            "<body><p>Pump&nbsp;3 stopped at night.</p></body></html>\n" },
        { "autosaved_ELVOR-data_2026121293002.qorh", "" },
        { "autosaved_ELVOR-data_2026121293003.qorh", "<root><handelse><namn>bro", true },
        { "autosaved_ELVOR-data_2026121293004.qorh", repaired, true },
        { "autosaved_ELVOR-data_2026121293005.qorh", twice, true },
    };
    QStringList expected;
    for (const auto& leftOver : cases) {
        put(leftOver.name, leftOver.content);
        expected << (leftOver.partly ? QStringLiteral("kept_") : QString()) + leftOver.name;
    }
    // Autosave names of their own: a flush failure an earlier test made stays
    // with the name it failed on, in this process.
    Clock::setNowForTests(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 1)));

    App app;
    app.Start({});

    for (const auto& leftOver : cases) {
        SCOPED_TRACE(leftOver.name);
        QFile kept(documents.filePath((leftOver.partly ? QStringLiteral("kept_") : QString()) + leftOver.name));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), leftOver.content);
        const QString message = leftOver.partly ? DynStrings::strAutosavesPartlyRecovered().section(u'\n', 0, 0)
                                                : DynStrings::strErrorAutosavesKept().section(u'\n', 0, 0);
        bool told = false;
        for (const QString& shown : script.messages())
            told = told || (shown.startsWith(message) && shown.contains(kept.fileName()));
        EXPECT_TRUE(told) << script.messages().join(" | ").toStdString();
    }
    EXPECT_EQ(app.recoveredFiles().size(), 3);
    // Not taken again at the next start.
    EXPECT_EQ(ListLeftOverAutosaves(documents.path()),
        QStringList({ documents.filePath(cases[0].name), documents.filePath(cases[1].name) }));
    // The repaired analyses' windows (the file that ends early yields an event whose
    // name was cut off) and the start's new one.
    ASSERT_EQ(documentWindows().size(), 4);
    for (HandelseFonster* window : { windowWithEvent("repaired"), windowWithEvent("twice"), repairedWindow() }) {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Analysis(*window).dokumentfil.isEmpty());
        EXPECT_TRUE(Analysis(*window).andrad);
    }
    for (HandelseFonster* open : documentWindows())
        if (!Analysis(*open).autosparfil.isEmpty())
            expected << QFileInfo(Analysis(*open).autosparfil).fileName();
    expected.sort();
    EXPECT_EQ(withoutRecords(entries()), expected);
}

namespace
{
// A save in place (the document has a second name) killed by the system in
// another process: before the document is truncated, or just after. The backup
// is made (its own truncates, then its flush) before the document is touched:
// the document's truncate is the first after a flush.
void killedSaveInPlace(const QString& path, const QByteArray& data, bool afterTruncate)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool backedUp = false;
        bool truncated = false;
        SetSystemCallHookForTests([&](SystemCall call) {
            if (call == SystemCall::Truncate && backedUp && !afterTruncate)
                ::raise(SIGKILL);
            if (call == SystemCall::Write && truncated)
                ::raise(SIGKILL);
            truncated = truncated || (call == SystemCall::Truncate && backedUp);
            backedUp = backedUp || call == SystemCall::Flush;
            return 0;
        });
        WriteFileSafely(path, data, nullptr, Flush::Now, Replacing::Confirmed);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}
} // namespace

// A save killed during its write in place leaves the old content in a hidden
// backup beside the document, which may be empty by then. Opening the document,
// named at the start or through File > Open, says where the backup is and offers
// to open it, before the reading tells what it found wrong with the document;
// No leaves everything as it was, also after the next save, which keeps the
// backup for the next open; an opened backup goes with the next save of the
// document. Backups of other names are not offered.
TEST_F(AppTest, ABackupThatAKilledSaveLeftIsOfferedAtOpenAndGoesWithTheNextSave)
{
    const struct {
        const char* what;
        bool afterTruncate;
        bool atStart;
        int answer;
    } cases[] = {
        { "killed before the truncate, named at the start, not opened", false, true, 1 },
        { "killed after the truncate, named at the start, opened", true, true, 0 },
        { "killed after the truncate, File > Open, opened", true, false, 0 },
        { "killed before the truncate, File > Open, not opened", false, false, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        script.clearShown();
        QTemporaryDir folder;
        const QString plan = folder.filePath("plan.qorh");
        const QByteArray before = documentWithEvent("before");
        ASSERT_TRUE(WriteFileSafely(plan, before, nullptr, Flush::Now, Replacing::Confirmed));
        ASSERT_TRUE(QFile::copy(plan, folder.filePath(".other.qorh.elvor-backup-a1B2c3")));
        ASSERT_EQ(
            ::link(QFile::encodeName(plan).constData(), QFile::encodeName(folder.filePath("second")).constData()), 0);
        ASSERT_NO_FATAL_FAILURE(killedSaveInPlace(plan, documentWithEvent("after"), c.afterTruncate));
        const QStringList backups
            = QDir(folder.path()).entryList({ ".plan.qorh.elvor-backup-*" }, QDir::Files | QDir::Hidden);
        ASSERT_EQ(backups.size(), 1);
        const QString backup = folder.filePath(backups[0]);
        const QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        script.questionAnswers = { c.answer };
        App app;
        if (c.atStart) {
            app.Start({ QFile::encodeName(plan) });
        } else {
            app.Start({});
            script.openFileNames = { plan };
            app.mFileOpen();
        }

        QStringList questions;
        for (const auto& step : script.shown)
            if (step.kind == ScriptedUserInteraction::Step::Kind::Question)
                questions.append(step.text);
        ASSERT_EQ(questions.size(), 1) << questions.join(" | ").toStdString();
        // Asked before the reading says what it found wrong with the document.
        const auto told = std::find_if(script.shown.begin(), script.shown.end(), [](const auto& step) {
            return step.kind == ScriptedUserInteraction::Step::Kind::Message
                || step.kind == ScriptedUserInteraction::Step::Kind::Question;
        });
        ASSERT_NE(told, script.shown.end());
        EXPECT_EQ(told->kind, ScriptedUserInteraction::Step::Kind::Question);
        EXPECT_TRUE(questions[0].contains(plan) && questions[0].contains(backup)) << questions[0].toStdString();
        HandelseFonster* fromBackup = nullptr;
        for (HandelseFonster* window : documentWindows())
            if (firstEventName(*window) == "before" && Analysis(*window).dokumentfil.isEmpty()
                && Analysis(*window).andrad)
                fromBackup = window;
        EXPECT_EQ(fromBackup != nullptr, c.answer == 0);
        if (fromBackup) {
            EXPECT_EQ(Analysis(*fromBackup).titel, "plan");
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), left);

        // Saved again (a document that is whole again needs a name: the same one).
        HandelseFonster* document = nullptr;
        for (HandelseFonster* window : documentWindows())
            if (window != fromBackup
                && (!Analysis(*window).leftOverBackups.isEmpty() || Analysis(*window).dokumentfil == plan))
                document = window;
        ASSERT_NE(document, nullptr);
        script.saveFileNames = { plan };
        script.questionAnswers = { 0 };
        document->MenyPost("FileSave")->trigger();
        EXPECT_EQ(QFileInfo::exists(backup), c.answer != 0);
        EXPECT_EQ(LeftOverBackupsOf(plan).size(), c.answer != 0 ? 1 : 0);
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(".other.qorh.elvor-backup-a1B2c3")));
        EXPECT_TRUE(Analysis(*document).leftOverBackups.isEmpty());
    }
}

namespace
{
QStringList questionsAsked(const ScriptedUserInteraction& script)
{
    QStringList questions;
    for (const auto& step : script.shown)
        if (step.kind == ScriptedUserInteraction::Step::Kind::Question)
            questions.append(step.text);
    return questions;
}

HandelseFonster* windowOfFile(const QString& path)
{
    for (HandelseFonster* window : documentWindows())
        if (Analysis(*window).dokumentfil == path)
            return window;
    return nullptr;
}

// The program's effective user and group while it lives (the test runs as root,
// who may read every file).
class ActingAs
{
public:
    ActingAs(uid_t user, gid_t group)
    {
        EXPECT_EQ(::setegid(group), 0);
        EXPECT_EQ(::seteuid(user), 0);
    }
    ~ActingAs()
    {
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;
};
} // namespace

// A backup in the cache folder (the document's folder took no new file) is
// offered for its own document only, not for another of the same name
// elsewhere, nor is one named by the file name alone; declined, the next save
// of its document keeps it.
TEST_F(AppTest, ABackupInTheCacheFolderIsOfferedForItsDocumentOnlyAndKeptWhenDeclined)
{
    QTemporaryDir mine;
    QTemporaryDir elsewhere;
    const QString plan = mine.filePath("plan.qorh");
    const QString other = elsewhere.filePath("plan.qorh");
    for (const QString& path : { plan, other })
        ASSERT_TRUE(WriteFileSafely(path, documentWithEvent("now"), nullptr, Flush::Now, Replacing::Confirmed));
    const QString cache = CacheFolder();
    ASSERT_TRUE(QDir().mkpath(cache));
    struct stat folder {
    };
    ASSERT_EQ(::stat(QFile::encodeName(mine.path()).constData(), &folder), 0);
    const QString backup = cache + '/' + '.'
        + QFile::decodeName(CacheNameFor(folder.st_dev, folder.st_ino, "plan.qorh")) + QFile::decodeName(kBackupMark)
        + "a1B2c3";
    const QString byNameAlone = cache + "/.plan.qorh" + QFile::decodeName(kBackupMark) + "d4E5f6";
    for (const QString& path : { backup, byNameAlone })
        ASSERT_TRUE(WriteFileSafely(path, documentWithEvent("before"), nullptr, Flush::Now, Replacing::Confirmed));

    App app;
    app.Start({ QFile::encodeName(other) });
    EXPECT_EQ(questionsAsked(script), QStringList());
    script.questionAnswers = { 1 };
    script.openFileNames = { plan };
    app.mFileOpen();
    const QStringList questions = questionsAsked(script);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(plan) && questions[0].contains(backup)) << questions[0].toStdString();

    HandelseFonster* document = windowOfFile(plan);
    ASSERT_NE(document, nullptr);
    document->MenyPost("FileSave")->trigger();
    EXPECT_TRUE(QFileInfo::exists(backup));
    EXPECT_TRUE(QFileInfo::exists(byNameAlone));
    // The cache folder outlives the test, and a later test's folder may take this
    // one's inode: what was kept goes with the test.
    for (const QString& path : { backup, byNameAlone })
        QFile::remove(path);
}

// A colleague's save of the owner's document in a shared folder was killed and
// left its backup. Where the owner may read it (the group it shares with the
// document), it is offered and opened, and goes with the owner's next save;
// where the owner may not, the message says whose it is and where, and the
// owner's save keeps it for whoever may read it.
TEST_F(AppTest, AColleaguesBackupIsOpenedWhereTheOwnerMayReadItAndElseKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the owner and the colleague are other users";
    constexpr uid_t kOwner = 1000;
    constexpr uid_t kColleague = 61234; // a user the system has no name for
    const QByteArray home = qgetenv("HOME");
    ASSERT_EQ(::chmod(home.constData(), 0711), 0);
    const auto privateHome = qScopeGuard([&] { ::chmod(home.constData(), 0700); });
    for (const mode_t mode : { 0640, 0600 }) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        TearDown();
        SetUp();
        script.clearShown();
        ASSERT_EQ(::chmod(QFile::encodeName(documents.path()).constData(), 0777), 0);
        QTemporaryDir shared;
        ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
        const QString plan = shared.filePath("plan.qorh");
        const QString backup = shared.filePath(".plan.qorh.elvor-backup-a1B2c3");
        ASSERT_TRUE(WriteFileSafely(plan, documentWithEvent("now"), nullptr, Flush::Now, Replacing::Confirmed));
        ASSERT_TRUE(WriteFileSafely(backup, documentWithEvent("before"), nullptr, Flush::Now, Replacing::Confirmed));
        ASSERT_EQ(::chown(QFile::encodeName(plan).constData(), kOwner, kOwner), 0);
        ASSERT_EQ(::chown(QFile::encodeName(backup).constData(), kColleague, kOwner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(backup).constData(), mode), 0);
        const bool readable = mode == 0640;
        {
            const ActingAs owner(kOwner, kOwner);
            script.questionAnswers = { 0 };
            App app;
            app.Start({ QFile::encodeName(plan) });
            const QStringList questions = questionsAsked(script);
            const QStringList messages = script.messages();
            EXPECT_EQ(questions.size(), readable ? 1 : 0) << questions.join(" | ").toStdString();
            EXPECT_EQ(windowWithEvent("before") != nullptr, readable);
            if (!readable) {
                ASSERT_EQ(messages.size(), 1);
                EXPECT_TRUE(messages[0].contains(backup) && messages[0].contains(plan)
                    && messages[0].contains(QStringLiteral("user %1").arg(kColleague))
                    && messages[0].contains(QString::fromLocal8Bit(std::strerror(EACCES))))
                    << messages[0].toStdString();
            }
            HandelseFonster* document = windowOfFile(plan);
            ASSERT_NE(document, nullptr);
            document->MenyPost("FileSave")->trigger();
            EXPECT_EQ(QFileInfo::exists(backup), !readable);
        }
    }
}

// A message of the start closes the splash first, so it is never hidden behind it;
// the About window is not kept above other programs' windows.
TEST_F(AppTest, StartMessagesAreNotHiddenBehindTheSplash)
{
    QByteArray older = documentWithEvent("older");
    older.replace("Version 1.13.0 Build 50", "Version 1.12.0 Build 40");
    put("autosaved_ELVOR-data_2026121293001.qorh", older);
    App app;
    app.Start({});
    ASSERT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(script.messages()[0].contains("Version 1.12.0 Build 40"));
    EXPECT_EQ(script.messages()[1], DynStrings::strAnalysisRecovered());
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<AboutFonster*>(widget) && widget->isVisible());

    AboutFonster* about = AboutFonster::instance();
    EXPECT_FALSE(about->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Where the file system refuses locks (each of the answers it may give), a second
// program started while the first has an analysis changed leaves the first's
// autosave file alone, though no lock tells it is held: its writer's record does.
// Once the first is killed, its file is a left-over at once, whatever its age.
TEST_F(AppTest, WithoutLocksASecondProgramLeavesTheFirstsLiveAutosaveFileAlone)
{
    for (const int refused : { ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL }) {
        SCOPED_TRACE(refused);
        const auto locksRefused = [refused](SystemCall call) { return call == SystemCall::Lock ? refused : 0; };
        FinishBackgroundFileWork();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t first = ::fork();
        if (first == 0) {
            ::alarm(30);
            SetSystemCallHookForTests(locksRefused);
            Dokument dok;
            // Its background flush thread is the parent's, not here: nothing waits for it.
            SkrivAutosparfil(dok, documentWithEvent("live"), QDateTime(QDate(2026, 12, 12), QTime(8, 0, 0)));
            const char written = AutosparfilAktuell(dok) ? 1 : 0;
            if (::write(ready[1], &written, 1) != 1)
                ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        char written = 0;
        ASSERT_EQ(::read(ready[0], &written, 1), 1);
        ASSERT_EQ(written, 1);
        const QString live = documents.filePath("autosaved_ELVOR-data_20261212800.qorh");
        {
            const SystemCallHook hook(locksRefused);
            App app;
            app.Start({});
            EXPECT_TRUE(app.recoveredFiles().isEmpty());
            EXPECT_EQ(windowWithEvent("live"), nullptr);
            EXPECT_EQ(withoutRecords(entries()), QStringList { QFileInfo(live).fileName() });
            QFile file(live);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), documentWithEvent("live"));
            EXPECT_EQ(AutosaveInUse(live), InUse::Yes);
            // Nor is it taken for a document to save over.
            EXPECT_TRUE(AutosparfilIAnvandning(live));

            ASSERT_EQ(::kill(first, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(::waitpid(first, &status, 0), first);
            EXPECT_EQ(AutosaveInUse(live), InUse::No);
            EXPECT_EQ(ListLeftOverAutosaves(documents.path()), QStringList { live });
            TearDown();
        }
        SetUp();
        ::close(ready[0]);
        ::close(ready[1]);
    }
}

// A left-over whose writer nothing tells (the record of a program on another
// computer, or none, where no lock can be asked) is offered: No leaves it where
// it is, for its writer; Yes opens it, as the user's word takes it.
TEST_F(AppTest, WithoutLocksAnAutosaveFileWhoseWriterCannotBeKnownIsOfferedNotTaken)
{
    const SystemCallHook hook([](SystemCall call) { return call == SystemCall::Lock ? ENOLCK : 0; });
    const QString leftOver = put("autosaved_ELVOR-data_2026121280000.qorh", documentWithEvent("elsewhere"));
    for (const int answer : { 1, 0 }) {
        SCOPED_TRACE(answer == 0 ? "Yes" : "No");
        script.clearShown();
        script.questionAnswers = { answer };
        {
            App app;
            app.Start({});
            QList<ScriptedUserInteraction::Step> questions;
            for (const ScriptedUserInteraction::Step& step : script.shown)
                if (step.kind == ScriptedUserInteraction::Step::Kind::Question)
                    questions.append(step);
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(
                questions.first().text, DynStrings::strAutosaveWriterUnknown().arg(QDir::toNativeSeparators(leftOver)));
            EXPECT_EQ(questions.first().defaultButton, 1);
            EXPECT_EQ(windowWithEvent("elsewhere") != nullptr, answer == 0);
            EXPECT_EQ(QFile::exists(leftOver), answer != 0);
        }
        TearDown();
        SetUserInteraction(&script);
    }
}

// An analysis with nothing to recover has no autosave file for a crash to
// bring back: a new window untouched, a document opened (its first snapshot is
// not written, not even an empty one before the file is read), or saved since
// its last change. A change writes one; undone or not, it stays until a save.
TEST_F(AppTest, AnAnalysisWithNothingToRecoverHasNoAutosaveFile)
{
    QTemporaryDir elsewhere;
    const QString document = elsewhere.filePath("doc.qorh");
    ASSERT_TRUE(WriteFileSafely(document, documentWithEvent("opened"), nullptr, Flush::Now, Replacing::Confirmed));
    App app;
    app.Start({});
    ASSERT_EQ(documentWindows().size(), 1);
    EXPECT_EQ(entries(), QStringList());

    int written = 0;
    SetWriteStepHookForTests([&](WriteStep step, const QString&) { written += step == WriteStep::Written; });
    app.OpenDocument(document);
    SetWriteStepHookForTests({});
    EXPECT_EQ(written, 0);
    HandelseFonster* opened = windowWithEvent("opened");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(entries(), QStringList());

    change(*opened, "changed");
    ASSERT_FALSE(Analysis(*opened).autosparfil.isEmpty());
    EXPECT_EQ(withoutRecords(entries()), QStringList { QFileInfo(Analysis(*opened).autosparfil).fileName() });
    opened->UndoPrevState();
    EXPECT_EQ(withoutRecords(entries()).size(), 1);
    ASSERT_TRUE(opened->mFileSave());
    EXPECT_EQ(entries(), QStringList());
    EXPECT_TRUE(Analysis(*opened).autosparfil.isEmpty());
    // The next change takes a file again.
    change(*opened, "again");
    EXPECT_EQ(withoutRecords(entries()).size(), 1);
}

// The system's request to end the program (a logout, a shutdown) ends it as
// Quit does, without a question: a changed analysis stays in its autosave file
// on the disk, to be recovered at the next start; an unchanged one leaves nothing.
TEST_F(AppTest, TheSystemsRequestToEndKeepsOnlyChangedAnalysesForTheNextStart)
{
    App app;
    const TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &app, &App::EndBySystem);
    app.Start({});
    app.NewDocument();
    ASSERT_EQ(documentWindows().size(), 2);
    HandelseFonster* changed = documentWindows().first();
    change(*changed, "changed");
    HandelseFonster* undone = documentWindows().last();
    change(*undone, "then saved");
    QTemporaryDir elsewhere;
    script.saveFileNames = { elsewhere.filePath("saved.qorh") };
    ASSERT_TRUE(undone->mFileSave());
    const QString kept = Analysis(*changed).autosparfil;
    script.clearShown();

    deliverTermination(termination);

    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(withoutRecords(entries()), QStringList { QFileInfo(kept).fileName() });
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Analysis(*changed).undoStates.hamta(Analysis(*changed).undoPoint));
    // No longer held: the next start takes it.
    EXPECT_EQ(ListLeftOverAutosaves(documents.path()), QStringList { kept });
    // Whatever closes the windows now asks nothing and deletes nothing.
    for (HandelseFonster* window : documentWindows())
        EXPECT_TRUE(window->close());
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_TRUE(QFile::exists(kept));
}

// A start that recovered analyses says so once, with their number, before
// anything else about them; one that recovered none says nothing of it.
TEST_F(AppTest, TheStartSaysOnceHowManyAnalysesItRecovered)
{
    for (const int leftOvers : { 0, 1, 3 }) {
        SCOPED_TRACE(leftOvers);
        for (int n = 0; n < leftOvers; ++n)
            put(QStringLiteral("autosaved_ELVOR-data_20261212800%1.qorh").arg(n), documentWithEvent("recovered"));
        script.clearShown();
        {
            App app;
            app.Start({});
            ASSERT_EQ(app.recoveredFiles().size(), leftOvers);
        }
        const QString told
            = leftOvers == 1 ? DynStrings::strAnalysisRecovered() : DynStrings::strAnalysesRecovered().arg(leftOvers);
        EXPECT_EQ(script.messages(), leftOvers == 0 ? QStringList() : QStringList { told });
        EXPECT_TRUE(told.contains(leftOvers == 1 ? "1 analysis" : QString::number(leftOvers) + " analyses"));
        TearDown();
        SetUp();
    }
}

// A program killed while it holds a left-over it claimed (its window opening)
// leaves it under the claimed name, with its record: the next start recovers it
// without a question, whether the file system keeps locks or refuses them.
TEST_F(AppTest, ALeftOverClaimedByAProgramKilledMeanwhileIsRecoveredAtTheNextStart)
{
    for (const int refused : { 0, ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL }) {
        SCOPED_TRACE(refused);
        const auto locks = [refused](SystemCall call) { return call == SystemCall::Lock ? refused : 0; };
        put("autosaved_ELVOR-data_2026121280000.qorh", documentWithEvent("claimed"));
        const pid_t killed = ::fork();
        if (killed == 0) {
            ::alarm(30);
            SetSystemCallHookForTests(locks);
            RecoverLeftOverAutosaves(ListLeftOverAutosaves(documents.path()),
                [](const QString&, const QString&) -> Reopened { ::_exit(::raise(SIGKILL)); });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(killed, &status, 0), killed);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(withoutRecords(entries()), QStringList { "autosaved_ELVOR-data_2026121280000_2.qorh" });
        script.clearShown();
        {
            const SystemCallHook hook(locks);
            App app;
            app.Start({});
            EXPECT_EQ(questionsAsked(script), QStringList());
            HandelseFonster* window = windowWithEvent("claimed");
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(Analysis(*window).titel, "2026121280000_2");
            QStringList expected;
            for (HandelseFonster* open : documentWindows())
                if (!Analysis(*open).autosparfil.isEmpty())
                    expected << QFileInfo(Analysis(*open).autosparfil).fileName();
            EXPECT_EQ(withoutRecords(entries()), expected);
            TearDown();
        }
        SetUp();
    }
}

// An empty left-over whose writer nothing tells, its analysis in the old
// content beside it: No at the question leaves both for the next start, where
// Yes opens the analysis.
TEST_F(AppTest, NoAtTheUnknownWriterQuestionKeepsTheOldContentBesideAnEmptyLeftOver)
{
    const SystemCallHook hook([](SystemCall call) { return call == SystemCall::Lock ? ENOLCK : 0; });
    const QString leftOver = put("autosaved_ELVOR-data_2026121280000.qorh", QByteArray());
    const QString oldContent
        = put(".autosaved_ELVOR-data_2026121280000.qorh.elvor-tmp-a1B2c3", documentWithEvent("beside"));
    for (const int answer : { 1, 0 }) {
        SCOPED_TRACE(answer == 0 ? "Yes" : "No");
        script.clearShown();
        script.questionAnswers = { answer };
        {
            App app;
            app.Start({});
            EXPECT_EQ(windowWithEvent("beside") != nullptr, answer == 0);
            if (answer != 0) {
                EXPECT_TRUE(QFile::exists(leftOver));
                EXPECT_TRUE(QFile::exists(oldContent)) << withoutRecords(entries()).join(" ").toStdString();
            }
        }
        TearDown();
        SetUserInteraction(&script);
    }
}
