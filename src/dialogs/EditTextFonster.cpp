#include "dialogs/EditTextFonster.h"

#include "app/DynStrings.h"
#include "dialogs/ExempelBild.h"
#include "dialogs/FaltMeny.h"
#include "dialogs/Falttext.h"
#include "dialogs/FargValjarRuta.h"
#include "dialogs/Kontroller.h"
#include "dialogs/Kontrolltabell.h"
#include "model/Fritext.h"
#include "platform/UserInteraction.h"

#include <QCheckBox>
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

// The fields that are filled but never read back.
const char* const kLages[] = { "xField", "yField", "wField", "hField" };

} // namespace

EditTextFonster::EditTextFonster(QWidget* parent)
    : QDialog(parent)
{
    SattFonster(*this, QStringLiteral("EditTextFonster"), strT(), { 370, 532 });
    SkapaKontroller(*this, Kontrolltabell());
    for (const char* falt : kLages)
        Kontroll<QLineEdit>(*this, QLatin1String(falt))->setEnabled(false);
    m_ruta = RutKontroller::Hitta(*this, {}, 0);

    // A text box has neither frame nor fill on the picture: the sample is the
    // first line of its text on white, and it follows the typing.
    auto* prov = Placera(new ExempelBild(
                             [this](Grafik& g) {
                                 ExempelRuta ruta = LasProv(m_ruta);
                                 ruta.titel = LasText(*m_ruta.beskrivning).section(QLatin1Char('\n'), 0, 0);
                                 ruta.penSize = 0;
                                 ruta.fill = Colour(0xFFFFFF);
                                 RitaExempelRuta(g, ruta);
                             },
                             this),
        "exempelBild", { 130, 344, 220, 100 });
    KopplaProv(m_ruta, prov);
    const auto rita = [prov] { prov->update(); };
    connect(m_ruta.beskrivning, &QPlainTextEdit::textChanged, prov, rita);
    for (FargValjarRuta* swatch : { m_ruta.ram, m_ruta.fyllnad, m_ruta.text })
        connect(swatch, &FargValjarRuta::MouseExit, prov, rita);
    AnvandFaltMeny(m_ruta.namn);
    AnvandFaltMeny(m_ruta.beskrivning);

    auto* ok = Kontroll<QPushButton>(*this, QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OKButton_Action(); });
    connect(Kontroll<QPushButton>(*this, QStringLiteral("PushButton2")), &QPushButton::clicked, this, &QDialog::reject);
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
    setWindowTitle(strDiaEdit() + strT() + QStringLiteral(": ") + t.GetTranslatedIDNR());
    LaddaRuta(m_ruta, RutFalt::Av(*dennaFritext));
    Kontroll<QCheckBox>(*this, QStringLiteral("autoHeightCheck"))->setChecked(t.autoHojd);
    Kontroll<QCheckBox>(*this, QStringLiteral("autoSizeCheck"))->setChecked(t.fastVidd);
    const qint64 lage[] = { t.Xpos, t.Ypos, t.w, t.h };
    for (int i = 0; i < 4; ++i)
        Kontroll<QLineEdit>(*this, QLatin1String(kLages[i]))->setText(QString::number(lage[i]));
    m_ruta.namn->selectAll();
}

void EditTextFonster::OKButton_Action()
{
    changeOK = true;
    SparaRuta(m_ruta, RutFalt::Av(*dennaFritext));
    dennaFritext->fastVidd = Kontroll<QCheckBox>(*this, QStringLiteral("autoSizeCheck"))->isChecked();
    accept();
}
