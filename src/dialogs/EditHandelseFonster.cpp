#include "dialogs/EditHandelseFonster.h"

#include "app/DynStrings.h"
#include "dialogs/ExempelBild.h"
#include "dialogs/FaltMeny.h"
#include "dialogs/Falttext.h"
#include "dialogs/FargValjarRuta.h"
#include "dialogs/FontLista.h"
#include "dialogs/Kontroller.h"
#include "model/Handelse.h"
#include "platform/Numbers.h"
#include "platform/UserInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace DynStrings;

namespace
{

// The arrow styles of the radio buttons, by index: the arrow's typ and the event's rad.
struct Pil {
    qint64 typ;
    qint64 rad;
};
constexpr Pil kPilar[] = { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 1, 1 }, { 2, 1 } };

// The radio button of an event's arrow style; -1 when none stands for it. A solid
// arrow on a new row, which the dialog never makes, shows as Solid.
int PilIndex(qint64 typ, qint64 rad)
{
    if (typ < 0 || typ > 2)
        return -1;
    return rad != 0 && typ != 0 ? int(typ) + 2 : int(typ);
}

} // namespace

EditHandelseFonster::EditHandelseFonster(QWidget* parent)
    : QDialog(parent, kDialogRam)
{
    setObjectName(QStringLiteral("EditHandelseFonster"));
    setWindowTitle(strH());
    setFixedSize(712, 481);
    CreateControls();
}

