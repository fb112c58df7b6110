/*
 * Builds the two-column dialog from one table of named controls, then moves values between those
 * controls and one shared deviation. The constructor gathers the controls into two RutKontroller
 * sets and gives each a preview that draws from what the controls hold. DoDialog stores the
 * deviation before SetupEditFields loads it, and the OK and reset handlers both work on that
 * stored pointer, so they need a DoDialog call first. OK copies the controls back, while a reset
 * goes the other way: it changes the deviation and then reloads the controls.
 */
#include "dialogs/EditAvvikelseFonster.h"

#include "dialogs/ExempelBild.h"
#include "dialogs/Falttext.h"
#include "dialogs/FargValjarRuta.h"
#include "dialogs/Kontroller.h"
#include "dialogs/Kontrolltabell.h"
#include "dialogs/Rutkontroller.h"
#include "model/Avvikelse.h"
#include "text/DynStrings.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

using namespace DynStrings;
using S = KontrollSort;

QList<KontrollRad> Kontrolltabell()
{
    // Among the fields that each box has its own copy of, a name ending in "1" belongs to the
    // second box and the same name without it to the first. The colour wells all share the name
    // fargValjare, so only the last number tells them apart: 0 to 2 for the first box and 3 to 5
    // for the second, each time in the order frame, fill, text. The two outcome fields are looked
    // up by their full names instead.
    return {
        { "OKButton", S::Knapp, { 692, 555, 80, 22 }, strOK(), 26 },
        { "CancelButton", S::Knapp, { 508, 555, 80, 22 }, strCancel(), 27 },
        { "ResetButton", S::Knapp, { 600, 555, 80, 22 }, strReset(), 52 },
        // Left column: the second box, the expected outcome.
        { "Label1", S::Etikett, { 20, 16, 138, 20 }, strDiaTitle(), 41 },
        { "namnField1", S::Textfalt, { 170, 14, 220, 22 }, {}, 0 },
        { "Label3", S::Etikett, { 20, 48, 138, 20 }, strDiaFUtfall(), 30 },
        { "fUtfallField", S::Textfalt, { 170, 50, 220, 22 }, {}, 1 },
        { "Label20", S::Etikett, { 20, 85, 138, 20 }, strDiaComments(), 40 },
        { "beskrivningField1", S::Textyta, { 170, 84, 220, 66 }, {}, 2 },
        { "Label23", S::Etikett, { 20, 230, 138, 20 }, strDiaFrameSize(), 48 },
        { "linesizeField1", S::Textfalt, { 170, 230, 60, 22 }, {}, 10 },
        { "Label28", S::Etikett, { 20, 269, 138, 20 }, strDiaColor(), 47 },
        { "fargValjare", S::Fargruta, { 170, 264, 60, 25 }, {}, 11, 3 },
        { "Label25", S::Etikett, { 20, 306, 138, 20 }, strDiaFillColor(), 44 },
        { "fargValjare", S::Fargruta, { 170, 301, 60, 25 }, {}, 12, 4 },
        { "Label24", S::Etikett, { 20, 340, 138, 20 }, strDiaFont(), 49 },
        { "fontMenu1", S::Meny, { 170, 338, 143, 22 }, {}, 13 },
        { "Label26", S::Etikett, { 20, 374, 138, 20 }, strDiaSize(), 51 },
        { "textsizeField1", S::Textfalt, { 170, 372, 60, 22 }, {}, 14 },
        { "Label27", S::Etikett, { 20, 411, 138, 20 }, strDiaColor(), 50 },
        { "fargValjare", S::Fargruta, { 170, 406, 60, 25 }, {}, 15, 5 },
        // Right column: the first box, the real outcome.
        { "Label2", S::Etikett, { 402, 16, 138, 20 }, strDiaTitle(), 42 },
        { "namnField", S::Textfalt, { 552, 14, 220, 22 }, {}, 3 },
        { "Label7", S::Etikett, { 402, 49, 138, 20 }, strDiaVUtfall(), 28 },
        { "vUtfallField", S::Textfalt, { 552, 50, 220, 22 }, {}, 4 },
        { "Label29", S::Etikett, { 402, 85, 138, 20 }, strDiaComments(), 45 },
        { "beskrivningField", S::Textyta, { 552, 84, 220, 66 }, {}, 5 },
        { "Label14", S::Etikett, { 402, 196, 138, 20 }, strDiaFrameSize(), 37 },
        { "linesizeField", S::Textfalt, { 552, 196, 60, 22 }, {}, 19 },
        { "Label19", S::Etikett, { 406, 235, 132, 20 }, strDiaColor(), 39 },
        { "fargValjare", S::Fargruta, { 552, 230, 60, 25 }, {}, 20, 0 },
        { "Label16", S::Etikett, { 402, 272, 138, 20 }, strDiaFillColor(), 32 },
        { "fargValjare", S::Fargruta, { 552, 267, 60, 25 }, {}, 21, 1 },
        { "Label15", S::Etikett, { 475, 304, 65, 20 }, strDiaFont(), 31 },
        { "fontMenu", S::Meny, { 552, 304, 143, 22 }, {}, 22 },
        { "Label17", S::Etikett, { 402, 340, 138, 20 }, strDiaSize(), 36 },
        { "textsizeField", S::Textfalt, { 552, 338, 60, 22 }, {}, 23 },
        { "Label18", S::Etikett, { 402, 377, 138, 20 }, strDiaColor(), 38 },
        { "fargValjare", S::Fargruta, { 552, 372, 60, 25 }, {}, 24, 2 },
        // The whole deviation.
        { "autoSizeCheck", S::Kryssruta, { 170, 164, 208, 20 }, strDiaFixedWidth(), 53 },
        { "autoHeightCheck", S::Kryssruta, { 170, 198, 208, 20 }, strDiaAutoHeight(), 55 },
        { "autoPosCheck", S::Kryssruta, { 269, 262, 208, 20 }, strDiaAutoPosition(), 54, -1, false },
    };
}

