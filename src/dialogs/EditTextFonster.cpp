/*
 * Edits one text box through the same shared helpers as the cause dialog, but with most of the
 * box's controls hidden. The hidden ones still matter: SetupEditFields fills them and SparaRuta
 * reads the title, frame size and colours back from them, so saving without loading first would
 * overwrite those values. DoDialog keeps that order by storing the element, filling the controls
 * and only then running the dialog. The sample is drawn from the controls, so it changes before
 * anything is saved.
 */
#include "dialogs/EditTextFonster.h"

#include "dialogs/ExempelBild.h"
#include "dialogs/Falttext.h"
#include "dialogs/Kontroller.h"
#include "dialogs/Kontrolltabell.h"
#include "model/Fritext.h"
#include "text/DynStrings.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

using namespace DynStrings;
using S = KontrollSort;

// The shown controls and, off the window's visible area, those that only carry a
// field of the text box through the dialog.
QList<KontrollRad> Kontrolltabell()
{
    // Rows ending in false are the hidden ones. They have to stay in the table because the names
    // in kMedfoljer are looked up in the constructor, and the title, frame size and two of the
    // colours pass through such rows on their way back to the text box.
    return {
        { "OKButton", S::Knapp, { 270, 490, 80, 22 }, strOK(), 9 },
        { "PushButton2", S::Knapp, { 178, 490, 80, 22 }, strCancel(), 10 },
        { "beskrivningField", S::Textyta, { 130, 20, 220, 174 }, {}, 1 },
        { "namnField", S::Textfalt, { 453, 344, 220, 47 }, {}, 0, -1, false },
        { "yField", S::Textfalt, { 424, 114, 60, 20 }, {}, 3, -1, false },
        { "xField", S::Textfalt, { 424, 87, 60, 20 }, {}, 2, -1, false },
        { "linesizeField", S::Textfalt, { 462, -10, 39, 20 }, {}, 34, -1, false },
        { "textsizeField", S::Textfalt, { 130, 273, 60, 22 }, {}, 7 },
        { "fontMenu", S::Meny, { 130, 239, 220, 22 }, {}, 6 },
        { "fargValjare", S::Fargruta, { 130, 307, 60, 25 }, {}, 8, 2 },
        { "fargValjare", S::Fargruta, { 547, 18, 50, 25 }, {}, 45, 1, false },
        { "fargValjare", S::Fargruta, { 547, -13, 50, 25 }, {}, 46, 0, false },
        { "hField", S::Textfalt, { 453, 307, 60, 22 }, {}, 47, -1, false },
        { "wField", S::Textfalt, { 453, 273, 60, 22 }, {}, 49, -1, false },
        { "Label16", S::Etikett, { 20, 274, 98, 20 }, strDiaSize(), 51 },
        { "Label15", S::Etikett, { 20, 240, 98, 20 }, strDiaFont(), 52 },
        { "Label17", S::Etikett, { 20, 312, 98, 20 }, strDiaColor(), 53 },
        { "Label18", S::Etikett, { 20, 21, 98, 20 }, strDiaText(), 55 },
        { "autoSizeCheck", S::Kryssruta, { 130, 206, 208, 20 }, strDiaFixedWidth(), 56 },
        { "autoHeightCheck", S::Kryssruta, { 412, 206, 208, 20 }, strDiaAutoHeight(), 57, -1, false },
    };
}

// The controls that are filled but never read back.
const char* const kMedfoljer[] = { "xField", "yField", "wField", "hField", "autoHeightCheck" };

} // namespace

EditTextFonster::EditTextFonster(QWidget* parent)
    : QDialog(parent)
{
    SattFonster(*this, QStringLiteral("EditTextFonster"), strT(), { 370, 532 });
    SkapaKontroller(*this, Kontrolltabell());
    // Looked up as plain QWidget because the list mixes line fields with a check box. The loop
    // needs the controls to exist, so it follows SkapaKontroller.
    for (const char* falt : kMedfoljer)
        Kontroll<QWidget>(*this, QLatin1String(falt))->setEnabled(false);
    m_ruta = RutKontroller::Hitta(*this, {}, 0);

    // A text box has neither frame nor fill on the picture: the sample is the
    // first line of its text on white, and it follows the typing.
    auto* prov = Placera(new ExempelBild(
                             [this](Grafik& g) {
                                 ExempelRuta ruta = LasProv(m_ruta);
                                 // Section 0 is what stands before the first line break:
                                 // "one\ntwo" gives "one", a text without a break gives the whole
                                 // of it, and an empty text gives an empty title.
                                 ruta.titel = LasText(*m_ruta.beskrivning).section(QLatin1Char('\n'), 0, 0);
                                 ruta.penSize = 0;
                                 // White is also the colour RitaExempelRuta clears the canvas
                                 // with, so the filled box cannot be told from its background.
                                 ruta.fill = Colour(0xFFFFFF);
                                 RitaExempelRuta(g, ruta);
                             },
                             this),
        "exempelBild", { 130, 344, 220, 100 });
    KopplaProv(m_ruta, prov);
    // The description takes the title's place in this sample, so its changes have to trigger a
    // repaint as well.
    connect(m_ruta.beskrivning, &QPlainTextEdit::textChanged, prov, [prov] { prov->update(); });
    KopplaOkAvbryt(*this, Kontroll<QPushButton>(*this, QStringLiteral("OKButton")),
        Kontroll<QPushButton>(*this, QStringLiteral("PushButton2")), [this] { OKButton_Action(); },
        { m_ruta.namn, m_ruta.beskrivning });
}

bool EditTextFonster::DoDialog(const std::shared_ptr<Fritext>& element)
{
    // Reset before the null check, so a call without an element cannot leave an earlier OK
    // standing.
    changeOK = false;
    if (!element)
        return false;
    dennaFritext = element;
    SetupEditFields();
    return KorDialog(*this, changeOK, [this] { OKButton_Action(); });
}

void EditTextFonster::SetupEditFields()
{
    const Fritext& t = *dennaFritext;
    setWindowTitle(EditTitel(strT(), t));
    // Fills the hidden controls along with the shown ones, which is what lets OKButton_Action save
    // them all without losing the values the user never sees.
    LaddaRuta(m_ruta, RutFalt::Av(*dennaFritext));
    LaddaLage(*this, t);
    // The title is hidden here: the dialog opens in the text, as the others open in their titles.
    MarkeraHela(*m_ruta.beskrivning);
}

void EditTextFonster::OKButton_Action()
{
    changeOK = true;
    // Writes the whole set of box fields, hidden ones included, from the controls; it relies on
    // LaddaRuta having filled them from this same element.
    SparaRuta(m_ruta, RutFalt::Av(*dennaFritext));
    SparaLage(*this, *dennaFritext);
    // Comes last, since accept() closes the dialog with the values already written.
    accept();
}