void EditHandelseFonster::CreateControls()
{
    OKButton = Placera(new QPushButton(strOK(), this), "OKButton", QRect(612, 439, 80, 22));
    OKButton->setDefault(true);
    PushButton2 = Placera(new QPushButton(strCancel(), this), "PushButton2", QRect(520, 439, 80, 22));

    // Left column: title, columns, arrow style, description.
    Etikett(this, "Label1", strDiaTitle(), QRect(20, 16, 98, 20));
    namnField = Placera(new QLineEdit(this), "namnField", QRect(130, 14, 220, 22));
    Etikett(this, "Label9", strDiaColumns(), QRect(20, 49, 98, 20));
    kolumnNamnPopup = Placera(new QComboBox(this), "kolumnNamnPopup", QRect(130, 48, 220, 22));
    kolumnDataField = Textomrade(this, "kolumnDataField", QRect(130, 82, 220, 96), OKButton);
    Etikett(this, "Label8", strDiaArrow(), QRect(20, 191, 98, 20));
    const QString pilText[] = { strHeldragen(), strStreckad(), strIngen(), strStreckadNyRad(), strIngenNyRad() };
    const int pilTopp[] = { 191, 223, 287, 255, 319 }; // from the top: 0, 1, 3, 2, 4
    for (int i = 0; i < 5; ++i) {
        auto* knapp = new QRadioButton(pilText[i], this);
        knapp->setGeometry(130, pilTopp[i], 220, 20);
        GorMedlem(knapp, "typRButton", i);
        typRButton.append(knapp);
        connect(knapp, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                typRButton_Action(i);
        });
    }
    Etikett(this, "Label2", strDiaComments(), QRect(20, 351, 98, 19));
    beskrivningField = Textomrade(this, "beskrivningField", QRect(130, 351, 220, 96), OKButton);

    // Right column: the look.
    autoSizeCheck = Placera(new QCheckBox(strDiaFixedWidth(), this), "autoSizeCheck", QRect(472, 16, 208, 20));
    autoHeightCheck = Placera(new QCheckBox(strDiaAutoHeight(), this), "autoHeightCheck", QRect(472, 49, 208, 20));
    Etikett(this, "Label14", strDiaFrameSize(), QRect(362, 83, 98, 20));
    linesizeField = Placera(new QLineEdit(this), "linesizeField", QRect(472, 82, 60, 22));
    Etikett(this, "Label19", strDiaColor(), QRect(362, 121, 98, 20));
    Etikett(this, "Label16", strDiaFillColor(), QRect(362, 158, 98, 20));
    Etikett(this, "Label15", strDiaFont(), QRect(362, 191, 98, 20));
    fontMenu = Placera(new QComboBox(this), "fontMenu", QRect(472, 190, 220, 22));
    Etikett(this, "Label17", strDiaSize(), QRect(362, 224, 98, 20));
    textsizeField = Placera(new QLineEdit(this), "textsizeField", QRect(472, 223, 60, 22));
    Etikett(this, "Label18", strDiaColor(), QRect(362, 262, 98, 20));
    const int rutaTopp[] = { 116, 153, 257 };
    for (int i = 0; i < 3; ++i) {
        auto* ruta = new FargValjarRuta(this);
        ruta->setGeometry(472, rutaTopp[i], 60, 25);
        GorMedlem(ruta, "fargValjare", i);
        fargValjare.append(ruta);
    }
    exempelBild = new ExempelBild([this](Grafik& g) { exempelBild_Paint(g); }, this);
    Placera(exempelBild, "exempelBild", QRect(472, 311, 220, 100));

    // Never shown: loaded like the others; of them only the automatic placement is read back.
    nastaRadCB = Placera(new QCheckBox(strDiaNastaRad(), this), "nastaRadCB", QRect(20, 117, 98, 20));
    autoPosCheck = Placera(new QCheckBox(strDiaAutoPosition(), this), "autoPosCheck", QRect(741, 16, 208, 20));
    xField = Placera(new QLineEdit(this), "xField", QRect(620, -92, 60, 22));
    yField = Placera(new QLineEdit(this), "yField", QRect(620, -65, 60, 22));
    wField = Placera(new QLineEdit(this), "wField", QRect(814, 49, 60, 22));
    hField = Placera(new QLineEdit(this), "hField", QRect(814, 83, 60, 22));
    QWidget* dolda[] = { nastaRadCB, autoPosCheck, xField, yField, wField, hField,
        Etikett(this, "Label12", QStringLiteral("X:"), QRect(596, -91, 20, 20)),
        Etikett(this, "Label10", QStringLiteral("Y:"), QRect(596, -64, 20, 20)),
        Etikett(this, "Label13", strDiaWidth(), QRect(704, 50, 98, 20)),
        Etikett(this, "Label11", strDiaHeight(), QRect(704, 84, 98, 20)) };
    for (QWidget* dold : dolda) {
        dold->hide();
        dold->setEnabled(false);
    }
    autoSizeCheck->setChecked(true);
    autoPosCheck->setChecked(true);
    autoHeightCheck->setChecked(true);

    const QList<QWidget*> tabOrdning = { namnField, kolumnNamnPopup, kolumnDataField, typRButton[0], typRButton[1],
        typRButton[3], typRButton[2], typRButton[4], beskrivningField, linesizeField, fontMenu, textsizeField, OKButton,
        PushButton2, autoSizeCheck, autoHeightCheck };
    for (qsizetype i = 1; i < tabOrdning.size(); ++i)
        setTabOrder(tabOrdning[i - 1], tabOrdning[i]);

    for (QLineEdit* falt : { namnField, linesizeField, textsizeField })
        connect(falt, &QLineEdit::textChanged, exempelBild, qOverload<>(&QWidget::update));
    connect(fontMenu, &QComboBox::currentIndexChanged, exempelBild, qOverload<>(&QWidget::update));
    for (FargValjarRuta* ruta : fargValjare)
        connect(ruta, &FargValjarRuta::MouseExit, exempelBild, qOverload<>(&QWidget::update));
    connect(kolumnNamnPopup, &QComboBox::currentIndexChanged, this, &EditHandelseFonster::kolumnNamnPopup_Change);
    connect(kolumnDataField, &QPlainTextEdit::textChanged, this, &EditHandelseFonster::kolumnDataField_TextChange);
    connect(OKButton, &QPushButton::clicked, this, &EditHandelseFonster::OKButton_Action);
    connect(PushButton2, &QPushButton::clicked, this, &QDialog::reject);
    AnvandFaltMeny(namnField);
    AnvandFaltMeny(kolumnDataField);
    AnvandFaltMeny(beskrivningField);
}

bool EditHandelseFonster::DoDialog(const std::shared_ptr<Handelse>& h)
{
    changeOK = false;
    if (!h)
        return false;
    dennaHandelse = h;
    SetupEditFields();
    Ui().execDialog(*this);
    return changeOK;
}

