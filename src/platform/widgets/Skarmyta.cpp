#include "platform/widgets/Skarmyta.h"

#include "platform/widgets/WheelAfterFocus.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFocusEvent>
#include <QList>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace
{

// The name of the watch that keeps a laid-out dialog within its screen.
constexpr const char* kKeptWithinTheScreen = "keptWithinTheScreen";

// Between the foot and the controls above it: the foot starts this far above its buttons.
constexpr int kFotensMarginal = 10;

// A title bar and thin borders: the frame assumed while no window shows its own.
constexpr QMargins kAntagenRam(5, 35, 5, 5);

// In window pixels, what rounding at a fractional display scale can add to a framed window (see Ram).
constexpr int kAvrundning = 2;

// The window's frame. Until the window manager has framed it, the frame of a
// framed window of the program, the one it belongs to first: windows are framed
// alike.
QMargins FramedeRam(const QWidget& fonster)
{
    if (const QWindow* egen = fonster.windowHandle(); egen && !egen->frameMargins().isNull())
        return egen->frameMargins();
    QWindowList andra = QGuiApplication::topLevelWindows();
    if (const QWidget* agare = fonster.parentWidget(); agare && agare->window()->windowHandle())
        andra.prepend(agare->window()->windowHandle());
    for (const QWindow* annat : andra)
        if (annat->isVisible() && !annat->frameMargins().isNull())
            return annat->frameMargins();
    return kAntagenRam;
}

// The frame the window must find room for. At a fractional display scale the
// window's size, its frame's margins and the screen's area are each rounded to
// whole window pixels, and a frame that fits in window pixels could end a device
// pixel or two past the screen's edge: two window pixels more below and to the
// right cover what the rounding can lose.
QMargins Ram(const QWidget& fonster)
{
    const qreal skala = fonster.devicePixelRatio();
    const int avrundning = skala == std::floor(skala) ? 0 : kAvrundning;
    return FramedeRam(fonster) + QMargins(0, 0, avrundning, avrundning);
}

// Moves a shown window as little as its whole frame, as the window has it, needs
// to lie on its screen's area for windows.
void MoveOntoTheScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect frame(window.frameGeometry().topLeft(), window.size().grownBy(Ram(window)));
    const QRect place = InomYtan(frame, screen->availableGeometry());
    if (place != frame)
        window.move(place.topLeft()); // a window's position is its frame's
}

// In a window that scrolls, the wheel turned to reach the lower fields must not
// change the values it passes over, nor stop in an area that scrolls itself: a
// control that takes the wheel takes it only once the user has clicked or
// tabbed into it. Until then the wheel goes on to the window's scroll area.
class HjuletEfterFokus final : public QObject
{
public:
    // Watches every control within `innehall`, the scrolled content.
    explicit HjuletEfterFokus(QWidget& innehall)
        : QObject(&innehall)
        , m_innehall(innehall)
    {
        for (QWidget* kontroll : innehall.findChildren<QWidget*>()) {
            // A list that drops down is a window of its own, where the wheel is the list's.
            if (kontroll->window() != innehall.window())
                continue;
            kontroll->installEventFilter(this);
            if (TarHjulet(*kontroll))
                NoFocusFromTheWheel(*kontroll);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            NoteFocusIn(*static_cast<QWidget*>(watched), static_cast<const QFocusEvent&>(*event).reason());
        if (event->type() != QEvent::Wheel)
            return false;
        const QWidget* kontroll = OutermostTaking(static_cast<QWidget*>(watched), &m_innehall, TarHjulet);
        if (!kontroll || ChosenByTheUser(*kontroll))
            return false;
        // Left unaccepted, the event goes on to the parents up to the scroll area.
        event->ignore();
        return true;
    }

private:
    static bool TarHjulet(const QWidget& w)
    {
        return ChangesWithTheWheel(w) || qobject_cast<const QAbstractScrollArea*>(&w);
    }

    const QWidget& m_innehall;
};

// A control that the keyboard or the program gives the focus scrolls whole into
// sight. The scroll area does this itself only for a Tab that starts within it,
// not for one that comes from the foot's buttons; a click leaves the view as it
// is, and so does a window that gets the focus back.
class FokusISikte final : public QObject
{
public:
    explicit FokusISikte(QScrollArea& rullyta)
        : QObject(&rullyta)
        , m_rullyta(rullyta)
    {
        for (QWidget* kontroll : rullyta.widget()->findChildren<QWidget*>())
            kontroll->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && AvTangentbordet(static_cast<const QFocusEvent&>(*event).reason()))
            m_rullyta.ensureWidgetVisible(static_cast<QWidget*>(watched));
        return false;
    }

private:
    static bool AvTangentbordet(Qt::FocusReason orsak)
    {
        return orsak == Qt::TabFocusReason || orsak == Qt::BacktabFocusReason || orsak == Qt::ShortcutFocusReason
            || orsak == Qt::OtherFocusReason;
    }

