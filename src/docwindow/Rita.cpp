// The picture's paint handler: the document as seen from the scroll position at
// the zoom factor, with the preview of a drag in progress.
#include "docwindow/BildYta.h"
#include "docwindow/HandelseFonster.h"
#include "fileformat/DokFromXML.h"
#include "interaction/Traff.h"
#include "render/Bildmalning.h"
#include "surface/Grafik.h"

#include <QPainter>
#include <QScrollBar>

void HandelseFonster::huvudbilden_Paint(QPainter& painter)
{
    // Before the window has opened, and while a reader's message box runs a nested
    // event loop over a half-built analysis, the picture shows only its background.
    if (dok.DokumentParametrar.isEmpty() || LasningPagar(dok)) {
        painter.fillRect(huvudbilden->rect(), Qt::white);
        return;
    }
    Grafik g(&painter, huvudbilden->width(), huvudbilden->height());
    RitaBilden(dok, g, hScroll->value(), vScroll->value(),
               [this](qint64 x, qint64 y) { return InObjekt(dok, x, y); });
}
