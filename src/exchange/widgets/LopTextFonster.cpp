/*
 * A window that holds its own editable copy of a running text and saves it as RTF. Its menu bar is
 * the application's, with a few items taken over by the window and the rest enabled only where the
 * application handles them. The document's modified flag ties the parts together: typing sets it,
 * the title shows it, a successful save clears it, and closing asks a question while it is set.
 */
#include "exchange/widgets/LopTextFonster.h"

#include "editing/SaveQuestions.h"
#include "exchange/RtfSkrivare.h"
#include "exchange/widgets/Utbyte.h"
#include "files/FileDestination.h"
#include "menubar/HMenuBar.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Fonstertitel.h"
#include "platform/widgets/Sakert.h"
#include "platform/widgets/Skarmyta.h"
#include "text/DynStrings.h"
#include "text/FileTypes1.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>

namespace
{
// Marks the menu items that the window handles itself.
constexpr char kEgetKommando[] = "lopTextKommando";
} // namespace

// The order matters: the menu bar and the text area must both exist before AddMenuHandlers
// connects them. The window is shown last, since changing window flags hides a window already
// visible.
LopTextFonster::LopTextFonster(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("LopTextFonster"));
    // Closing deletes the window, so it must be created with new, and a pointer to it must not be
    // kept past an accepted close.
    setAttribute(Qt::WA_DeleteOnClose);
    m_mapp = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    Layout();
    _CreateControls0();
    AddMenuHandlers();
    show();
}

void LopTextFonster::Layout()
{
    setMenuBar(HMenuBar(this));
    setWindowTitle(QString());
    // The menu bar takes its height from the window, so it is added to leave about 400 for the
    // text; a small screen limits the whole.
    resize(QSize(600, 400 + menuBar()->sizeHint().height()).boundedTo(Skarmutrymme(*this)));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint);
}

void LopTextFonster::_CreateControls0()
{
    m_textYta = new QTextEdit(this);
    m_textYta->setObjectName(QStringLiteral("TextYta"));
    m_textYta->setAcceptRichText(true);
    m_textYta->setReadOnly(false);
    // Tab moves the focus on and puts no tab character in the text.
    m_textYta->setTabChangesFocus(true);
    m_textYta->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textYta->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textYta->setFont(QFont(QStringLiteral("Calibri")));
    // Fixed colours keep the text black on white under a dark desktop theme too.
    m_textYta->setStyleSheet(QStringLiteral("QTextEdit { color: black; background: white; }"));
    setCentralWidget(m_textYta);
}

void LopTextFonster::AddMenuHandlers()
{
    const QList<std::pair<QString, std::function<void()>>> hanterare = {
        { QStringLiteral("FileSave"), [this] { _FileSave_Action(); } },
        { QStringLiteral("FileClose"), [this] { _FileClose_Action(); } },
        { QStringLiteral("EditCut"), [this] { m_textYta->cut(); } },
        { QStringLiteral("EditCopy"), [this] { m_textYta->copy(); } },
        { QStringLiteral("EditPaste"), [this] { m_textYta->paste(); } },
        { QStringLiteral("EditUndo"), [this] { m_textYta->undo(); } },
        { QStringLiteral("EditRedo"), [this] { m_textYta->redo(); } },
    };
    QMenuBar& bar = *menuBar();
    for (const auto& [namn, kommando] : hanterare) {
        if (QAction* post = FindMenuEntry(bar, namn)) {
            // EnableMenuItems reads this mark to keep the item enabled even where the application
            // has no handler for it.
            post->setProperty(kEgetKommando, true);
            connect(post, &QAction::triggered, this, kommando);
        }
    }
    for (QMenu* meny : bar.findChildren<QMenu*>())
        connect(meny, &QMenu::aboutToShow, this, &LopTextFonster::EnableMenuItems);
    // Undo and Redo follow the text's own history.
    connect(m_textYta, &QTextEdit::undoAvailable, FindMenuEntry(bar, QStringLiteral("EditUndo")), &QAction::setEnabled);
    // A shortcut works without opening a menu, and a disabled action ignores it, so refreshing
    // when a menu opens would not be enough for these two.
    connect(m_textYta, &QTextEdit::redoAvailable, FindMenuEntry(bar, QStringLiteral("EditRedo")), &QAction::setEnabled);
    EnableMenuItems();
}

