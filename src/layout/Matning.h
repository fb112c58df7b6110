#pragma once
// Measuring box texts for layout, on the one measuring surface of the text
// engine at scale 1.0 (sizes in document units do not depend on the zoom).
#include "platform/HashadText.h"

class Grafik;
class QORSObjekt;

// The box text with every "Chr(29)" separator turned into a line break: the one
// rule by which box texts are measured and drawn. One with separators is kept in
// the text cache under the box text, so that a text of millions of characters
// measured and drawn at every paint is neither rebuilt nor hashed again.
HashadText MatText(const HashadText& rutText);
// The measuring surface prepared with the element's look at scale 1.0, text
// colour &h01000000 and the given bold setting.
Grafik MatYta(const QORSObjekt& element, bool bold);
