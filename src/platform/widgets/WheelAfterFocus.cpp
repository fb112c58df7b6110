#include "platform/widgets/WheelAfterFocus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QScrollBar>

namespace
{

bool InADialog(const QWidget& w)
{
    return qobject_cast<const QDialog*>(w.window()) != nullptr;
}

// The widget the user last clicked or tabbed into, while it keeps the focus.
QPointer<const QWidget>& Chosen()
{
    static QPointer<const QWidget> chosen;
    return chosen;
}

bool ByTheUser(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
}

// Whether the focus comes back to where it was: the window was active before, or
// a drop-down list closed.
bool Returns(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// Whether `w` is `control` or lies within it.
bool Within(const QWidget& control, const QWidget* w)
{
    return w && (w == &control || control.isAncestorOf(w));
}

// The application-wide filter that keeps the rule in dialogs.
class WheelRule final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto& w = static_cast<QWidget&>(*watched);
        switch (event->type()) {
        // Every control a dialog has when it is shown, and one added later when
        // it is polished.
        case QEvent::Show:
            if (w.isWindow() && InADialog(w))
                for (QWidget* control : w.findChildren<QWidget*>())
                    if (ChangesWithTheWheel(*control))
                        NoFocusFromTheWheel(*control);
            return false;
        case QEvent::Polish:
            if (ChangesWithTheWheel(w) && InADialog(w))
                NoFocusFromTheWheel(w);
            return false;
        case QEvent::FocusIn:
            NoteFocusIn(w, static_cast<const QFocusEvent&>(*event).reason());
            return false;
        case QEvent::MouseButtonPress:
            if (InADialog(w))
                NoteClick(w);
            return false;
        case QEvent::Wheel: {
            if (!InADialog(w))
                return false;
            const QWidget* control = OutermostTaking(&w, nullptr, ChangesWithTheWheel);
            if (!control || ChosenByTheUser(*control))
                return false;
            // Left unaccepted, the event goes on to the control's parents.
            event->ignore();
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

bool ChangesWithTheWheel(const QWidget& w)
{
    // A scroll bar moves a view, not a value.
    return qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w)
        || (qobject_cast<const QAbstractSlider*>(&w) && !qobject_cast<const QScrollBar*>(&w));
}

void NoteFocusIn(const QWidget& w, Qt::FocusReason reason)
{
    // A dialog that shows tells the control it gives the focus to that it was
    // tabbed into, before the control has the focus.
    if (ByTheUser(reason) && QApplication::focusWidget() == &w)
        Chosen() = &w;
    else if (!Returns(reason) && w.window()->windowType() != Qt::Popup)
        Chosen() = nullptr;
}

void NoteClick(const QWidget& w)
{
    const QWidget* control = OutermostTaking(&w, nullptr, ChangesWithTheWheel);
    QWidget* focus = QApplication::focusWidget();
    if (control && Within(*control, focus))
        Chosen() = focus;
}

bool ChosenByTheUser(const QWidget& control)
{
    return Within(control, QApplication::focusWidget()) && Within(control, Chosen());
}

const QWidget* OutermostTaking(const QWidget* w, const QWidget* boundary, bool (*takes)(const QWidget&))
{
    const QWidget* outermost = nullptr;
    for (; w && w != boundary && !w->isWindow(); w = w->parentWidget())
        if (takes(*w))
            outermost = w;
    return outermost;
}

void NoFocusFromTheWheel(QWidget& control)
{
    if (control.focusPolicy() == Qt::WheelFocus)
        control.setFocusPolicy(Qt::StrongFocus);
}

void WheelOnlyAfterFocusInDialogs(QApplication& application)
{
    const QString name = QStringLiteral("WheelOnlyAfterFocusInDialogs");
    if (application.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return; // installed once for the application
    auto* rule = new WheelRule(&application);
    rule->setObjectName(name);
    application.installEventFilter(rule);
}
