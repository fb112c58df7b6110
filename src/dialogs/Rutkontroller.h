#pragma once
// The controls that edit one box's texts and look (title, description, pen, text
// size, font and the three colour swatches), as the deviation and barrier dialogs
// name them, and how they load from and store into the box's fields.
#include "dialogs/ExempelBild.h"

#include <QString>

class FargValjarRuta;
class QComboBox;
class QLineEdit;
class QORSObjekt;
class QPlainTextEdit;
class QWidget;

struct RutKontroller {
    QLineEdit* namn = nullptr;
    QPlainTextEdit* beskrivning = nullptr;
    QLineEdit* linesize = nullptr;
    QLineEdit* textsize = nullptr;
    QComboBox* font = nullptr;
    FargValjarRuta* ram = nullptr;
    FargValjarRuta* fyllnad = nullptr;
    FargValjarRuta* text = nullptr;

    // namnField, beskrivningField, linesizeField, textsizeField and fontMenu, each
    // with the suffix, and the swatches fargValjare forstaFarg (frame), + 1 (fill)
    // and + 2 (text).
    static RutKontroller Hitta(const QWidget& dialog, const QString& suffix, int forstaFarg);
};

// The fields of one box that the controls edit.
struct RutFalt {
    QString& namn;
    QString& beskrivning;
    qint64& lineSize;
    qint64& fontSize;
    QString& rutFont;
    Colour& frameColor;
    Colour& backColor;
    Colour& textColor;

    // The element's own (first) box.
    static RutFalt Av(QORSObjekt& element);
};

// Texts as stored, numbers as plain decimal text (each one-line field showing
// its start), the swatches' colours and the font list with the box's font selected.
void LaddaRuta(const RutKontroller& k, const RutFalt& f);
// The title without line breaks, the description with "\n" line breaks, the
// numbers truncated toward zero, the text colour with transparency 1, the chosen
// font (kept when no row is chosen).
void SparaRuta(const RutKontroller& k, const RutFalt& f);
// The sample box as the controls stand.
ExempelRuta LasProv(const RutKontroller& k);
// A change of the title, pen, text size or font, and a colour picked in one of
// the swatches, repaint the canvas at once.
void KopplaProv(const RutKontroller& k, QWidget* canvas);

// The window title for editing the element of that kind: "Edit <kind>: <ID>".
QString EditTitel(const QString& sort, const QORSObjekt& e);

// Of the check boxes autoSizeCheck, autoHeightCheck and autoPosCheck and the
// fields xField, yField, wField and hField, those the dialog has show the
// element's Fixed Width, Auto Height, Automatic Position, place and size.
void LaddaLage(const QWidget& dialog, const QORSObjekt& e);
// The check boxes the dialog has and leaves enabled are stored; a disabled one
// only carries its field through the dialog. The place and size are never stored.
void SparaLage(const QWidget& dialog, QORSObjekt& e);