// The second box's fields in the form that LaddaRuta and SparaRuta take, as RutFalt::Av gives
// those of the first. SparaRuta gets only this temporary to write through, so its members have to
// refer to the deviation's own fields, and it must not be kept longer than the deviation.
RutFalt AndraRutan(Avvikelse& a)
{
    // The fields are matched by position, so the order counts: two colours swapped here would
    // still compile, and each would show in the other's well.
    return { a.namn2, a.beskrivning2, a.lineSize2, a.fontSize2, a.rutFont2, a.frameColor2, a.backColor2, a.textColor2 };
}

} // namespace

EditAvvikelseFonster::EditAvvikelseFonster(QWidget* parent)
    : QDialog(parent)
{
    SattFonster(*this, QStringLiteral("EditAvvikelseFonster"), strA(), { 792, 597 });
    SkapaKontroller(*this, Kontrolltabell());

    // The lookup goes by name among the controls just made, so it has to follow SkapaKontroller.
    // The last argument is the index of the set's first colour well: 0 here, 3 for the second box.
    m_forsta = RutKontroller::Hitta(*this, {}, 0);
    m_andra = RutKontroller::Hitta(*this, QStringLiteral("1"), 3);
    // The lambda reads the controls when the picture is drawn, not the deviation, so the preview
    // shows edits that OK has not stored yet.
    auto* prov = Placera(new ExempelBild([this](Grafik& g) { RitaExempelRuta(g, LasProv(m_forsta)); }, this),
        "exempelBild", { 552, 409, 220, 100 });
    auto* prov1 = Placera(new ExempelBild([this](Grafik& g) { RitaExempelRuta(g, LasProv(m_andra)); }, this),
        "exempelBild1", { 170, 443, 220, 100 });
    KopplaProv(m_forsta, prov);
    KopplaProv(m_andra, prov1);
    KopplaOkAvbryt(*this, Kontroll<QPushButton>(*this, QStringLiteral("OKButton")),
        Kontroll<QPushButton>(*this, QStringLiteral("CancelButton")), [this] { OKButton_Action(); },
        { m_forsta.namn, m_forsta.beskrivning, m_andra.namn, m_andra.beskrivning,
            Kontroll<QLineEdit>(*this, QStringLiteral("vUtfallField")),
            Kontroll<QLineEdit>(*this, QStringLiteral("fUtfallField")) });
    connect(Kontroll<QPushButton>(*this, QStringLiteral("ResetButton")), &QPushButton::clicked, this,
        [this] { ResetToDefault(); });
}

bool EditAvvikelseFonster::DoDialog(const std::shared_ptr<Avvikelse>& element)
{
    // Both flags are cleared before the null check, so elementAndrat() answers False after a call
    // with nullptr instead of repeating the answer of the run before.
    changeOK = false;
    m_aterstalld = false;
    if (!element)
        return false;
    dennaAvvikelse = element;
    SetupEditFields();
    return KorDialog(*this, changeOK, [this] { OKButton_Action(); });
}

// Serves the start of a run and a reset alike, so it takes the values from the deviation and
// nothing from what the controls held before.
void EditAvvikelseFonster::SetupEditFields()
{
    Avvikelse& a = *dennaAvvikelse;
    setWindowTitle(EditTitel(strA(), a));
    LaddaRuta(m_forsta, RutFalt::Av(a));
    LaddaRuta(m_andra, AndraRutan(a));
    VisaRad(*Kontroll<QLineEdit>(*this, QStringLiteral("vUtfallField")), a.verkligtUtfall);
    VisaRad(*Kontroll<QLineEdit>(*this, QStringLiteral("fUtfallField")), a.forvantatUtfall);
    LaddaLage(*this, a);
    MarkeraHela(*m_forsta.namn);
}

void EditAvvikelseFonster::OKButton_Action()
{
    changeOK = true;
    Avvikelse& a = *dennaAvvikelse;
    SparaRuta(m_forsta, RutFalt::Av(a));
    SparaRuta(m_andra, AndraRutan(a));
    SparaLage(*this, a);
    a.forvantatUtfall = Kontroll<QLineEdit>(*this, QStringLiteral("fUtfallField"))->text();
    a.verkligtUtfall = Kontroll<QLineEdit>(*this, QStringLiteral("vUtfallField"))->text();
    // Comes last, so the deviation already holds all the values when the modal run ends and the
    // caller goes on.
    accept();
}

void EditAvvikelseFonster::ResetToDefault()
{
    // The deviation has to change before the controls are reloaded from it, or they would show the
    // old look. Outcome text typed since the start of the run is replaced by what the deviation
    // holds.
    dennaAvvikelse->SetDefault();
    m_aterstalld = true;
    SetupEditFields();
    for (QWidget* visad : findChildren<FargValjarRuta*>(QStringLiteral("fargValjare")))
        visad->update();
    for (QWidget* visad : findChildren<ExempelBild*>())
        visad->update();
}
