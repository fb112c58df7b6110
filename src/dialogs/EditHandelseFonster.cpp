/*
 * Edits one event: its texts, look, arrow style and named column values. SetupEditFields loads the
 * event, and the handlers then keep two pieces of state that the controls alone do not hold:
 * tempTyp, the index of the chosen arrow style, and m_kolumner, the values of the columns, of
 * which the dialog shows one at a time. The column popup and the text area work as a pair, one
 * loading a value and the other storing it as it is typed. OKButton_Action writes it all to the
 * event, which DoDialog must have set first.
 */
#include "dialogs/EditHandelseFonster.h"

#include "dialogs/ExempelBild.h"
#include "dialogs/Falttext.h"
#include "dialogs/Kontroller.h"
#include "dialogs/Kontrolltabell.h"
#include "model/Handelse.h"
#include "text/DynStrings.h"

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
// The position in this table is the index of the typRButton row in Kontrolltabell, so the two must
// change together. It is the inverse of PilIndex for the five styles here: typ 2 with rad 1 gives
// index 4, and entry 4 holds { 2, 1 }.
constexpr Pil kPilar[] = { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 1, 1 }, { 2, 1 } };

// The radio button of an event's arrow style; -1 when none stands for it. A solid
// arrow on a new row, which the dialog never makes, shows as Solid.
int PilIndex(qint64 typ, qint64 rad)
{
    if (typ < 0 || typ > 2)
        return -1;
    // The new-row styles follow the three plain ones, and typ 0 has none, so adding 2 finds them:
    // typ 1 becomes 3 and typ 2 becomes 4. Typ 0 gives 0 whatever rad is.
    return rad != 0 && typ != 0 ? int(typ) + 2 : int(typ);
}

using S = KontrollSort;

QList<KontrollRad> Kontrolltabell()
{
    // The rows are in neither screen order nor index order. From top to bottom the arrow buttons
    // have the indexes 0, 1, 3, 2 and 4, so code must find them by index and not by their place in
    // this list.
    return {
        { "OKButton", S::Knapp, { 612, 439, 80, 22 }, strOK(), 19 },
        { "PushButton2", S::Knapp, { 520, 439, 80, 22 }, strCancel(), 20 },
        { "kolumnNamnPopup", S::Meny, { 130, 48, 220, 22 }, {}, 1 },
        { "Label8", S::Etikett, { 20, 191, 98, 20 }, strDiaArrow(), 21 },
        { "typRButton", S::Radioknapp, { 130, 191, 220, 20 }, strHeldragen(), 3, 0 },
        { "typRButton", S::Radioknapp, { 130, 287, 220, 20 }, strIngen(), 6, 2 },
        { "typRButton", S::Radioknapp, { 130, 223, 220, 20 }, strStreckad(), 4, 1 },
        { "beskrivningField", S::Textyta, { 130, 351, 220, 96 }, {}, 8 },
        { "Label1", S::Etikett, { 20, 16, 98, 20 }, strDiaTitle(), 22 },
        { "Label2", S::Etikett, { 20, 351, 98, 19 }, strDiaComments(), 23 },
        { "Label9", S::Etikett, { 20, 49, 98, 20 }, strDiaColumns(), 24 },
        { "kolumnDataField", S::Textyta, { 130, 82, 220, 96 }, {}, 2 },
        { "namnField", S::Textfalt, { 130, 14, 220, 22 }, {}, 0 },
        { "yField", S::Textfalt, { 620, -65, 60, 22 }, {}, 10, -1, false },
        { "Label10", S::Etikett, { 596, -64, 20, 20 }, QStringLiteral("Y:"), 25, -1, false },
        { "hField", S::Textfalt, { 814, 83, 60, 22 }, {}, 12, -1, false },
        { "Label11", S::Etikett, { 704, 84, 98, 20 }, strDiaHeight(), 26, -1, false },
        { "xField", S::Textfalt, { 620, -92, 60, 22 }, {}, 9, -1, false },
        { "Label12", S::Etikett, { 596, -91, 20, 20 }, QStringLiteral("X:"), 27, -1, false },
        { "wField", S::Textfalt, { 814, 49, 60, 22 }, {}, 11, -1, false },
        { "Label13", S::Etikett, { 704, 50, 98, 20 }, strDiaWidth(), 28, -1, false },
        { "linesizeField", S::Textfalt, { 472, 82, 60, 22 }, {}, 13 },
        { "Label14", S::Etikett, { 362, 83, 98, 20 }, strDiaFrameSize(), 30 },
        { "Label15", S::Etikett, { 362, 191, 98, 20 }, strDiaFont(), 31 },
        { "textsizeField", S::Textfalt, { 472, 223, 60, 22 }, {}, 17 },
        { "fontMenu", S::Meny, { 472, 190, 220, 22 }, {}, 16 },
        { "Label16", S::Etikett, { 362, 158, 98, 20 }, strDiaFillColor(), 32 },
        { "Label17", S::Etikett, { 362, 224, 98, 20 }, strDiaSize(), 33 },
        { "Label18", S::Etikett, { 362, 262, 98, 20 }, strDiaColor(), 34 },
        { "Label19", S::Etikett, { 362, 121, 98, 20 }, strDiaColor(), 35 },
        { "fargValjare", S::Fargruta, { 472, 257, 60, 25 }, {}, 18, 2 },
        { "fargValjare", S::Fargruta, { 472, 153, 60, 25 }, {}, 15, 1 },
        { "fargValjare", S::Fargruta, { 472, 116, 60, 25 }, {}, 14, 0 },
        { "nastaRadCB", S::Kryssruta, { 20, 117, 98, 20 }, strDiaNastaRad(), 36, -1, false },
        { "autoSizeCheck", S::Kryssruta, { 472, 16, 208, 20 }, strDiaFixedWidth(), 37 },
        { "autoPosCheck", S::Kryssruta, { 741, 16, 208, 20 }, strDiaAutoPosition(), 38, -1, false },
        { "typRButton", S::Radioknapp, { 130, 255, 220, 20 }, strStreckadNyRad(), 5, 3 },
        { "typRButton", S::Radioknapp, { 130, 319, 220, 20 }, strIngenNyRad(), 7, 4 },
        { "autoHeightCheck", S::Kryssruta, { 472, 49, 208, 20 }, strDiaAutoHeight(), 39 },
    };
}

} // namespace