void EditHandelseFonster::SetupEditFields()
{
    const Handelse& e = *dennaHandelse;
    setWindowTitle(strEdit() + QLatin1Char(' ') + strDiaH() + QLatin1Char(' ') + e.GetTranslatedIDNR());
    namnField->setText(e.namn);
    VisaText(*beskrivningField, e.beskrivning);
    fargValjare[0]->SetFarg(e.frameColor);
    fargValjare[1]->SetFarg(e.backColor);
    fargValjare[2]->SetFarg(e.textColor);
    if (const int pil = PilIndex(e.typ, e.rad); pil >= 0)
        typRButton[pil]->setChecked(true);
    nastaRadCB->setChecked(e.rad != 0);

    {
        const QSignalBlocker tyst(kolumnNamnPopup);
        kolumnNamnPopup->clear();
        kolumnNamnPopup->addItems(e.Kolumner.keys());
    }
    // The first column's value is loaded, and thereby written back.
    kolumnNamnPopup_Change(kolumnNamnPopup->currentIndex());

    autoPosCheck->setChecked(e.automatiskPlacering);
    autoHeightCheck->setChecked(e.autoHojd);
    autoSizeCheck->setChecked(e.fastVidd);
    xField->setText(QString::number(e.Xpos));
    yField->setText(QString::number(e.Ypos));
    wField->setText(QString::number(e.w));
    hField->setText(QString::number(e.h));
    linesizeField->setText(QString::number(e.lineSize));
    textsizeField->setText(QString::number(e.fontSize));
    FyllFontLista(*fontMenu, e.rutFont);
    namnField->selectAll();
    namnField->setFocus();
}

void EditHandelseFonster::kolumnNamnPopup_Change(int row)
{
    // Without a column there is nothing to write the value into.
    kolumnDataField->setEnabled(row >= 0);
    const QString key = row >= 0 ? kolumnNamnPopup->itemText(row) : QString();
    VisaText(*kolumnDataField, row >= 0 ? dennaHandelse->Kolumner.value(key).toText() : QString());
}

void EditHandelseFonster::kolumnDataField_TextChange()
{
    const int row = kolumnNamnPopup->currentIndex();
    if (!dennaHandelse || row < 0)
        return;
    dennaHandelse->Kolumner.setValue(kolumnNamnPopup->itemText(row), LasText(*kolumnDataField));
}

void EditHandelseFonster::typRButton_Action(int index)
{
    tempTyp = index;
    nastaRadCB->setChecked(index > 2);
}

void EditHandelseFonster::OKButton_Action()
{
    changeOK = true;
    Handelse& e = *dennaHandelse;
    e.namn = TitelText(namnField->text());
    e.beskrivning = LasText(*beskrivningField);
    // An arrow style that no button stands for stays as it was.
    if (tempTyp >= 0 && tempTyp < qint64(std::size(kPilar))) {
        e.typ = kPilar[tempTyp].typ;
        e.rad = kPilar[tempTyp].rad;
    }
    e.frameColor = fargValjare[0]->GetFarg();
    e.backColor = fargValjare[1]->GetFarg();
    const Colour text = fargValjare[2]->GetFarg();
    e.textColor = Colour::fromRgb(text.red(), text.green(), text.blue(), 1);
    e.automatiskPlacering = autoPosCheck->isChecked();
    e.autoHojd = autoHeightCheck->isChecked();
    e.fastVidd = autoSizeCheck->isChecked();
    e.lineSize = TextToInteger(linesizeField->text());
    e.fontSize = TextToInteger(textsizeField->text());
    e.rutFont = ValdFont(*fontMenu, e.rutFont);
    accept();
}

void EditHandelseFonster::exempelBild_Paint(Grafik& g) const
{
    RitaExempelRuta(g,
        { namnField->text(), ValdFont(*fontMenu, dennaHandelse ? dennaHandelse->rutFont : QString()),
            TextToDouble(textsizeField->text()), TextToDouble(linesizeField->text()), fargValjare[0]->GetFarg(),
            fargValjare[1]->GetFarg(), fargValjare[2]->GetFarg() });
}
