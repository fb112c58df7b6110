/*
 * Carries an element's look to the dialog's controls and back. Visa fills the controls, Spara
 * writes them into the element, and Exempel reads them for the preview without changing the
 * element. The six pointers are used untested, so they must be set first.
 */
#include "dialogs/Utseende.h"

#include "dialogs/FargValjarRuta.h"
#include "dialogs/FontLista.h"
#include "model/QORSObjekt.h"
#include "platform/Numbers.h"

#include <QComboBox>
#include <QLineEdit>

void Utseende::Visa(const QORSObjekt& element) const
{
    frame->SetFarg(element.frameColor);
    fill->SetFarg(element.backColor);
    text->SetFarg(element.textColor);
    linesizeField->setText(QString::number(element.lineSize));
    textsizeField->setText(QString::number(element.fontSize));
    FyllFontLista(*fontMenu, element.rutFont);
}

void Utseende::Spara(QORSObjekt& element) const
{
    element.frameColor = frame->GetFarg();
    element.backColor = fill->GetFarg();
    const Colour farg = text->GetFarg();
    element.textColor = Colour::fromRgb(farg.red(), farg.green(), farg.blue(), 1);
    element.lineSize = TextToInteger(linesizeField->text());
    element.fontSize = TextToInteger(textsizeField->text());
    element.rutFont = ValdFont(*fontMenu, element.rutFont);
}

ExempelRuta Utseende::Exempel(const QString& titel, const QString& font) const
{
    // The values go in by position: text size comes before line size, and swapping the two doubles
    // would still compile.
    return { titel, ValdFont(*fontMenu, font), TextToDouble(textsizeField->text()), TextToDouble(linesizeField->text()),
        frame->GetFarg(), fill->GetFarg(), text->GetFarg() };
}
