#pragma once
// The one text engine: every box text is measured and drawn here, by the same
// code path, so a box is as large on screen, on a picture and on a printer page
// as its measured text needs.
//
// - Text is laid out on a fixed 96-dpi reference device with hinting off and
//   design metrics, sizes in points; drawing replays the laid-out glyph runs in
//   the painter's own coordinates, so the result does not depend on the device.
// - "\n" breaks a line; one trailing line break adds no empty line; an empty text
//   is one (empty) line high.
// - Lines wrap at word boundaries, or inside a word longer than the wrap width;
//   a wrap width of 0 or less wraps at 1. Only DrawElided shortens a text.
// - Widths are rounded up to whole units; a height is the number of lines times
//   the font's line spacing.
// - A size of 0 or less, or not a number, measures and draws at 1 point; huge
//   sizes are capped.
// - A text of 100,000 characters or more is laid out without shaping (no
//   kerning or ligatures) where its script allows, for measuring and drawing
//   alike: shaping is most of what laying out a pasted megabyte line costs.
// - Printed (drawn by Qt's PDF writer, which printing uses) a text is drawn
//   without ligatures, in the lines and within the widths it was measured in, so
//   that a search in the page finds every letter as written.
// - Fonts, results and the glyphs laid out for drawing are kept in the one
//   text cache (TextLager), keyed on the whole text by its hash: a text given
//   with its hash (HashadText) is not read again to be found. A drawn text keeps
//   its font engine, so Qt's glyph cache serves every repaint; measuring never
//   makes a picture of its own. A text with a run of over 1,000
//   characters without a blank is broken into lines once per font, size and
//   width, and drawing lays out only the lines the painter shows.
#include "platform/HashadText.h"

#include <QString>

class QPainter;
class QColor;
class QRectF;

struct TextStil {
    QString font;
    float size = 10.0f; // points
    bool bold = false;
};

namespace TextMotor
{

// The width of the widest line of the text, unwrapped, rounded up.
double Width(const TextStil& stil, const HashadText& text);
// The height of the text wrapped at wrapWidth.
double Height(const TextStil& stil, const HashadText& text, double wrapWidth);
// How far the font reaches above the first baseline: the text's lines lie from
// the first baseline minus this down to that point plus Height.
double Ascent(const TextStil& stil);
// Draws the text wrapped at wrapWidth with the left end of its first baseline at
// (x, y), and returns its Height: a box drawing places what follows by it, and
// asking for it apart would look a text of millions of characters up again.
// Only lines within `area` (the painted part, in the painter's coordinates) are drawn.
double Draw(QPainter& painter, const QRectF& area, const QColor& colour, const TextStil& stil, const HashadText& text,
    double x, double y, double wrapWidth);

// The text as one line (line breaks drawn as blanks) with the left end of its
// baseline at (x, y); a line wider than `width` is cut between characters and
// ends with an ellipsis, so that it fits (only the ellipsis is left when not
// even one character fits).
void DrawElided(QPainter& painter, const QRectF& area, const QColor& colour, const TextStil& stil, const QString& text,
    double x, double y, double width);
// The line DrawElided draws.
QString Elided(const TextStil& stil, const QString& text, double width);

// The point size that is actually used for a requested size.
float EffectiveSize(float size);

} // namespace TextMotor