// Sets each named command's state afresh; separators, submenus and unnamed items are left as they
// are.
void LopTextFonster::EnableMenuItems()
{
    for (QAction* post : menuBar()->findChildren<QAction*>()) {
        const QString namn = post->objectName();
        if (post->isSeparator() || post->menu() || namn.isEmpty())
            continue;
        // Undo and Redo are tested first: they carry the window's mark as well, which would keep
        // them enabled with an empty history.
        if (namn == QLatin1String("EditUndo"))
            post->setEnabled(m_textYta->document()->isUndoAvailable());
        else if (namn == QLatin1String("EditRedo"))
            post->setEnabled(m_textYta->document()->isRedoAvailable());
        else
            post->setEnabled(post->property(kEgetKommando).toBool() || HasApplicationMenuHandler(namn));
    }
}

// Shows a copy of `text`, so edits here never reach the caller's document. An empty `mapp` keeps
// the folder used so far, at first the user's documents folder.
void LopTextFonster::ShowThisText(const QTextDocument& text, const QString& titel, const QString& mapp)
{
    SattTitelMedAndringsmarke(*this, titel);
    if (!mapp.isEmpty())
        m_mapp = mapp;
    // The text area is the copy's parent and so owns it.
    QTextDocument* kopia = text.clone(m_textYta);
    // The copy starts its history here: Undo cannot take back the text it was given.
    kopia->setUndoRedoEnabled(true);
    kopia->clearUndoRedoStacks();
    kopia->setModified(false);
    m_textYta->setDocument(kopia);
    // Typed changes show in the title until they are saved.
    setWindowModified(false);
    // The signal belongs to this copy, so the connection has to be made anew for each document
    // shown.
    connect(kopia, &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    EnableMenuItems();
}

// Asks for a file and writes the text as RTF. True only when the file was written; closeEvent
// relies on this to decide whether the window may go.
bool LopTextFonster::SparaRtf()
{
    const FileType& typ = FileTypes1::TextRTF();
    Replacing replacing = Replacing::NotAsked;
    const QString fil = AskForSaveFile(
        QString(), QDir(m_mapp).filePath(QStringLiteral("TestSaveRTF")), typ, typ.extensions, this, &replacing);
    if (fil.isEmpty())
        return false;
    // The folder is remembered before the write, so a new attempt after a failed one starts in the
    // same place.
    if (const QString mapp = FolderOfName(fil); !mapp.isEmpty())
        m_mapp = mapp;
    if (!WriteFileOrReport(fil, RtfText(*m_textYta->document()), DynStrings::strTextNotSaved(), replacing))
        return false;
    // Cleared only after a successful write; this also removes the change mark from the title and
    // lets the window close without a question.
    m_textYta->document()->setModified(false);
    return true;
}

bool LopTextFonster::_FileSave_Action()
{
    SparaRtf();
    return true;
}

void LopTextFonster::closeEvent(QCloseEvent* event)
{
    // Typed changes are not dropped unasked: Yes saves (a cancelled dialog or a
    // failed write keeps the window), No drops them, Cancel keeps the window.
    bool behall = false;
    KorSakert([this, &behall] {
        if (!m_textYta->document()->isModified())
            return;
        // The window comes to the front first, so the user sees which text the question is about.
        raise();
        activateWindow();
        switch (SaveChangesAnswer(Ui().ask(SaveChangesQuestion(m_avslutas, QString(), this)))) {
        case SaveChangesAnswer::Yes:
            behall = !SparaRtf();
            break;
        case SaveChangesAnswer::No:
            break;
        // Any answer other than Yes or No keeps the window, so a dismissed question loses nothing.
        default:
            behall = true;
        }
    });
    if (behall)
        event->ignore();
    else
        event->accept();
}

bool LopTextFonster::_FileClose_Action()
{
    // Goes through closeEvent, so unsaved changes are asked about here too.
    close();
    return true;
}

// Closes the window as part of quitting and returns false when the user keeps it, which tells the
// caller that the window is still open.
bool LopTextFonster::StangVidAvslut()
{
    m_avslutas = true;
    const bool stangt = close();
    // Reset even when the window stays, so a later ordinary close asks the ordinary question. The
    // object still exists here, because deletion on close is deferred to the event loop.
    m_avslutas = false;
    return stangt;
}
