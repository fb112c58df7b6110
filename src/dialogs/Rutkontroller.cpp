#include "dialogs/Rutkontroller.h"

#include "dialogs/FargValjarRuta.h"
#include "dialogs/Falttext.h"
#include "dialogs/FontLista.h"
#include "dialogs/Kontrolltabell.h"
#include "model/QORSObjekt.h"
#include "platform/Numbers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

RutKontroller RutKontroller::Hitta(const QWidget& dialog, const QString& suffix, int forstaFarg)
{
    const QString farg = QStringLiteral("fargValjare");
    return {Kontroll<QLineEdit>(dialog, QStringLiteral("namnField") + suffix),
            Kontroll<QPlainTextEdit>(dialog, QStringLiteral("beskrivningField") + suffix),
            Kontroll<QLineEdit>(dialog, QStringLiteral("linesizeField") + suffix),
            Kontroll<QLineEdit>(dialog, QStringLiteral("textsizeField") + suffix),
            Kontroll<QComboBox>(dialog, QStringLiteral("fontMenu") + suffix),
            Kontroll<FargValjarRuta>(dialog, farg, forstaFarg),
            Kontroll<FargValjarRuta>(dialog, farg, forstaFarg + 1),
            Kontroll<FargValjarRuta>(dialog, farg, forstaFarg + 2)};
}

RutFalt RutFalt::Av(QORSObjekt& e)
{
    return {e.namn, e.beskrivning, e.lineSize, e.fontSize, e.rutFont, e.frameColor, e.backColor, e.textColor};
}

void LaddaRuta(const RutKontroller& k, const RutFalt& f)
{
    k.namn->setText(f.namn);
    VisaText(*k.beskrivning, f.beskrivning);
    k.ram->SetFarg(f.frameColor);
    k.fyllnad->SetFarg(f.backColor);
    k.text->SetFarg(f.textColor);
    k.linesize->setText(QString::number(f.lineSize));
    k.textsize->setText(QString::number(f.fontSize));
    FyllFontLista(*k.font, f.rutFont);
}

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
    f.rutFont = ValdFont(*k.font, f.rutFont);
}

ExempelRuta LasProv(const RutKontroller& k)
{
    return {k.namn->text(),         k.font->currentText(), TextToDouble(k.textsize->text()),
            TextToDouble(k.linesize->text()), k.ram->GetFarg(),     k.fyllnad->GetFarg(),
            k.text->GetFarg()};
}

void KopplaProv(const RutKontroller& k, QWidget* canvas)
{
    const auto rita = [canvas] { canvas->update(); };
    QObject::connect(k.namn, &QLineEdit::textChanged, canvas, rita);
    QObject::connect(k.linesize, &QLineEdit::textChanged, canvas, rita);
    QObject::connect(k.textsize, &QLineEdit::textChanged, canvas, rita);
    QObject::connect(k.font, &QComboBox::currentIndexChanged, canvas, rita);
}