    QScrollArea& m_rullyta;
};

// The size of a window drawn at `design` whose content scrolls in `area` within
// `room`. A scroll bar one way takes room the other way: the window widens by a
// bar where it scrolls up and down and the screen has the room.
QSize ScrolledSize(QSize design, QSize room, const QScrollArea& area)
{
    const int bar = area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area);
    int w = design.width();
    int h = design.height();
    for (int round = 0; round < 2; ++round) {
        w = std::min(design.width() + (h < design.height() ? bar : 0), room.width());
        h = std::min(design.height() + (w < design.width() ? bar : 0), room.height());
    }
    return { w, h };
}

// Fits a window to its screen each time it is shown, before the window is mapped,
// so that a dialog is centred at its new size.
class FitAtEveryShow : public QObject
{
public:
    explicit FitAtEveryShow(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    // Fits the window to `room`, the largest content its screen leaves it.
    virtual void Fit(QSize room) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show && !event->spontaneous())
            Fit(Skarmutrymme(m_window));
        return false;
    }

private:
    QWidget& m_window;
};

// The area a window's controls scroll in when the window does not fit: without
// a frame of its own and never in the focus chain.
QScrollArea* NewScrollArea(QWidget* window)
{
    auto* area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("rullyta"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

// Fits its window to the screen at every show (see HallInomSkarmen). The window's
// controls move into the scroll area only the first time the window does not fit;
// until then nothing is changed.
class Skarmpassning final : public FitAtEveryShow
{
public:
    Skarmpassning(QWidget& fonster, int fotensTopp)
        : FitAtEveryShow(fonster)
        , m_fonster(fonster)
        , m_design(fonster.size())
        , m_fot(std::clamp(fotensTopp, 0, m_design.height()))
    {
    }

protected:
    void Fit(QSize rum) override;

private:
    void FlyttaInIRullyta();
    void BehallPaSkarmen(QPoint mitt);

    QWidget& m_fonster;
    const QSize m_design;
    const int m_fot; // the foot's top in the designed window
    QScrollArea* m_rullyta = nullptr;
    QList<std::pair<QPointer<QWidget>, QRect>> m_foten; // the foot's controls at their designed places
};

void Skarmpassning::Fit(QSize rum)
{
    if (!m_rullyta && m_design.width() <= rum.width() && m_design.height() <= rum.height())
        return;
    const QPoint mitt = m_fonster.geometry().center();
    if (!m_rullyta)
        FlyttaInIRullyta();

    const int fotHojd = m_design.height() - m_fot;
    const QSize storlek = ScrolledSize(m_design, rum, *m_rullyta);
    const int w = std::max(storlek.width(), 0);
    const int h = std::max(storlek.height(), fotHojd);

    m_fonster.setFixedSize(w, h);
    m_rullyta->setGeometry(0, 0, w, h - fotHojd);
    const int dx = w - m_design.width();
    const int dy = h - m_design.height();
    for (const auto& [kontroll, plats] : m_foten) {
        const bool hogerHalvan = 2 * plats.x() + plats.width() > m_design.width();
        if (kontroll)
            kontroll->setGeometry(plats.translated(hogerHalvan ? dx : 0, dy));
    }
    if (m_fonster.testAttribute(Qt::WA_Moved))
        BehallPaSkarmen(mitt);
    // The field the window opens with is the one the user sees first.
    if (QWidget* fokus = m_fonster.focusWidget(); fokus && m_rullyta->widget()->isAncestorOf(fokus))
        m_rullyta->ensureWidgetVisible(fokus);
}

void Skarmpassning::FlyttaInIRullyta()
{
    QWidget* fokus = m_fonster.focusWidget();
    const QList<QWidget*> kontroller = m_fonster.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);

    m_rullyta = NewScrollArea(&m_fonster);
    auto* innehall = new QWidget;
    innehall->setFixedSize(m_design.width(), m_fot);
    m_rullyta->setWidget(innehall);
    m_rullyta->lower();
    m_rullyta->show();

    for (QWidget* kontroll : kontroller) {
        if (kontroll->isWindow())
            continue;
        if (kontroll->y() >= m_fot) {
            m_foten.append({ kontroll, kontroll->geometry() });
            continue;
        }
        // A new parent hides the control; within the same window it keeps its
        // place in the focus chain.
        const bool dold = kontroll->isHidden();
        kontroll->setParent(innehall);
        kontroll->setVisible(!dold);
    }
    // A control that reaches down into the foot's band scrolls whole into sight.
    const QRect kontrollerna = innehall->childrenRect();
    innehall->setFixedSize(
        std::max(m_design.width(), kontrollerna.right() + 1), std::max(m_fot, kontrollerna.bottom() + 1));
    new HjuletEfterFokus(*innehall);
    new FokusISikte(*m_rullyta);
    if (fokus)
        fokus->setFocus();
}

// A window its program placed keeps its centre, moved in as far as the screen's
// area for windows requires.
void Skarmpassning::BehallPaSkarmen(QPoint mitt)
{
    const QScreen* skarm = m_fonster.screen();
    if (!skarm)
        return;
    const QMargins ram = Ram(m_fonster);
    QRect plats(QPoint(), m_fonster.size());
    plats.moveCenter(mitt);
    m_fonster.setGeometry(InomYtan(plats.marginsAdded(ram), skarm->availableGeometry()).marginsRemoved(ram));
}

// Fits a dialog laid out by Qt to the screen at every show (see
// KeepLaidOutDialogWithinTheScreen). Its content moves into the scroll area only
// the first time it does not fit.
class LaidOutFit final : public FitAtEveryShow
{
public:
    explicit LaidOutFit(QDialog& dialog)
        : FitAtEveryShow(dialog)
        , m_dialog(dialog)
    {
        setObjectName(QLatin1String(kKeptWithinTheScreen));
    }

protected:
    void Fit(QSize room) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitGrown(QSize room);
    void Scroll(QSize room);
    bool MoveIntoScrollArea();

    QDialog& m_dialog;
    QSize m_wanted; // the size the dialog asked for before it scrolled
    QScrollArea* m_scroll = nullptr;
    bool m_fitting = false;
};

void LaidOutFit::Fit(QSize room)
{
    const QSize wanted = m_scroll ? m_wanted : m_dialog.sizeHint();
    // Qt would open it at no more than two thirds of the screen, squeezed.
    if (!m_scroll && wanted.width() <= room.width() && wanted.height() <= room.height()) {
        m_dialog.resize(wanted);
        return;
    }
    if (!m_scroll)
        m_wanted = wanted;
    Scroll(room);
}

// A dialog that grows while it shows, as the print dialog does for its options,
// grows no further than the room and moves as far as its frame needs to stay on
// the screen, its buttons in sight.
bool LaidOutFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_dialog && event->type() == QEvent::Resize && m_dialog.isVisible() && !m_fitting)
        FitGrown(Skarmutrymme(m_dialog));
    return FitAtEveryShow::eventFilter(watched, event);
}

