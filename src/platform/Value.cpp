/*
 * Converts a Value on each read from whichever kind it holds to the kind the caller wants, without
 * changing what is stored. Every method switches on kind(), which is the variant's index, so the
 * type named in std::get must be the one at that position, or it throws. Text goes through the
 * number and colour parsers, and unreadable text ends as 0 or False instead of an error.
 */
#include "platform/Value.h"

#include "platform/Numbers.h"

#include <cmath>

QString BoolToText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool TextToBool(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    // "0.5" is True and "0" is False; "abc" reads as 0 and so is False too.
    return TextToDouble(trimmed) != 0.0;
}

QString Value::toText() const
{
    switch (kind()) {
    case Kind::Text:
        return std::get<QString>(m_data);
    case Kind::Integer:
        return QString::number(std::get<qint64>(m_data));
    case Kind::Double:
        return DoubleToText(std::get<double>(m_data));
    case Kind::Boolean:
        return BoolToText(std::get<bool>(m_data));
    case Kind::Colour:
        return std::get<Colour>(m_data).toText();
    }
    return {};
}

qint64 Value::toInteger() const
{
    switch (kind()) {
    case Kind::Text: {
        const QString& text = std::get<QString>(m_data);
        // The colour form is tried before the number, so a colour's own text gives the same
        // integer as the colour itself.
        if (const auto colour = Colour::fromText(text))
            return colour->value();
        return TextToInteger(text);
    }
    case Kind::Integer:
        return std::get<qint64>(m_data);
    case Kind::Double:
        // Cut toward zero, then held within the range of qint64: -2.7 gives -2, and 1e30 gives the
        // largest qint64.
        return SaturateToInt64(std::trunc(std::get<double>(m_data)));
    case Kind::Boolean:
        return std::get<bool>(m_data) ? 1 : 0;
    case Kind::Colour:
        return std::get<Colour>(m_data).value();
    }
    return 0;
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Text:
        return TextToDouble(std::get<QString>(m_data));
    case Kind::Integer:
        return double(std::get<qint64>(m_data));
    case Kind::Double: {
        const double d = std::get<double>(m_data);
        // Infinity and NaN become 0, so callers can calculate with the result unchecked.
        return std::isfinite(d) ? d : 0.0;
    }
    case Kind::Boolean:
        return std::get<bool>(m_data) ? 1.0 : 0.0;
    case Kind::Colour:
        return double(std::get<Colour>(m_data).value());
    }
    return 0.0;
}

bool Value::toBoolean() const
{
    switch (kind()) {
    case Kind::Text:
        return TextToBool(std::get<QString>(m_data));
    case Kind::Integer:
        return std::get<qint64>(m_data) != 0;
    case Kind::Double:
        return std::get<double>(m_data) != 0.0;
    case Kind::Boolean:
        return std::get<bool>(m_data);
    case Kind::Colour:
        return std::get<Colour>(m_data).value() != 0;
    }
    return false;
}

Colour Value::toColour() const
{
    switch (kind()) {
    case Kind::Text: {
        const QString& text = std::get<QString>(m_data);
        if (const auto colour = Colour::fromText(text))
            return *colour;
        // The cast keeps the low 32 bits: "-1" becomes 0xFFFFFFFF, and "4294967296" becomes 0.
        return Colour(std::uint32_t(TextToInteger(text)));
    }
    case Kind::Colour:
        return std::get<Colour>(m_data);
    default:
        // Integer, Double and Boolean take their integer value first, so 255.9 becomes the colour
        // value 255.
        return Colour(std::uint32_t(toInteger()));
    }
}
