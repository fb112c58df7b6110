#pragma once
// The document window's controls, found by their object names: the window keeps
// them private, and a test reaches them as Qt finds any named child.
#include "Control.h"
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "docwindow/HandelseToolbar.h"
#include "docwindow/Innehall.h"
#include "docwindow/Placard.h"
#include "table/chpListbox.h"

#include <QScrollBar>

inline chpListbox* huvudtabellen(const HandelseFonster& fonster)
{
    return control<chpListbox>(fonster, "huvudtabellen");
}

inline BildYta* huvudbilden(const HandelseFonster& fonster)
{
    return control<BildYta>(fonster, "huvudbilden");
}

inline QScrollBar* hScroll(const HandelseFonster& fonster)
{
    return control<QScrollBar>(fonster, "hScroll");
}

inline QScrollBar* vScroll(const HandelseFonster& fonster)
{
    return control<QScrollBar>(fonster, "vScroll");
}

inline Placard* eastwestAdjuster(const HandelseFonster& fonster)
{
    return control<Placard>(fonster, "eastwestAdjuster");
}

inline Placard* northsouthAdjuster(const HandelseFonster& fonster)
{
    return control<Placard>(fonster, "northsouthAdjuster");
}

inline HandelseToolbar* HandelseToolbar1(const HandelseFonster& fonster)
{
    return control<HandelseToolbar>(fonster, "HandelseToolbar1");
}

// The content area the other controls lie on.
inline Innehall* innehall(const HandelseFonster& fonster)
{
    return control<Innehall>(fonster, "innehall");
}