// A laid-out dialog that a kept dialog opens over itself, as the print dialog
// opens its printer's Properties, is a window of its own, whose showing only the
// application sees: it is kept within the screen as the dialog is, from the
// showing that brings it up (its own watch, installed then, sees that showing too).
class OwnDialogsKept final : public QObject
{
public:
    explicit OwnDialogsKept(QDialog& dialog)
        : QObject(&dialog)
        , m_dialog(dialog)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched != &m_dialog)
            if (auto* own = qobject_cast<QDialog*>(watched); own && OpensOverTheDialog(*own))
                KeepLaidOutDialogWithinTheScreen(*own);
        return false;
    }

private:
    bool OpensOverTheDialog(const QDialog& own) const
    {
        if (!qobject_cast<QBoxLayout*>(own.layout())
            || own.findChild<QObject*>(QLatin1String(kKeptWithinTheScreen), Qt::FindDirectChildrenOnly))
            return false;
        for (const QWidget* over = own.parentWidget(); over; over = over->parentWidget())
            if (over == &m_dialog)
                return true;
        return false;
    }

    const QDialog& m_dialog;
};

void LaidOutFit::FitGrown(QSize room)
{
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    if (m_dialog.width() > room.width() || m_dialog.height() > room.height()) {
        if (!m_scroll)
            m_wanted = m_dialog.size();
        Scroll(room);
    }
    MoveOntoTheScreen(m_dialog);
}

