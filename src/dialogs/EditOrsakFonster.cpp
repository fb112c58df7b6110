/*
 * Builds the cause dialog from a table of controls, fills them from one cause, and copies them
 * back when OK is pressed. The constructor creates the controls and connects them to the sample
 * box, which is drawn from what the controls hold and so shows values not yet saved. DoDialog then
 * stores the cause, fills the controls and hands over to KorDialog. In this code only
 * OKButton_Action writes to the cause, so the controls must have been filled from it first.
 */
#include "dialogs/EditOrsakFonster.h"

#include "dialogs/ExempelBild.h"
#include "dialogs/Falttext.h"
#include "dialogs/Kontroller.h"
#include "dialogs/Kontrolltabell.h"
#include "model/Orsak.h"
#include "platform/Numbers.h"
#include "text/DynStrings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <limits>

namespace
{

using namespace DynStrings;
using S = KontrollSort;

QList<KontrollRad> Kontrolltabell()
{
    // The constructor finds controls by the names given here, so a renamed row must be renamed
    // there too. Three rows share the name fargValjare and differ in their sixth value: 2 sits
    // beside the colour label under the text size, 1 beside the fill colour label, 0 beside the
    // colour label under the frame size.
    return {
        { "OKButton", S::Knapp, { 612, 378, 80, 22 }, strOK(), 5 },
        { "PushButton2", S::Knapp, { 520, 378, 80, 22 }, strCancel(), 6 },
        { "faktorField", S::Meny, { 130, 48, 220, 22 }, {}, 1 },
        { "Label3", S::Etikett, { 20, 49, 98, 20 }, strDiaFactor(), 7 },
        { "beskrivningField", S::Textyta, { 130, 82, 220, 120 }, {}, 2 },
        { "namnField", S::Textfalt, { 130, 14, 220, 22 }, {}, 0 },
        { "linesizeField", S::Textfalt, { 472, 116, 60, 22 }, {}, 15 },
        { "Label10", S::Etikett, { 362, 117, 98, 20 }, strDiaFrameSize(), 16 },
        { "Label11", S::Etikett, { 362, 226, 98, 20 }, strDiaFont(), 17 },
        { "textsizeField", S::Textfalt, { 472, 258, 60, 22 }, {}, 18 },
        { "fontMenu", S::Meny, { 472, 224, 220, 22 }, {}, 19 },
        { "Label12", S::Etikett, { 362, 192, 98, 20 }, strDiaFillColor(), 20 },
        { "Label13", S::Etikett, { 362, 259, 98, 20 }, strDiaSize(), 21 },
        { "Label14", S::Etikett, { 362, 296, 98, 20 }, strDiaColor(), 22 },
        { "Label15", S::Etikett, { 362, 155, 98, 20 }, strDiaColor(), 23 },
        { "fargValjare", S::Fargruta, { 472, 291, 60, 25 }, {}, 24, 2 },
        { "fargValjare", S::Fargruta, { 472, 187, 60, 25 }, {}, 25, 1 },
        { "fargValjare", S::Fargruta, { 472, 150, 60, 25 }, {}, 26, 0 },
        { "Label1", S::Etikett, { 20, 15, 98, 20 }, strDiaTitle(), 27 },
        { "Label16", S::Etikett, { 20, 83, 98, 20 }, strDiaComments(), 28 },
        { "hornrundField", S::Textfalt, { 472, 82, 60, 22 }, {}, 29 },
        { "Label17", S::Etikett, { 362, 83, 98, 20 }, strDiaCorner(), 30 },
        { "autoSizeCheck", S::Kryssruta, { 472, 15, 208, 20 }, strDiaFixedWidth(), 35 },
        { "autoPosCheck", S::Kryssruta, { 553, 83, 208, 20 }, strDiaAutoPosition(), 36, -1, false },
        { "autoHeightCheck", S::Kryssruta, { 472, 49, 208, 20 }, strDiaAutoHeight(), 37 },
    };
}

} // namespace