EditHandelseFonster::EditHandelseFonster(QWidget* parent)
    : QDialog(parent)
{
    SattFonster(*this, QStringLiteral("EditHandelseFonster"), strH(), { 712, 481 });
    SkapaKontroller(*this, Kontrolltabell());
    // The control type is deduced from the member passed in, so the lookup always asks for the
    // type that the member points to. The name must match a row of Kontrolltabell exactly.
    const auto hitta
        = [this]<class T>(T*& control, const char* name) { control = Kontroll<T>(*this, QLatin1String(name)); };
    hitta(OKButton, "OKButton");
    hitta(PushButton2, "PushButton2");
    hitta(kolumnNamnPopup, "kolumnNamnPopup");
    hitta(kolumnDataField, "kolumnDataField");
    hitta(nastaRadCB, "nastaRadCB");
    hitta(xField, "xField");
    hitta(yField, "yField");
    hitta(wField, "wField");
    hitta(hField, "hField");
    hitta(autoSizeCheck, "autoSizeCheck");
    hitta(autoPosCheck, "autoPosCheck");
    hitta(autoHeightCheck, "autoHeightCheck");
    // Appending in index order makes typRButton[i] the button with index i, which SetupEditFields
    // and the connections below rely on.
    for (int i = 0; i < 5; ++i)
        typRButton.append(Kontroll<QRadioButton>(*this, QStringLiteral("typRButton"), i));
    m_ruta = RutKontroller::Hitta(*this, {}, 0);
    exempelBild = Placera(new ExempelBild([this](Grafik& g) { RitaExempelRuta(g, LasProv(m_ruta)); }, this),
        "exempelBild", { 472, 311, 220, 100 });
    nastaRadCB->setChecked(false);

    for (int i = 0; i < 5; ++i)
        connect(typRButton[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of style makes two buttons toggle; only the one switched on may set
            // tempTyp.
            if (on)
                typRButton_Action(i);
        });
    KopplaProv(m_ruta, exempelBild);
    connect(kolumnNamnPopup, &QComboBox::currentIndexChanged, this, &EditHandelseFonster::kolumnNamnPopup_Change);
    connect(kolumnDataField, &QPlainTextEdit::textChanged, this, &EditHandelseFonster::kolumnDataField_TextChange);
    KopplaOkAvbryt(*this, OKButton, PushButton2, [this] { OKButton_Action(); },
        { m_ruta.namn, kolumnDataField, m_ruta.beskrivning });
}

