#include "docwindow/HandelseFonster.h"

#include "docwindow/BildYta.h"
#include "docwindow/HandelseToolbar.h"
#include "docwindow/Innehall.h"
#include "docwindow/Placard.h"
#include "editing/SaveQuestions.h"
#include "menubar/HMenuBar.h"
#include "platform/Numbers.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Sakert.h"
#include "platform/widgets/Skarmyta.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>

namespace
{
constexpr QSize kStorlek(800, 600);
constexpr QSize kMinsta(640, 480);
constexpr int kStorsta = 32000;

bool& ProgrammetAvslutas()
{
    static bool avslutas = false;
    return avslutas;
}

// The document windows from front to back: a new window opens in front, an
// activated one comes to the front. Quit asks them in this order.
QList<HandelseFonster*>& Framifran()
{
    static QList<HandelseFonster*> fonster;
    return fonster;
}
} // namespace

HandelseFonster::HandelseFonster(QWidget* parent)
    : QMainWindow(parent)
    , DocumentView(*this, m_document)
{
    Framifran().prepend(this);
    Layout();
    _CreateControls0();
    AddMenuHandlers();
    Event_Open();
}

HandelseFonster::~HandelseFonster()
{
    Framifran().removeOne(this);
    // A window destroyed while shown hides while it is whole: its panes' hide and
    // focus events call back into it.
    hide();
}

void HandelseFonster::BlevFramst()
{
    Framifran().removeOne(this);
    Framifran().prepend(this);
}

HandelseFonster* HandelseFonster::NyttFonster()
{
    auto* fonster = new HandelseFonster;
    fonster->setAttribute(Qt::WA_DeleteOnClose);
    fonster->show();
    return fonster;
}

void HandelseFonster::Layout()
{
    QMenuBar* bar = HMenuBar(this);
    setMenuBar(bar);
    bar->setVisible(true);
    KopplaMenyer(bar);
    setWindowTitle(QString());
    setMaximumSize(kStorsta, kStorsta);
    // The window offers no menu of its own for hiding its toolbar: a context click
    // that the picture or the table leaves unhandled ends here.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void HandelseFonster::_CreateControls0()
{
    innehall = new Innehall(kStorlek, this);
    innehall->setObjectName(QStringLiteral("innehall"));
    innehall->setMinimumSize(kMinsta);
    setCentralWidget(innehall);

    huvudtabellen = new chpListbox(*this, innehall);
    huvudtabellen->setObjectName(QStringLiteral("huvudtabellen"));
    huvudtabellen->setGeometry(0, 0, 800, 600);
    innehall->setLas(huvudtabellen, { true, true, true, true });
    QFont tabellFont(QStringLiteral("Calibri"));
    tabellFont.setPixelSize(14);
    huvudtabellen->setFont(tabellFont);
    huvudtabellen->SetColumnCount(1);
    huvudtabellen->setColumnWidth(0, 70);
    huvudtabellen->setFocusPolicy(Qt::StrongFocus);

    huvudbilden = new BildYta(
        *this, [this](QPainter& painter) { huvudbilden_Paint(painter); }, innehall);
    huvudbilden->setObjectName(QStringLiteral("huvudbilden"));
    huvudbilden->setGeometry(0, 0, 780, 580);
    innehall->setLas(huvudbilden, { true, true, true, true });

    hScroll = new QScrollBar(Qt::Horizontal, innehall);
    hScroll->setObjectName(QStringLiteral("hScroll"));
    hScroll->setGeometry(0, 584, 780, 16);
    innehall->setLas(hScroll, { true, false, true, true });
    vScroll = new QScrollBar(Qt::Vertical, innehall);
    vScroll->setObjectName(QStringLiteral("vScroll"));
    vScroll->setGeometry(784, 0, 16, 580);
    innehall->setLas(vScroll, { false, true, true, true });
    for (QScrollBar* bar : { hScroll, vScroll }) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setSingleStep(1);
        bar->setPageStep(0);
        bar->setTracking(true);
        bar->setFocusPolicy(Qt::StrongFocus);
        // The picture follows the bar at once; nothing else is recomputed.
        connect(bar, &QScrollBar::valueChanged, huvudbilden, qOverload<>(&QWidget::update));
    }
    showPictureIn(*huvudbilden, *hScroll, *vScroll);

    eastwestAdjuster = new Placard(innehall);
    eastwestAdjuster->setObjectName(QStringLiteral("eastwestAdjuster"));
    northsouthAdjuster = new Placard(innehall);
    northsouthAdjuster->setObjectName(QStringLiteral("northsouthAdjuster"));
    for (Placard* handtag : { eastwestAdjuster, northsouthAdjuster }) {
        handtag->setGeometry(0, 0, 10, 10);
        handtag->setFocusPolicy(Qt::TabFocus);
        innehall->setLas(handtag, { true, true, true, true });
        const bool ostVast = handtag == eastwestAdjuster;
        connect(handtag, &Placard::MouseEnter, this,
            [handtag, ostVast] { handtag->setCursor(ostVast ? Qt::SplitHCursor : Qt::SplitVCursor); });
        connect(handtag, &Placard::MouseExit, this, [handtag] { handtag->setCursor(Qt::ArrowCursor); });
        connect(handtag, &Placard::MouseDrag, this,
            [this, handtag, ostVast](QPoint mus) { ParkeraHandtag(handtag, ostVast, mus); });
        connect(handtag, &Placard::MouseUp, this,
            [this, handtag, ostVast](QPoint mus) { ParkeraHandtag(handtag, ostVast, mus); });
    }

    HandelseToolbar1 = new HandelseToolbar(this);
    addToolBar(Qt::TopToolBarArea, HandelseToolbar1);
    for (QAction* item : HandelseToolbar1->items())
        connect(item, &QAction::triggered, this, [this, item] { HandelseToolbar1_Action(item); });
    HandelseToolbar1_Open();

    setTabOrder(huvudtabellen, huvudbilden);
    setTabOrder(huvudbilden, hScroll);
    setTabOrder(hScroll, vScroll);
    setTabOrder(vScroll, eastwestAdjuster);
    setTabOrder(eastwestAdjuster, northsouthAdjuster);

    connect(innehall, &Innehall::Resized, this, &HandelseFonster::Event_Resized);
    KopplaTabellen(*huvudtabellen);
    followDocument();
    // A row the user chooses in the table brings its element into the picture's
    // view, when the picture is shown; else showing the picture does.
    connect(huvudtabellen, &chpListbox::RadVald, this, [this] {
        if (huvudbilden->isVisible())
            VisaValtElement(*this);
    });

    // The content area is 800 x 600; the menu bar and the toolbar come on top.
    resize(
        kStorlek.width(), kStorlek.height() + menuBar()->sizeHint().height() + HandelseToolbar1->sizeHint().height());
    // Fitted as it shows with a frame assumed, and again with the frame the window manager gives it.
    PassaEfterRamen(*this, [this] { PassaSkarmen(); });
}