EditOrsakFonster::EditOrsakFonster(QWidget* parent)
    : QDialog(parent)
{
    SattFonster(*this, QStringLiteral("EditOrsakFonster"), strO(), { 712, 420 });
    SkapaKontroller(*this, Kontrolltabell());
    // Looks among the controls just created, so it must come after SkapaKontroller; the sample and
    // the OK wiring below use the pointers it returns.
    m_ruta = RutKontroller::Hitta(*this, {}, 0);
    hornrundField = Kontroll<QLineEdit>(*this, QStringLiteral("hornrundField"));

    // An editable box whose rows stay the proposals: typing never adds one, and
    // nothing completes what is typed.
    faktorField = Kontroll<QComboBox>(*this, QStringLiteral("faktorField"));
    // Must come first: a combo box has no line edit until it is editable, and the completer and
    // the length limit below both belong to that line edit.
    faktorField->setEditable(true);
    faktorField->setInsertPolicy(QComboBox::NoInsert);
    faktorField->setCompleter(nullptr);
    // A line edit stops at 32767 characters by default; a longer stored factor would be cut when
    // shown, and OK would then save the cut text.
    faktorField->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    faktorField->addItems(FaktorForslag());
    // Row 3, counted from 0, is the "-" of FaktorForslag, so a change to that list's order changes
    // the starting row.
    faktorField->setCurrentIndex(3);
    // The list opens as wide as its longest proposal, which the box itself is not.
    QAbstractItemView* lista = faktorField->view();
    // Text width, the frame on both sides and room for a scroll bar: a hint of 200 with a frame of
    // 1 and a bar of 16 gives 218.
    lista->setMinimumWidth(lista->sizeHintForColumn(0) + 2 * lista->frameWidth()
        + lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista));

    auto* prov = Placera(new ExempelBild(
                             [this](Grafik& g) {
                                 ExempelRuta ruta = LasProv(m_ruta);
                                 ruta.horn = TextToDouble(hornrundField->text());
                                 RitaExempelRuta(g, ruta);
                             },
                             this),
        "exempelBild", { 130, 226, 220, 100 });
    KopplaProv(m_ruta, prov);
    // The corner field is not part of m_ruta, so KopplaProv does not cover it and it needs a
    // repaint connection of its own.
    connect(hornrundField, &QLineEdit::textChanged, prov, [prov] { prov->update(); });
    KopplaOkAvbryt(*this, Kontroll<QPushButton>(*this, QStringLiteral("OKButton")),
        Kontroll<QPushButton>(*this, QStringLiteral("PushButton2")), [this] { OKButton_Action(); },
        { m_ruta.namn, m_ruta.beskrivning });
}

QStringList EditOrsakFonster::FaktorForslag()
{
    return { strUtrustning(), strManniska(), strMiljo(), QStringLiteral("-"), strPSUDEO(), strMF(), strSOLAV(),
        strFMROB(), strArbetsmiljo(), strArbetstider(), strKompetens(), strArbetsledning(), strInformationsflode(),
        strInstruktioner(), strUtrustningsrelaterad() };
}

bool EditOrsakFonster::DoDialog(const std::shared_ptr<Orsak>& element)
{
    // Cleared before the null check, so that an early return does not leave true behind from a
    // previous run.
    changeOK = false;
    if (!element)
        return false;
    dennaOrsak = element;
    SetupEditFields();
    return KorDialog(*this, changeOK, [this] { OKButton_Action(); });
}

void EditOrsakFonster::SetupEditFields()
{
    const Orsak& o = *dennaOrsak;
    setWindowTitle(EditTitel(strO(), o));
    LaddaRuta(m_ruta, RutFalt::Av(*dennaOrsak));
    // Sets the text of the line edit and not a row of the list, so a factor that is not among the
    // proposals is shown as it is.
    VisaRad(*faktorField->lineEdit(), o.faktor);
    LaddaLage(*this, o);
    VisaRad(*hornrundField, QString::number(o.hornRundning));
    // Comes after the loading, because setting a field's text drops its selection.
    MarkeraHela(*m_ruta.namn);
}

void EditOrsakFonster::OKButton_Action()
{
    changeOK = true;
    Orsak& o = *dennaOrsak;
    SparaRuta(m_ruta, RutFalt::Av(o));
    // The text and not the row index is read, so a typed factor is saved just like a chosen one.
    o.faktor = faktorField->currentText();
    SparaLage(*this, o);
    o.hornRundning = TextToInteger(hornrundField->text());
    accept();
}
