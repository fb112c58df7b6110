/*
 * Edits one barrier through a set of controls and a drawn sample, and copies the result back on
 * OK. The constructor creates the controls before it looks them up and connects them. During a run
 * the edits live in the controls and in tempTyp: SetupEditFields fills both, the radio buttons
 * change tempTyp, and RitaBarriarProv draws from them. Konturstorlek serves the preview and
 * OKButton_Action alike, so the outline shown is the one that gets stored.
 */
#include "dialogs/EditBarriarFonster.h"

#include "dialogs/ExempelBild.h"
#include "dialogs/Falttext.h"
#include "dialogs/FargValjarRuta.h"
#include "dialogs/Kontroller.h"
#include "dialogs/Kontrolltabell.h"
#include "dialogs/Rutkontroller.h"
#include "layout/Placering.h"
#include "model/Barriar.h"
#include "model/Handelse.h"
#include "platform/Numbers.h"
#include "render/RitaMig.h"
#include "surface/Grafik.h"
#include "text/DynStrings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace
{

using namespace DynStrings;
using S = KontrollSort;

QList<KontrollRad> Kontrolltabell()
{
    // The last number of a typeRadioB row is the barrier's typ itself, 0 to 2, since the toggled
    // handler copies it straight into tempTyp. For the colour wells it is the place in the set: 0
    // frame, 1 fill, 2 text.
    return {
        { "OKButton", S::Knapp, { 270, 638, 80, 22 }, strOK(), 10 },
        { "PushButton2", S::Knapp, { 178, 638, 80, 22 }, strCancel(), 12 },
        { "Label1", S::Etikett, { 20, 16, 98, 20 }, strDiaTitle(), 18 },
        { "namnField", S::Textfalt, { 130, 14, 220, 22 }, {}, 0 },
        { "autoSizeCheck", S::Kryssruta, { 130, 48, 208, 20 }, strDiaFixedWidth(), 33 },
        { "Label3", S::Etikett, { 20, 80, 98, 20 }, strDiaBT(), 9 },
        { "typeRadioB", S::Radioknapp, { 130, 80, 220, 20 }, strBFungerande(), 1, 0 },
        { "typeRadioB", S::Radioknapp, { 130, 112, 220, 20 }, strBBrusten(), 2, 1 },
        { "typeRadioB", S::Radioknapp, { 130, 144, 220, 20 }, strBSaknad(), 3, 2 },
        { "Label9", S::Etikett, { 20, 177, 98, 20 }, strDiaComments(), 17 },
        { "beskrivningField", S::Textyta, { 130, 176, 220, 120 }, {}, 4 },
        { "Label10", S::Etikett, { 20, 309, 98, 20 }, strDiaOutlineSize(), 20 },
        { "linesizeField", S::Textfalt, { 130, 308, 60, 22 }, {}, 19 },
        { "Label16", S::Etikett, { 202, 309, 98, 20 }, QStringLiteral("(1\u20135)"), 34 },
        { "Label15", S::Etikett, { 20, 347, 98, 20 }, strDiaColor(), 23 },
        { "fargValjare", S::Fargruta, { 130, 342, 60, 25 }, {}, 25, 0 },
        { "Label12", S::Etikett, { 20, 384, 98, 20 }, strDiaFillColor(), 22 },
        { "fargValjare", S::Fargruta, { 130, 379, 60, 25 }, {}, 24, 1 },
        { "Label11", S::Etikett, { 20, 417, 98, 20 }, strDiaFont(), 26 },
        { "fontMenu", S::Meny, { 130, 416, 220, 22 }, {}, 21 },
        { "Label13", S::Etikett, { 20, 451, 98, 20 }, strDiaSize(), 29 },
        { "textsizeField", S::Textfalt, { 130, 450, 60, 22 }, {}, 30 },
        { "Label14", S::Etikett, { 33, 489, 85, 20 }, strDiaColor(), 28 },
        { "fargValjare", S::Fargruta, { 130, 484, 60, 25 }, {}, 27, 2 },
    };
}

// The outline size a typed text gives: 1 to 5, the fraction dropped.
qint64 Konturstorlek(const QString& text)
{
    // Clamping comes first, so even a huge number is in range before it becomes an integer. "3.9"
    // gives 3, "0.4" gives 1 and "7" gives 5; both limits are whole numbers, so dropping the
    // fraction cannot leave the range.
    return Trunc(std::clamp(TextToDouble(text), 1.0, 5.0));
}

// A sample barrier under a sample event, placed and drawn by the picture's own
// code, so the preview shows what the picture will. The document point (1, 1)
// is drawn at the canvas's origin; the event's bottom edge lies at 10.
void RitaBarriarProv(Grafik& g, const RutKontroller& k, qint64 typ)
{
    // The samples are made anew for each drawing, and the barrier being edited is not touched.
    // Only the title, the look and the type come from the dialog.
    constexpr qint64 kOrigo = 1;
    const auto handelse = Handelse::Create(QStringLiteral("H"));
    const auto barriar = Barriar::Create(k.namn->text(), handelse);
    g.setColour(Colour(0xFFFFFF));
    g.fillRect(0, 0, g.width(), g.height());
    // The event across the middle of the canvas, 60 clear of either side as the
    // picture keeps its drawing clear of its left edge. The bar and the label
    // are centred on it and the label wraps at its width, so the label stays as
    // clear of the canvas's sides.
    handelse->Xpos = kOrigo + Round((g.width() - double(handelse->w)) / 2.0);
    // The event's position must be set before PlaceraMig, which places the barrier by its event.
    // On a canvas 220 wide an event 100 wide gets Xpos 1 + 60 = 61, which is drawn 60 from the
    // left side.
    handelse->Ypos = -20;
    PlaceraMig(*barriar, 1);
    barriar->typ = typ;
    barriar->frameColor = k.ram->GetFarg();
    barriar->backColor = k.fyllnad->GetFarg();
    barriar->textColor = k.text->GetFarg();
    barriar->fontSize = TextToInteger(k.textsize->text());
    barriar->rutFont = k.font->currentText();
    barriar->lineSize = Konturstorlek(k.linesize->text());
    RitaMig(*barriar, g, kOrigo, kOrigo, 1.0f);
}

} // namespace

