#pragma once
// The look controls that every element edit dialog has: frame size, text size,
// font and the frame, fill and text colour swatches. Loading fills them from an
// element; storing writes them back as OK does: sizes read as numbers truncated
// toward zero (saturated), frame and fill colours as the swatches hold them, the
// text colour with transparency 1, and the font only when one is chosen.
#include "dialogs/ExempelBild.h"

class FargValjarRuta;
class QComboBox;
class QLineEdit;
class QORSObjekt;

struct Utseende {
    QLineEdit* linesizeField;
    QLineEdit* textsizeField;
    QComboBox* fontMenu;
    FargValjarRuta* frame;
    FargValjarRuta* fill;
    FargValjarRuta* text;

    void Visa(const QORSObjekt& element) const;
    void Spara(QORSObjekt& element) const;
    // The sample box of the preview as the controls stand; `font` when no font row is chosen.
    ExempelRuta Exempel(const QString& titel, const QString& font) const;
};