void HandelseFonster::showEvent(QShowEvent* event)
{
    // Before the window is mapped, so that it opens at the size it keeps.
    if (!event->spontaneous())
        PassaSkarmen();
    QMainWindow::showEvent(event);
}

void HandelseFonster::PassaSkarmen()
{
    const QSize rum = Skarmutrymme(*this);
    // The menu bar and the toolbar take what the content area leaves of the window.
    const QSize runt = size() - innehall->size();
    innehall->setMinimumSize(kMinsta.boundedTo((rum - runt).expandedTo(QSize(0, 0))));
    layout()->activate();
    resize(size().boundedTo(rum));
}

void HandelseFonster::Event_Open()
{
    // The splitter handles wait near the middle for a split view.
    eastwestAdjuster->move(Round(innehall->width() / 2.0) - 10, eastwestAdjuster->y());
    northsouthAdjuster->move(northsouthAdjuster->x(), Round(innehall->height() / 2.0) - 10);
    SetVy(1);
    // Title, drawn-field flags, the 21 parameters, headings, active columns,
    // picture view; the table takes its columns and widths from them.
    m_document.begin(AnalysisDocument::Columns | AnalysisDocument::Measure, FillDocumentDefaults);
}

bool HandelseFonster::Event_CancelClose(bool appQuitting)
{
    if (!analysis().andrad)
        return false;
    // The question is about this window: it comes to the front and owns the question,
    // so that no answer can be meant for another analysis.
    raise();
    activateWindow();
    // Named with its file where another window has its title. A window closed
    // earlier in a quit stays in the list until the quit is over, so every
    // question of the quit names the documents alike.
    const bool titleShared = std::any_of(Framifran().cbegin(), Framifran().cend(),
        [this](const HandelseFonster* annat) { return annat != this && annat->analysis().titel == analysis().titel; });
    const QString about = DocumentInQuestion(analysis().titel, analysis().dokumentfil, titleShared);
    switch (SaveChangesAnswer(Ui().ask(SaveChangesQuestion(appQuitting, about, this)))) {
    case SaveChangesAnswer::Yes:
        // Save to the document file, or to a file the user names. A cancelled
        // dialog or a failed write (its message has been shown) keeps the window
        // open with its changes.
        return !mFileSave();
    case SaveChangesAnswer::No:
        return false;
    default:
        return true;
    }
}

void HandelseFonster::Event_Close()
{
    m_document.close();
}

void HandelseFonster::closeEvent(QCloseEvent* event)
{
    // A running cell edit ends first, as Return would end it, so that what was
    // typed counts as a change; a question or a save that fails keeps the window open.
    bool behall = true;
    KorSakert([this, &behall] {
        huvudtabellen->StangCellEditor();
        behall = Event_CancelClose(ProgrammetAvslutas());
    });
    if (behall) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Close();
}

bool HandelseFonster::AvslutaProgrammet()
{
    ProgrammetAvslutas() = true;
    bool allaStangda = true;
    // Front to back, each asked in turn; guarded, since a closed window leaves the list.
    QList<QPointer<HandelseFonster>> ordning;
    for (HandelseFonster* fonster : Framifran())
        ordning.append(fonster);
    for (const QPointer<HandelseFonster>& fonster : ordning) {
        if (fonster && fonster->isVisible() && !fonster->close()) {
            allaStangda = false;
            break;
        }
    }
    ProgrammetAvslutas() = false;
    return allaStangda;
}
