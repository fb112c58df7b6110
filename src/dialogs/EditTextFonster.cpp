#include "dialogs/EditTextFonster.h"

#include "app/DynStrings.h"
#include "dialogs/ExempelBild.h"
#include "dialogs/FaltMeny.h"
#include "dialogs/Falttext.h"
#include "dialogs/FargValjarRuta.h"
#include "dialogs/FontLista.h"
#include "dialogs/Kontrollbygge.h"
#include "dialogs/Kontroller.h"
#include "dialogs/Textfarg.h"
#include "model/Fritext.h"
#include "platform/Numbers.h"
#include "platform/UserInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

EditTextFonster::EditTextFonster(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditTextFonster"));
    StallInDialogfonster(*this, 370, 532, DynStrings::strT());
    CreateControls();
}

void EditTextFonster::CreateControls()
{
    using namespace DynStrings;
    OKButton = Knapp(this, "OKButton", strOK(), { 270, 490, 80, 22 });
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &EditTextFonster::OKButton_Action);
    PushButton2 = Knapp(this, "PushButton2", strCancel(), { 178, 490, 80, 22 });
    connect(PushButton2, &QPushButton::clicked, this, &QDialog::reject);

    beskrivningField = Textomrade(this, "beskrivningField", { 130, 20, 220, 174 }, OKButton);
    AnvandFaltMeny(beskrivningField);
    namnField = Verborgen(Textfalt(this, "namnField", { 453, 344, 220, 47 }));
    AnvandFaltMeny(namnField);
    yField = Verborgen(Textfalt(this, "yField", { 424, 114, 60, 20 }), false);
    xField = Verborgen(Textfalt(this, "xField", { 424, 87, 60, 20 }), false);
    linesizeField = Verborgen(Textfalt(this, "linesizeField", { 462, -10, 39, 20 }));
    exempelBild = new ExempelBild([this](Grafik& g) { exempelBild_Paint(g); }, this);
    Placera(exempelBild, "exempelBild", { 130, 344, 220, 100 });
    textsizeField = Textfalt(this, "textsizeField", { 130, 273, 60, 22 });
    fontMenu = Placera(new QComboBox(this), "fontMenu", { 130, 239, 220, 22 });
    fargValjare[2] = Farg(this, 2, { 130, 307, 60, 25 });
    fargValjare[1] = Verborgen(Farg(this, 1, { 547, 18, 50, 25 }));
    fargValjare[0] = Verborgen(Farg(this, 0, { 547, -13, 50, 25 }));
    hField = Verborgen(Textfalt(this, "hField", { 453, 307, 60, 22 }), false);
    wField = Verborgen(Textfalt(this, "wField", { 453, 273, 60, 22 }), false);
    Etikett(this, "Label16", strDiaSize(), { 20, 274, 98, 20 });
    Etikett(this, "Label15", strDiaFont(), { 20, 240, 98, 20 });
    Etikett(this, "Label17", strDiaColor(), { 20, 312, 98, 20 });
    Etikett(this, "Label18", strDiaText(), { 20, 21, 98, 20 });
    autoSizeCheck = Kryssruta(this, "autoSizeCheck", strDiaFixedWidth(), { 130, 206, 208, 20 });
    autoHeightCheck = Verborgen(Kryssruta(this, "autoHeightCheck", strDiaAutoHeight(), { 412, 206, 208, 20 }));

    // The preview shows the text's first line, so it follows the typing too.
    const auto repaint = [this] { exempelBild->update(); };
    connect(beskrivningField, &QPlainTextEdit::textChanged, this, repaint);
    for (QLineEdit* field : { namnField, linesizeField, textsizeField })
        connect(field, &QLineEdit::textChanged, this, repaint);
    connect(fontMenu, &QComboBox::currentIndexChanged, this, repaint);
    for (FargValjarRuta* swatch : fargValjare)
        connect(swatch, &FargValjarRuta::MouseExit, this, repaint);

    SattTabbordning({ beskrivningField, fontMenu, textsizeField, OKButton, PushButton2, autoSizeCheck });
}

bool EditTextFonster::DoDialog(const std::shared_ptr<Fritext>& element)
{
    changeOK = false;
    if (!element)
        return false;
    dennaFritext = element;
    SetupEditFields();
    // A run accepted without the OK button (an answer given for the user) counts as OK.
    if (Ui().execDialog(*this) == QDialog::Accepted && !changeOK)
        OKButton_Action();
    return changeOK;
}

void EditTextFonster::SetupEditFields()
{
    const Fritext& t = *dennaFritext;
    setWindowTitle(DynStrings::strDiaEdit() + DynStrings::strT() + QStringLiteral(": ") + t.GetTranslatedIDNR());
    namnField->setText(t.namn);
    VisaText(*beskrivningField, t.beskrivning);
    fargValjare[0]->SetFarg(t.frameColor);
    fargValjare[1]->SetFarg(t.backColor);
    fargValjare[2]->SetFarg(t.textColor);
    autoHeightCheck->setChecked(t.autoHojd);
    autoSizeCheck->setChecked(t.fastVidd);
    xField->setText(QString::number(t.Xpos));
    yField->setText(QString::number(t.Ypos));
    wField->setText(QString::number(t.w));
    hField->setText(QString::number(t.h));
    linesizeField->setText(QString::number(t.lineSize));
    textsizeField->setText(QString::number(t.fontSize));
    FyllFontLista(*fontMenu, t.rutFont);
    namnField->selectAll();
}

void EditTextFonster::OKButton_Action()
{
    changeOK = true;
    Fritext& t = *dennaFritext;
    t.namn = TitelText(namnField->text());
    t.beskrivning = LasText(*beskrivningField);
    t.frameColor = fargValjare[0]->GetFarg();
    t.backColor = fargValjare[1]->GetFarg();
    t.textColor = SparadTextfarg(fargValjare[2]->GetFarg());
    t.fastVidd = autoSizeCheck->isChecked();
    t.lineSize = TextToInteger(linesizeField->text());
    t.fontSize = TextToInteger(textsizeField->text());
    t.rutFont = ValdFont(*fontMenu, t.rutFont);
    accept();
}

// A text box has neither frame nor fill on the picture: the sample is its text's
// first line on white.
void EditTextFonster::exempelBild_Paint(Grafik& g)
{
    ExempelRuta ruta;
    ruta.titel = LasText(*beskrivningField).section(QLatin1Char('\n'), 0, 0);
    ruta.font = fontMenu->currentText();
    ruta.textSize = TextToDouble(textsizeField->text());
    ruta.fill = Colour(0xFFFFFF);
    ruta.text = fargValjare[2]->GetFarg();
    RitaExempelRuta(g, ruta);
}