bool EditHandelseFonster::DoDialog(const std::shared_ptr<Handelse>& h)
{
    changeOK = false;
    if (!h)
        return false;
    dennaHandelse = h;
    SetupEditFields();
    return KorDialog(*this, changeOK, [this] { OKButton_Action(); });
}

void EditHandelseFonster::SetupEditFields()
{
    Handelse& e = *dennaHandelse;
    setWindowTitle(strEdit() + QLatin1Char(' ') + strDiaH() + QLatin1Char(' ') + e.GetTranslatedIDNR());
    LaddaRuta(m_ruta, RutFalt::Av(e));
    // Checking the button runs typRButton_Action through its signal, and that is how tempTyp gets
    // its value at the start of a run.
    if (const int pil = PilIndex(e.typ, e.rad); pil >= 0)
        typRButton[pil]->setChecked(true);
    // Comes after the button, whose handler sets this box from the index alone. For typ 0 with rad
    // 1 the handler clears the box, and this line checks it again to show the stored rad.
    nastaRadCB->setChecked(e.rad != 0);

    // Must come before the popup is filled: the names are taken from m_kolumner, and so is the
    // value that kolumnNamnPopup_Change shows.
    m_kolumner = e.Kolumner;
    {
        // Clearing and refilling the popup moves its current index, and each move would run
        // kolumnNamnPopup_Change on a half-filled list. The signals are held back for this block
        // only, and the handler is then called once by hand.
        const QSignalBlocker tyst(kolumnNamnPopup);
        kolumnNamnPopup->clear();
        kolumnNamnPopup->addItems(m_kolumner.keys());
    }
    // The first column's value is shown, and kept as shown (with LF line breaks).
    kolumnNamnPopup_Change(kolumnNamnPopup->currentIndex());

    LaddaLage(*this, e);
    MarkeraHela(*m_ruta.namn);
}

void EditHandelseFonster::kolumnNamnPopup_Change(int row)
{
    // Without a column there is nothing to write the value into.
    kolumnDataField->setEnabled(row >= 0);
    const QString key = row >= 0 ? kolumnNamnPopup->itemText(row) : QString();
    // Showing the value sets off kolumnDataField_TextChange. The popup already stands on the new
    // column by then, so the text is compared with that column's own value and cannot land in the
    // one just left.
    VisaText(*kolumnDataField, row >= 0 ? m_kolumner.value(key).toText() : QString());
}

void EditHandelseFonster::kolumnDataField_TextChange()
{
    const int row = kolumnNamnPopup->currentIndex();
    // Text can change before a run has set an event, and an event without columns leaves the popup
    // at -1; in both cases no column can take the value.
    if (!dennaHandelse || row < 0)
        return;
    const QString nyckel = kolumnNamnPopup->itemText(row);
    const QString varde = LasText(*kolumnDataField);
    // Showing a column is thus no edit in itself: a value that already reads as the same text is
    // not written again.
    if (m_kolumner.value(nyckel).toText() != varde)
        m_kolumner.setValue(nyckel, varde);
}

void EditHandelseFonster::typRButton_Action(int index)
{
    // This is an index into kPilar, not the event's typ: index 3 stands for typ 1 on a new row.
    // The indexes above 2 are the new-row styles, so they check the box.
    tempTyp = index;
    nastaRadCB->setChecked(index > 2);
}

void EditHandelseFonster::OKButton_Action()
{
    changeOK = true;
    Handelse& e = *dennaHandelse;
    SparaRuta(m_ruta, RutFalt::Av(e));
    // Column edits reach the event here, for all the columns visited during the run and not just
    // the one on show.
    e.Kolumner = m_kolumner;
    // An arrow style that no button stands for stays as it was.
    if (tempTyp >= 0 && tempTyp < qint64(std::size(kPilar))) {
        // Both numbers come from the same entry, so typ and rad always form one of the five styles
        // in the table. The new row is taken from there and not from nastaRadCB.
        e.typ = kPilar[tempTyp].typ;
        e.rad = kPilar[tempTyp].rad;
    }
    SparaLage(*this, e);
    accept();
}
