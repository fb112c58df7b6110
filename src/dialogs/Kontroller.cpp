/*
 * Supplies shared dialog behaviour: set members, labels, text areas, button wiring and the modal
 * run. The default button is shared state: KopplaOkAvbryt gives OK the role, and the filter
 * installed by Textomrade takes it away while the area has the focus. KorDialog then runs the
 * dialog and stores only if the OK click has not done so.
 */
#include "dialogs/Kontroller.h"

#include "dialogs/FaltMeny.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Skarmyta.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace
{

// Hands the default button back and forth as the text area gains and loses the focus.
class StandardknappVakt final : public QObject
{
public:
    // The area is the filter's parent, so the filter is deleted together with what it watches.
    StandardknappVakt(QObject* area, QPushButton* ok)
        : QObject(area)
        , m_ok(ok)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_ok && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            m_ok->setDefault(event->type() == QEvent::FocusOut);
        return QObject::eventFilter(watched, event);
    }

private:
    // Turns null when the button is destroyed, so a late focus event while the dialog is torn down
    // finds no dangling pointer.
    QPointer<QPushButton> m_ok;
};

} // namespace

void GorMedlem(QWidget* control, const char* name, int index)
{
    control->setObjectName(QLatin1String(name));
    control->setProperty(kIndexProperty, index);
}

QLabel* Etikett(QWidget* window, const char* name, const QString& text, const QRect& place)
{
    auto* label = Placera(new QLabel(text, window), name, place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPlainTextEdit* Textomrade(QWidget* window, const char* name, const QRect& place, QPushButton* ok)
{
    auto* area = Placera(new QPlainTextEdit(window), name, place);
    area->setTabChangesFocus(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->installEventFilter(new StandardknappVakt(area, ok));
    return area;
}

void KopplaOkAvbryt(QDialog& dialog, QPushButton* ok, QPushButton* avbryt, const std::function<void()>& vidOk,
    std::initializer_list<QWidget*> textfalt)
{
    ok->setDefault(true);
    // The click only runs vidOk: accepting the dialog is left to it, so it can also keep the
    // dialog open.
    QObject::connect(ok, &QPushButton::clicked, &dialog, vidOk);
    QObject::connect(avbryt, &QPushButton::clicked, &dialog, &QDialog::reject);
    HallInomSkarmen(dialog, { ok, avbryt });
    for (QWidget* falt : textfalt) {
        if (auto* rad = qobject_cast<QLineEdit*>(falt))
            AnvandFaltMeny(rad);
        else if (auto* yta = qobject_cast<QPlainTextEdit*>(falt))
            AnvandFaltMeny(yta);
    }
}

// lagrat is a reference because vidOk changes it during the run; a copy would stay false and make
// vidOk run a second time after an OK click.
bool KorDialog(QDialog& dialog, const bool& lagrat, const std::function<void()>& vidOk)
{
    if (Ui().execDialog(dialog) == QDialog::Accepted && !lagrat)
        vidOk();
    return lagrat;
}
