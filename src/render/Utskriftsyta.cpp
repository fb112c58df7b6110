/*
 * Turns a page layout into one line of text and back, and derives the printable size from it.
 * Reading gathers the fields first and builds a layout only when all the needed ones were
 * understood, so a text gives a complete layout or none. PrintableAreaOf chains the reading and
 * the measuring, and keeps its last answer for all callers.
 */
#include "render/Utskriftsyta.h"

#include "platform/Numbers.h"
#include "platform/Strings.h"

#include <QMarginsF>
#include <QPageSize>
#include <QRect>
#include <QStringList>

namespace
{

// Splits "595.5x842pt" into 595.5 and 842. The unit comes off first; a wrong number of pieces, or
// one outside 0 to 1.0e6, fails the whole value.
std::optional<QList<double>> Numbers(QString text, const QString& separator, int count)
{
    if (!text.endsWith(QLatin1String("pt")))
        return std::nullopt;
    text.chop(2);
    const QStringList parts = text.split(separator);
    if (parts.size() != count)
        return std::nullopt;
    QList<double> numbers;
    for (const QString& part : parts) {
        const double value = TextToDouble(part);
        if (value < 0.0 || value > 1.0e6)
            return std::nullopt;
        numbers.append(value);
    }
    return numbers;
}

} // namespace

// "page=595.5x842pt;orientation=portrait;margins=10,20,10,20pt": the sheet in
// portrait measure, the orientation, and the margins left, top, right, bottom.
QString PageSetupText(const QPageLayout& layout)
{
    const QSizeF sheet = layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    return QStringLiteral("page=%1x%2pt;orientation=%3;margins=%4,%5,%6,%7pt")
        .arg(DoubleToText(sheet.width()), DoubleToText(sheet.height()),
            landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"), DoubleToText(margins.left()),
            DoubleToText(margins.top()), DoubleToText(margins.right()), DoubleToText(margins.bottom()));
}

std::optional<QPageLayout> PageLayoutFromSetupText(const QString& text)
{
    if (EqualsIgnoringCase(text, QStringLiteral("nil")))
        return std::nullopt;
    std::optional<QList<double>> sheet;
    std::optional<QList<double>> margins;
    std::optional<QPageLayout::Orientation> orientation;
    // Fields may come in any order and unknown keys are passed over. A repeated page or margins
    // field replaces the earlier one, even when it cannot be read.
    for (const QString& field : text.split(QLatin1Char(';'))) {
        const QString key = field.section(QLatin1Char('='), 0, 0);
        const QString value = field.section(QLatin1Char('='), 1);
        if (key == QLatin1String("page"))
            sheet = Numbers(value, QStringLiteral("x"), 2);
        else if (key == QLatin1String("margins"))
            margins = Numbers(value, QStringLiteral(","), 4);
        else if (key == QLatin1String("orientation") && value == QLatin1String("portrait"))
            orientation = QPageLayout::Portrait;
        else if (key == QLatin1String("orientation") && value == QLatin1String("landscape"))
            orientation = QPageLayout::Landscape;
    }
    // Numbers lets 0 through because a margin may be 0; a sheet side may not.
    if (!sheet || !margins || !orientation || (*sheet)[0] <= 0.0 || (*sheet)[1] <= 0.0)
        return std::nullopt;
    // ExactMatch keeps the stored size from snapping to a standard size that is merely close.
    const QPageSize size(QSizeF((*sheet)[0], (*sheet)[1]), QPageSize::Point, QString(), QPageSize::ExactMatch);
    QPageLayout layout(size, *orientation, QMarginsF(), QPageLayout::Point);
    // Margins the sheet has no room for are refused by Qt, and the layout keeps its zero margins.
    layout.setMargins(QMarginsF((*margins)[0], (*margins)[1], (*margins)[2], (*margins)[3]));
    return layout;
}

QSize PrintableArea(const QPageLayout& layout)
{
    // A portrait sheet of 600 x 840 points with margins of 30 gives 800 - 80 by 1120 - 80, so 720
    // x 1040 units. Landscape swaps the sheet's sides first.
    return layout.paintRectPixels(kPageUnitsPerInch).size();
}

std::optional<QSize> PrintableAreaOf(const QString& setupText)
{
    // One entry is enough: a document keeps one setup text, and the paints of a
    // window ask again and again for the same one.
    static QString lastText;
    static std::optional<QSize> lastArea;
    static bool known = false;
    if (known && lastText == setupText)
        return lastArea;
    const std::optional<QPageLayout> layout = PageLayoutFromSetupText(setupText);
    std::optional<QSize> area;
    if (layout)
        area = PrintableArea(*layout);
    // A text without a layout is kept too, as nullopt, so it is not parsed again at each paint.
    lastText = setupText;
    lastArea = area;
    known = true;
    return area;
}
