#include "dialogs/EditOrsakFonster.h"

#include "app/DynStrings.h"
#include "dialogs/ExempelBild.h"
#include "dialogs/FaltMeny.h"
#include "dialogs/Falttext.h"
#include "dialogs/FargValjarRuta.h"
#include "dialogs/FontLista.h"
#include "dialogs/Kontrollbygge.h"
#include "dialogs/Kontroller.h"
#include "dialogs/Textfarg.h"
#include "model/Orsak.h"
#include "platform/Numbers.h"
#include "platform/UserInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <limits>

EditOrsakFonster::EditOrsakFonster(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditOrsakFonster"));
    StallInDialogfonster(*this, 712, 420, DynStrings::strO());
    CreateControls();
}

QStringList EditOrsakFonster::FaktorForslag()
{
    using namespace DynStrings;
    return { strUtrustning(), strManniska(), strMiljo(), QStringLiteral("-"), strPSUDEO(), strMF(), strSOLAV(),
        strFMROB(), strArbetsmiljo(), strArbetstider(), strKompetens(), strArbetsledning(), strInformationsflode(),
        strInstruktioner(), strUtrustningsrelaterad() };
}

void EditOrsakFonster::CreateControls()
{
    using namespace DynStrings;
    OKButton = Knapp(this, "OKButton", strOK(), { 612, 378, 80, 22 });
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &EditOrsakFonster::OKButton_Action);
    PushButton2 = Knapp(this, "PushButton2", strCancel(), { 520, 378, 80, 22 });
    connect(PushButton2, &QPushButton::clicked, this, &QDialog::reject);

    // An editable box whose rows stay the proposals: typing never adds one, and
    // nothing completes what is typed.
    faktorField = Placera(new QComboBox(this), "faktorField", { 130, 48, 220, 22 });
    faktorField->setEditable(true);
    faktorField->setInsertPolicy(QComboBox::NoInsert);
    faktorField->setCompleter(nullptr);
    faktorField->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    faktorField->addItems(FaktorForslag());
    faktorField->setCurrentIndex(3);
    Etikett(this, "Label3", strDiaFactor(), { 20, 49, 98, 20 });

    beskrivningField = Textomrade(this, "beskrivningField", { 130, 82, 220, 120 }, OKButton);
    AnvandFaltMeny(beskrivningField);
    namnField = Textfalt(this, "namnField", { 130, 14, 220, 22 });
    AnvandFaltMeny(namnField);

    exempelBild = new ExempelBild([this](Grafik& g) { exempelBild_Paint(g); }, this);
    Placera(exempelBild, "exempelBild", { 130, 226, 220, 100 });

    linesizeField = Textfalt(this, "linesizeField", { 472, 116, 60, 22 });
    Etikett(this, "Label10", strDiaFrameSize(), { 362, 117, 98, 20 });
    Etikett(this, "Label11", strDiaFont(), { 362, 226, 98, 20 });
    textsizeField = Textfalt(this, "textsizeField", { 472, 258, 60, 22 });
    fontMenu = Placera(new QComboBox(this), "fontMenu", { 472, 224, 220, 22 });
    Etikett(this, "Label12", strDiaFillColor(), { 362, 192, 98, 20 });
    Etikett(this, "Label13", strDiaSize(), { 362, 259, 98, 20 });
    Etikett(this, "Label14", strDiaColor(), { 362, 296, 98, 20 });
    Etikett(this, "Label15", strDiaColor(), { 362, 155, 98, 20 });
    fargValjare[2] = Farg(this, 2, { 472, 291, 60, 25 });
    fargValjare[1] = Farg(this, 1, { 472, 187, 60, 25 });
    fargValjare[0] = Farg(this, 0, { 472, 150, 60, 25 });
    Etikett(this, "Label1", strDiaTitle(), { 20, 15, 98, 20 });
    Etikett(this, "Label16", strDiaComments(), { 20, 83, 98, 20 });
    hornrundField = Textfalt(this, "hornrundField", { 472, 82, 60, 22 });
    Etikett(this, "Label17", strDiaCorner(), { 362, 83, 98, 20 });
    autoSizeCheck = Kryssruta(this, "autoSizeCheck", strDiaFixedWidth(), { 472, 15, 208, 20 });
    autoPosCheck = Verborgen(Kryssruta(this, "autoPosCheck", strDiaAutoPosition(), { 553, 83, 208, 20 }));
    autoHeightCheck = Kryssruta(this, "autoHeightCheck", strDiaAutoHeight(), { 472, 49, 208, 20 });

    const auto repaint = [this] { exempelBild->update(); };
    for (QLineEdit* field : { namnField, linesizeField, textsizeField, hornrundField })
        connect(field, &QLineEdit::textChanged, this, repaint);
    connect(fontMenu, &QComboBox::currentIndexChanged, this, repaint);
    for (FargValjarRuta* swatch : fargValjare)
        connect(swatch, &FargValjarRuta::MouseExit, this, repaint);

    SattTabbordning({ namnField, faktorField, beskrivningField, OKButton, PushButton2, linesizeField, textsizeField,
        fontMenu, hornrundField, autoSizeCheck, autoHeightCheck });
}

