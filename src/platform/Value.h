#pragma once
// The general value type of document parameters and event column values: a text,
// an Integer, a Double, a Boolean or a Colour. Values read from a document are
// texts, so every reader converts each time it reads; each kind has exactly one
// text form, and converting that text back gives the same value.
#include "platform/Colour.h"

#include <QString>
#include <variant>

class Value
{
public:
    enum class Kind { Text, Integer, Double, Boolean, Colour };

    Value()
        : m_data(QString())
    {
    }
    Value(const QString& text)
        : m_data(text)
    {
    }
    Value(const char* text)
        : m_data(QString::fromUtf8(text))
    {
    }
    Value(qint64 integer)
        : m_data(integer)
    {
    }
    Value(int integer)
        : m_data(qint64(integer))
    {
    }
    Value(double number)
        : m_data(number)
    {
    }
    Value(bool boolean)
        : m_data(boolean)
    {
    }
    Value(Colour colour)
        : m_data(colour)
    {
    }

    Kind kind() const { return Kind(m_data.index()); }

    // Text forms: a text unchanged, an Integer in decimal, a Double as the shortest
    // text that reads back the same, a Boolean "True"/"False", a Colour "&hAARRGGBB".
    QString toText() const;
    // A text converts through its leading decimal number (else 0), truncated and
    // saturated for Integer; a Boolean is 1 or 0; a Colour is its 32-bit value.
    qint64 toInteger() const;
    double toDouble() const;
    // A text is True only when it reads "True" ignoring case (or is a non-zero
    // number); "abc" is False.
    bool toBoolean() const;
    // A text in "&h" form is that colour; any other text is its number's value.
    Colour toColour() const;

    friend bool operator==(const Value& a, const Value& b) { return a.m_data == b.m_data; }

private:
    std::variant<QString, qint64, double, bool, Colour> m_data;
};

QString BoolToText(bool value);
// "True" in any letter case, or a non-zero number, is True; everything else False.
bool TextToBool(const QString& text);
