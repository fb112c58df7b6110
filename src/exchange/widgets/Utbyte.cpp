#include "exchange/widgets/Utbyte.h"

#include "docwindow/HandelseFonster.h"

void mFilePrint(HandelseFonster&) {}

void SkapaLopText(HandelseFonster&) {}

void ExporteraTabell(HandelseFonster&, const QString&) {}
