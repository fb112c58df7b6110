#include "exchange/widgets/Utbyte.h"

#include "docwindow/HandelseFonster.h"

void mFilePrint(HandelseFonster&) {}

void ExporteraTabell(HandelseFonster&, const QString&) {}
