/*
 * Translates a packed colour to and from Qt's QColor and its &h text form. Both QColor directions
 * subtract from 255, so transparency 55 becomes alpha 200 and back.
 */
#include "platform/Colour.h"

QColor Colour::toQColor() const
{
    return QColor(red(), green(), blue(), 255 - transparency());
}

Colour Colour::fromQColor(const QColor& colour)
{
    // A QColor may hold HSV or CMYK; toRgb settles it as RGB before the channels are read.
    const QColor rgb = colour.toRgb();
    return fromRgb(rgb.red(), rgb.green(), rgb.blue(), 255 - rgb.alpha());
}

QString Colour::toText() const
{
    // Padding restores leading zeros: 255 is written as &h000000FF.
    return QStringLiteral("&h") + QString::number(m_value, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

std::optional<Colour> Colour::fromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1String("&h"), Qt::CaseInsensitive))
        return std::nullopt;
    const QString digits = trimmed.mid(2);
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    // Checked digit by digit because toUInt alone would also take a sign or a 0x prefix.
    for (const QChar c : digits)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return Colour(value);
}