bool EditOrsakFonster::DoDialog(const std::shared_ptr<Orsak>& element)
{
    changeOK = false;
    if (!element)
        return false;
    dennaOrsak = element;
    SetupEditFields();
    // A run accepted without the OK button (an answer given for the user) counts as OK.
    if (Ui().execDialog(*this) == QDialog::Accepted && !changeOK)
        OKButton_Action();
    return changeOK;
}

void EditOrsakFonster::SetupEditFields()
{
    const Orsak& o = *dennaOrsak;
    setWindowTitle(DynStrings::strDiaEdit() + DynStrings::strO() + QStringLiteral(": ") + o.GetTranslatedIDNR());
    namnField->setText(o.namn);
    VisaText(*beskrivningField, o.beskrivning);
    faktorField->setEditText(o.faktor);
    fargValjare[0]->SetFarg(o.frameColor);
    fargValjare[1]->SetFarg(o.backColor);
    fargValjare[2]->SetFarg(o.textColor);
    autoHeightCheck->setChecked(o.autoHojd);
    autoPosCheck->setChecked(o.automatiskPlacering);
    autoSizeCheck->setChecked(o.fastVidd);
    linesizeField->setText(QString::number(o.lineSize));
    textsizeField->setText(QString::number(o.fontSize));
    hornrundField->setText(QString::number(o.hornRundning));
    FyllFontLista(*fontMenu, o.rutFont);
    namnField->selectAll();
}

void EditOrsakFonster::OKButton_Action()
{
    changeOK = true;
    Orsak& o = *dennaOrsak;
    o.namn = TitelText(namnField->text());
    o.beskrivning = LasText(*beskrivningField);
    o.faktor = faktorField->currentText();
    o.frameColor = fargValjare[0]->GetFarg();
    o.backColor = fargValjare[1]->GetFarg();
    o.textColor = SparadTextfarg(fargValjare[2]->GetFarg());
    o.automatiskPlacering = autoPosCheck->isChecked();
    o.autoHojd = autoHeightCheck->isChecked();
    o.fastVidd = autoSizeCheck->isChecked();
    o.lineSize = TextToInteger(linesizeField->text());
    o.fontSize = TextToInteger(textsizeField->text());
    o.hornRundning = TextToInteger(hornrundField->text());
    o.rutFont = ValdFont(*fontMenu, o.rutFont);
    accept();
}

void EditOrsakFonster::exempelBild_Paint(Grafik& g)
{
    ExempelRuta ruta;
    ruta.titel = namnField->text();
    ruta.font = fontMenu->currentText();
    ruta.textSize = TextToDouble(textsizeField->text());
    ruta.penSize = TextToDouble(linesizeField->text());
    ruta.frame = fargValjare[0]->GetFarg();
    ruta.fill = fargValjare[1]->GetFarg();
    ruta.text = fargValjare[2]->GetFarg();
    ruta.horn = TextToDouble(hornrundField->text());
    RitaExempelRuta(g, ruta);
}
