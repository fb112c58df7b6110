#pragma once
// A colour as the documents store it: a 32-bit &hAARRGGBB value whose top byte is
// transparency (0 opaque, 255 fully transparent), the reverse of Qt's alpha.
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

class Colour
{
public:
    constexpr Colour() = default;
    constexpr explicit Colour(std::uint32_t value)
        : m_value(value)
    {
    }
    static constexpr Colour fromRgb(int red, int green, int blue, int transparency = 0)
    {
        return Colour((std::uint32_t(transparency & 0xFF) << 24) | (std::uint32_t(red & 0xFF) << 16)
            | (std::uint32_t(green & 0xFF) << 8) | std::uint32_t(blue & 0xFF));
    }

    constexpr std::uint32_t value() const { return m_value; }
    constexpr int red() const { return int((m_value >> 16) & 0xFF); }
    constexpr int green() const { return int((m_value >> 8) & 0xFF); }
    constexpr int blue() const { return int(m_value & 0xFF); }
    constexpr int transparency() const { return int((m_value >> 24) & 0xFF); }

    // Qt's alpha is 255 - transparency: &h01000000 draws as near-opaque black.
    QColor toQColor() const;
    static Colour fromQColor(const QColor& colour);

    // "&h" followed by 8 hexadecimal digits.
    QString toText() const;
    // Accepts "&h" (any case) followed by 1 to 8 hexadecimal digits; nothing else.
    static std::optional<Colour> fromText(const QString& text);

    friend constexpr bool operator==(Colour a, Colour b) { return a.m_value == b.m_value; }

private:
    std::uint32_t m_value = 0;
};
