#include "exchange/widgets/Utbyte.h"

#include "docwindow/HandelseFonster.h"

void ExporteraTabell(HandelseFonster&, const QString&) {}
