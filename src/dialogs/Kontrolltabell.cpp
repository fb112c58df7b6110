/*
 * Builds a dialog's controls from a table. SkapaKontroller walks the rows in order, lets Skapa
 * make the widget for the row's kind, applies index and visibility, and collects the shown
 * controls that accept the focus. These are sorted and chained once all of them exist. Kontroll
 * finds a control again by name and index, which Skapa itself relies on for the OK button.
 */
#include "dialogs/Kontrolltabell.h"

#include "dialogs/FargValjarRuta.h"
#include "dialogs/Kontroller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <limits>

namespace
{

QWidget* Skapa(QDialog& dialog, const KontrollRad& rad)
{
    switch (rad.sort) {
    case KontrollSort::Etikett:
        return Etikett(&dialog, rad.namn, rad.text, rad.ruta);
    case KontrollSort::Textfalt: {
        auto* falt = Placera(new QLineEdit(&dialog), rad.namn, rad.ruta);
        // A text of any length: what a document holds comes through uncut.
        falt->setMaxLength(std::numeric_limits<int>::max());
        return falt;
    }
    case KontrollSort::Textyta:
        // The lookup happens now: with no OKButton made yet, the area would get a null button and
        // its focus changes would leave the default role alone.
        return Textomrade(&dialog, rad.namn, rad.ruta, Kontroll<QPushButton>(dialog, QStringLiteral("OKButton")));
    case KontrollSort::Meny:
        return Placera(new QComboBox(&dialog), rad.namn, rad.ruta);
    case KontrollSort::Kryssruta: {
        auto* ruta = Placera(new QCheckBox(rad.text, &dialog), rad.namn, rad.ruta);
        ruta->setChecked(true);
        return ruta;
    }
    case KontrollSort::Knapp:
        return Placera(new QPushButton(rad.text, &dialog), rad.namn, rad.ruta);
    case KontrollSort::Radioknapp:
        return Placera(new QRadioButton(rad.text, &dialog), rad.namn, rad.ruta);
    case KontrollSort::Fargruta:
        return Placera(new FargValjarRuta(&dialog), rad.namn, rad.ruta);
    }
    // The switch handles every enumerator. A new kind needs a case of its own, since
    // SkapaKontroller uses the returned pointer directly.
    return nullptr;
}

} // namespace

void SattFonster(QDialog& dialog, const QString& namn, const QString& titel, QSize storlek)
{
    dialog.setObjectName(namn);
    dialog.setWindowTitle(titel);
    dialog.setWindowFlags(kDialogRam);
    dialog.setFixedSize(storlek);
}

void SkapaKontroller(QDialog& dialog, const QList<KontrollRad>& tabell)
{
    QList<std::pair<int, QWidget*>> fokusordning;
    for (const KontrollRad& rad : tabell) {
        QWidget* kontroll = Skapa(dialog, rad);
        if (rad.index >= 0)
            GorMedlem(kontroll, rad.namn, rad.index);
        kontroll->setVisible(rad.visas);
        if (rad.visas && kontroll->focusPolicy() != Qt::NoFocus && rad.sort != KontrollSort::Etikett)
            fokusordning.append({ rad.tab, kontroll });
    }
    // Stable, so equal tab indices keep the table order: tabs 2, 1, 2 chain the second row, then
    // the first, then the third. A row left at -1 comes before tab 0.
    std::stable_sort(
        fokusordning.begin(), fokusordning.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 1; i < fokusordning.size(); ++i)
        QWidget::setTabOrder(fokusordning[i - 1].second, fokusordning[i].second);
}
