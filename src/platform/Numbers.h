#pragma once
// Number helpers shared by every subsystem. All layout, drawing, mouse and key
// code rounds through Round and Trunc, and every text that becomes a number goes
// through TextToDouble, so a damaged document can never produce NaN, infinity or
// an out-of-range integer conversion.
#include <QString>
#include <QStringView>
#include <cstdint>

// The leading C-locale decimal number of the text ("12abc" -> 12, " -3.7" -> -3.7),
// else 0. Never NaN or infinity: overflowing numbers are clamped to +-max double.
double TextToDouble(QStringView text);

// TextToDouble truncated toward zero and saturated to 64 bits ("-3.7" -> -3).
qint64 TextToInteger(QStringView text);

// Saturating conversions; NaN gives 0.
int SaturateToInt(double value);
qint64 SaturateToInt64(double value);
int SaturateToInt(qint64 value);

// Half away from zero (Round(-2.5) == -3), saturated to int.
int Round(double value);
// Toward zero (Trunc(-3.7) == -3), saturated to int.
int Trunc(double value);

// The shortest text that reads back to the same double ("1.25", "0.5120000000000001").
QString DoubleToText(double value);
