/*
 * Moves one box's texts and look between an element and a dialog's controls. Hitta collects the
 * control pointers and RutFalt::Av binds references to the element's fields; LaddaRuta and
 * SparaRuta copy between the two, so saving writes straight into the element. LasProv reads the
 * controls for the sample without touching the element, and KopplaProv triggers the repaint.
 * LaddaLage and SparaLage instead look their controls up at each call and skip absent ones.
 */
#include "dialogs/Rutkontroller.h"

#include "dialogs/Falttext.h"
#include "dialogs/FargValjarRuta.h"
#include "dialogs/FontLista.h"
#include "dialogs/Kontrolltabell.h"
#include "model/QORSObjekt.h"
#include "platform/Numbers.h"
#include "text/DynStrings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// A name the dialog lacks gives a null pointer, and LaddaRuta, SparaRuta, LasProv and KopplaProv
// do not test for it, so the dialog must have the full set. Suffix "2" with forstaFarg 3 finds
// namnField2 and the swatches 3, 4 and 5.
RutKontroller RutKontroller::Hitta(const QWidget& dialog, const QString& suffix, int forstaFarg)
{
    const QString farg = QStringLiteral("fargValjare");
    return { Kontroll<QLineEdit>(dialog, QStringLiteral("namnField") + suffix),
        Kontroll<QPlainTextEdit>(dialog, QStringLiteral("beskrivningField") + suffix),
        Kontroll<QLineEdit>(dialog, QStringLiteral("linesizeField") + suffix),
        Kontroll<QLineEdit>(dialog, QStringLiteral("textsizeField") + suffix),
        Kontroll<QComboBox>(dialog, QStringLiteral("fontMenu") + suffix),
        Kontroll<FargValjarRuta>(dialog, farg, forstaFarg), Kontroll<FargValjarRuta>(dialog, farg, forstaFarg + 1),
        Kontroll<FargValjarRuta>(dialog, farg, forstaFarg + 2) };
}

// The result holds references, so the element must outlive it.
RutFalt RutFalt::Av(QORSObjekt& e)
{
    return { e.namn, e.beskrivning, e.lineSize, e.fontSize, e.rutFont, e.frameColor, e.backColor, e.textColor };
}

void LaddaRuta(const RutKontroller& k, const RutFalt& f)
{
    VisaRad(*k.namn, f.namn);
    VisaText(*k.beskrivning, f.beskrivning);
    // SetFarg only stores and emits no FargVald, so loading a colour does not by itself set off
    // the repaint wired in KopplaProv.
    k.ram->SetFarg(f.frameColor);
    k.fyllnad->SetFarg(f.backColor);
    k.text->SetFarg(f.textColor);
    VisaRad(*k.linesize, QString::number(f.lineSize));
    VisaRad(*k.textsize, QString::number(f.fontSize));
    FyllFontLista(*k.font, f.rutFont);
}

// f is const, yet its members are references, so the assignments change the element behind them.
void SparaRuta(const RutKontroller& k, const RutFalt& f)
{
    f.namn = TitelText(k.namn->text());
    f.beskrivning = LasText(*k.beskrivning);
    f.lineSize = TextToInteger(k.linesize->text());
    f.fontSize = TextToInteger(k.textsize->text());
    f.frameColor = k.ram->GetFarg();
    f.backColor = k.fyllnad->GetFarg();
    const Colour text = k.text->GetFarg();
    f.textColor = Colour::fromRgb(text.red(), text.green(), text.blue(), 1);
    // The field is both fallback and target: with no row chosen it is given its own value back.
    f.rutFont = ValdFont(*k.font, f.rutFont);
}

ExempelRuta LasProv(const RutKontroller& k)
{
    ExempelRuta prov;
    prov.titel = k.namn->text();
    prov.font = k.font->currentText();
    // Read as a double, so a typed 1.5 keeps its fraction in the sample, while SparaRuta stores 1.
    prov.textSize = TextToDouble(k.textsize->text());
    prov.penSize = TextToDouble(k.linesize->text());
    prov.frame = k.ram->GetFarg();
    prov.fill = k.fyllnad->GetFarg();
    prov.text = k.text->GetFarg();
    return prov;
}

// The canvas is the context of the connections, so Qt drops them when it is destroyed and the
// captured pointer is not used afterwards. The description is not wired, as LasProv does not read
// it.
void KopplaProv(const RutKontroller& k, QWidget* canvas)
{
    const auto rita = [canvas] { canvas->update(); };
    QObject::connect(k.namn, &QLineEdit::textChanged, canvas, rita);
    QObject::connect(k.linesize, &QLineEdit::textChanged, canvas, rita);
    QObject::connect(k.textsize, &QLineEdit::textChanged, canvas, rita);
    QObject::connect(k.font, &QComboBox::currentIndexChanged, canvas, rita);
    for (FargValjarRuta* ruta : { k.ram, k.fyllnad, k.text })
        QObject::connect(ruta, &FargValjarRuta::FargVald, canvas, rita);
}

QString EditTitel(const QString& sort, const QORSObjekt& e)
{
    return DynStrings::strDiaEdit() + sort + QStringLiteral(": ") + e.GetTranslatedIDNR();
}

namespace
{

// Pairs a check box name with the element member it edits, so loading and storing share one table
// and cannot drift apart.
struct Kryss {
    const char* namn;
    bool QORSObjekt::*falt;
};
constexpr Kryss kKryss[] = { { "autoSizeCheck", &QORSObjekt::fastVidd }, { "autoHeightCheck", &QORSObjekt::autoHojd },
    { "autoPosCheck", &QORSObjekt::automatiskPlacering } };

struct Lage {
    const char* namn;
    qint64 QORSObjekt::*falt;
};
constexpr Lage kLage[] = { { "xField", &QORSObjekt::Xpos }, { "yField", &QORSObjekt::Ypos },
    { "wField", &QORSObjekt::w }, { "hField", &QORSObjekt::h } };

} // namespace

void LaddaLage(const QWidget& dialog, const QORSObjekt& e)
{
    for (const Kryss& k : kKryss)
        if (auto* ruta = Kontroll<QCheckBox>(dialog, QLatin1String(k.namn)))
            ruta->setChecked(e.*k.falt);
    for (const Lage& l : kLage)
        if (auto* falt = Kontroll<QLineEdit>(dialog, QLatin1String(l.namn)))
            VisaRad(*falt, QString::number(e.*l.falt));
}

void SparaLage(const QWidget& dialog, QORSObjekt& e)
{
    for (const Kryss& k : kKryss)
        if (const auto* ruta = Kontroll<QCheckBox>(dialog, QLatin1String(k.namn)); ruta && ruta->isEnabled())
            e.*k.falt = ruta->isChecked();
}