// The dialog at m_wanted, as far as the room allows, its content scrolling.
void LaidOutFit::Scroll(QSize room)
{
    if (!m_scroll && !MoveIntoScrollArea())
        return;
    const QSize size = ScrolledSize(m_wanted, room, *m_scroll);
    m_dialog.setMinimumSize(m_dialog.minimumSizeHint().boundedTo(size));
    m_dialog.resize(size);
    if (QWidget* focus = m_dialog.focusWidget(); focus && m_scroll->widget()->isAncestorOf(focus))
        m_scroll->ensureWidgetVisible(focus);
}

// Everything of the dialog's box layout but its button box moves, in its order,
// into a scroll area that takes its place.
bool LaidOutFit::MoveIntoScrollArea()
{
    auto* top = qobject_cast<QBoxLayout*>(m_dialog.layout());
    if (!top)
        return false;
    QWidget* focus = m_dialog.focusWidget();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(top->spacing());
    int at = -1;
    for (int i = 0; i < top->count();) {
        if (qobject_cast<QDialogButtonBox*>(top->itemAt(i)->widget())) {
            ++i;
            continue;
        }
        if (at < 0)
            at = i;
        QLayoutItem* item = top->takeAt(i);
        if (QWidget* w = item->widget()) {
            // A new parent hides the widget.
            const bool hidden = w->isHidden();
            column->addWidget(w);
            w->setVisible(!hidden);
            delete item;
        } else if (QLayout* layout = item->layout()) {
            layout->setParent(nullptr);
            column->addLayout(layout);
        } else {
            column->addItem(item);
        }
    }
    m_scroll = NewScrollArea(nullptr);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(content);
    top->insertWidget(std::max(at, 0), m_scroll, 1);
    m_scroll->show();
    new HjuletEfterFokus(*content);
    new FokusISikte(*m_scroll);
    if (focus)
        focus->setFocus();
    return true;
}

// Fits a shown window again once the window manager has framed it (see PassaEfterRamen).
class Omramad final : public QObject
{
public:
    Omramad(QWidget& fonster, std::function<void()> passa)
        : QObject(&fonster)
        , m_fonster(fonster)
        , m_passa(std::move(passa))
    {
        fonster.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_fonster)
            return false;
        if (event->type() == QEvent::Show && !event->spontaneous())
            m_vantar = true;
        // The window system's report, not the program's own resizing as it shows the window.
        else if (m_vantar && event->spontaneous() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && Inramad())
            Passa();
        return false;
    }

private:
    bool Inramad() const
    {
        const QWindow* egen = m_fonster.windowHandle();
        return egen && !egen->frameMargins().isNull();
    }

    void Passa()
    {
        m_vantar = false;
        m_passa();
        MoveOntoTheScreen(m_fonster);
    }

    QWidget& m_fonster;
    const std::function<void()> m_passa;
    bool m_vantar = false; // shown, not yet fitted to its frame
};

} // namespace

QSize Skarmutrymme(const QWidget& fonster)
{
    const QScreen* skarm = fonster.screen();
    if (!skarm)
        return { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX };
    return skarm->availableGeometry().size().shrunkBy(Ram(fonster)).expandedTo(QSize(0, 0));
}

QRect InomYtan(QRect ram, const QRect& yta)
{
    ram.moveLeft(std::max(std::min(ram.left(), yta.right() + 1 - ram.width()), yta.left()));
    ram.moveTop(std::max(std::min(ram.top(), yta.bottom() + 1 - ram.height()), yta.top()));
    return ram;
}

void PassaEfterRamen(QWidget& fonster, std::function<void()> passa)
{
    new Omramad(fonster, std::move(passa));
}

void KeepLaidOutDialogWithinTheScreen(QDialog& dialog)
{
    new LaidOutFit(dialog);
    new OwnDialogsKept(dialog);
}

void HallInomSkarmen(QWidget& fonster, std::initializer_list<const QWidget*> knappar)
{
    int fot = fonster.height();
    for (const QWidget* knapp : knappar)
        fot = std::min(fot, knapp->y() - kFotensMarginal);
    new Skarmpassning(fonster, fot);
}