EditBarriarFonster::EditBarriarFonster(QWidget* parent)
    : QDialog(parent)
{
    SattFonster(*this, QStringLiteral("EditBarriarFonster"), strB(), { 370, 680 });
    SkapaKontroller(*this, Kontrolltabell());
    // This label stands to the right of its field, not in the label column, and shows the range
    // that Konturstorlek enforces.
    Kontroll<QLabel>(*this, QStringLiteral("Label16"))->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_ruta = RutKontroller::Hitta(*this, {}, 0);
    auto* prov = Placera(new ExempelBild([this](Grafik& g) { RitaBarriarProv(g, m_ruta, tempTyp); }, this),
        "exempelBild", { 130, 521, 220, 100 });
    KopplaProv(m_ruta, prov);
    connect(m_ruta.beskrivning, &QPlainTextEdit::textChanged, prov, [prov] { prov->update(); });
    for (QRadioButton* knapp : findChildren<QRadioButton*>(QStringLiteral("typeRadioB")))
        connect(knapp, &QRadioButton::toggled, this, [this, knapp, prov](bool vald) {
            // Choosing a button also unchecks the one chosen before, which sends its own signal
            // with vald False. Without this test that signal could put the old type back.
            if (!vald)
                return;
            tempTyp = knapp->property(kIndexProperty).toInt();
            prov->update();
        });
    KopplaOkAvbryt(*this, Kontroll<QPushButton>(*this, QStringLiteral("OKButton")),
        Kontroll<QPushButton>(*this, QStringLiteral("PushButton2")), [this] { OKButton_Action(); },
        { m_ruta.namn, m_ruta.beskrivning });
}

bool EditBarriarFonster::DoDialog(const std::shared_ptr<Barriar>& element)
{
    changeOK = false;
    if (!element)
        return false;
    dennaBarriar = element;
    SetupEditFields();
    return KorDialog(*this, changeOK, [this] { OKButton_Action(); });
}

void EditBarriarFonster::SetupEditFields()
{
    Barriar& b = *dennaBarriar;
    setWindowTitle(EditTitel(strB(), b));
    LaddaRuta(m_ruta, RutFalt::Av(b));
    LaddaLage(*this, b);
    // Set directly and not left to the toggled handler, because a button that is already checked
    // from an earlier run sends no signal. It also carries a type without a button through the
    // run: a stored 7 checks nothing, stays in tempTyp and is written back by OK.
    tempTyp = b.typ;
    if (b.typ >= 0 && b.typ <= 2)
        Kontroll<QRadioButton>(*this, QStringLiteral("typeRadioB"), int(b.typ))->setChecked(true);
    MarkeraHela(*m_ruta.namn);
}

void EditBarriarFonster::OKButton_Action()
{
    changeOK = true;
    Barriar& b = *dennaBarriar;
    SparaRuta(m_ruta, RutFalt::Av(b));
    // Has to follow SparaRuta, which handles the same field without this dialog's limits; the
    // value from 1 to 5 must be the one that remains.
    b.lineSize = Konturstorlek(m_ruta.linesize->text());
    b.typ = tempTyp;
    SparaLage(*this, b);
    accept();
}
