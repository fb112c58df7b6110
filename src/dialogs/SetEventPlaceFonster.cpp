/*
 * Asks for a place in a list and returns it as a popup row number. The constructor builds the
 * window with four rows and lets a row change update placering; DoDialog trims the rows,
 * preselects one, runs the dialog and returns placering.
 */
#include "dialogs/SetEventPlaceFonster.h"

#include "dialogs/Kontroller.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Fonstertitel.h"
#include "platform/widgets/Skarmyta.h"
#include "text/DynStrings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

SetEventPlaceFonster::SetEventPlaceFonster(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SetEventPlaceFonster"));
    // Its title bar shows the program's name whole: the window widens for it, the
    // label and the list with it, the button keeping its place at the right.
    const int wider = std::max(0, WidthForTitle(DynStrings::strHNamn()) - 260);
    // A title needing 300 pixels gives wider = 40 and a window 300 wide; one needing 200 gives 0
    // and leaves 260.
    setFixedSize(260 + wider, 161);

    Label2 = Placera(new QLabel(DynStrings::strDiaPlacement(), this), "Label2", QRect(20, 14, 254 + wider, 20));
    PopupPlacering = Placera(new QComboBox(this), "PopupPlacering", QRect(20, 46, 220 + wider, 20));
    PopupPlacering->addItems({ DynStrings::strDiaPlaceFirst(), DynStrings::strDiaPlaceLast(),
        DynStrings::strDiaPlaceBefore(), DynStrings::strDiaPlaceAfter() });
    // Selected before the signal is connected, so placering is still First until DoDialog sets it.
    PopupPlacering->setCurrentIndex(After);
    PushButton1 = Placera(new QPushButton(QStringLiteral("OK"), this), "PushButton1", QRect(160 + wider, 121, 80, 20));
    PushButton1->setDefault(true);
    setTabOrder(PushButton1, PopupPlacering);
    HallInomSkarmen(*this, { PushButton1 });
    ProgramNameWhenUntitled(*this);

    connect(PopupPlacering, &QComboBox::currentIndexChanged, this, [this](int row) {
        // Row -1 means that no row is selected, which is no answer, so the earlier one stands.
        if (row >= 0)
            placering = row;
    });
    connect(PushButton1, &QPushButton::clicked, this, &QDialog::accept);
}

void SetEventPlaceFonster::reject()
{
    // No cancel path: the dialog always answers with a place.
}

qint64 SetEventPlaceFonster::DoDialog(qint64 n)
{
    const qint64 preselected = n == 1 ? Last : After;
    if (n == 1) {
        // Removed from the bottom up: taking Before (2) first would move After from row 3 to 2.
        // First and Last keep rows 0 and 1, matching the enum.
        PopupPlacering->removeItem(After);
        PopupPlacering->removeItem(Before);
    }
    PopupPlacering->setCurrentIndex(int(preselected));
    // Set directly, because selecting the row that is already current emits no signal.
    placering = preselected;
    PushButton1->setFocus();
    Ui().execDialog(*this);
    return placering;
}
