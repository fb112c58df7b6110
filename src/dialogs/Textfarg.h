#pragma once
// The text colour as the edit dialogs store it: the swatch's red, green and blue
// with the transparency byte 1, the form of the elements' default text colour
// &h01000000, whatever transparency the swatch held.
#include "platform/Colour.h"

inline Colour SparadTextfarg(Colour swatch)
{
    return Colour::fromRgb(swatch.red(), swatch.green(), swatch.blue(), 1);
}
