#pragma once
// The stored page setup (`utskriftsInstallning`) as text, and the printable area
// it gives. The text is "nil" when no page setup is stored; otherwise it holds a
// page layout written by PageSetupText. Page sizes are in page-surface units of
// 96 per inch, the text engine's reference resolution, so one document unit
// prints at the size it has on screen at zoom 1.
#include <QPageLayout>
#include <QSize>
#include <QString>
#include <optional>

// The page-surface units: 96 per inch.
inline constexpr int kPageUnitsPerInch = 96;

QString PageSetupText(const QPageLayout& layout);
// The layout the text describes; nullopt for "nil" or a text that holds none.
std::optional<QPageLayout> PageLayoutFromSetupText(const QString& text);

// Width and height of the printable area of a page layout, in whole units.
QSize PrintableArea(const QPageLayout& layout);

// Width and height of the printable area of the stored page setup (whole
// units); nullopt when the text holds no page setup. The text is parsed once per
// value: repeated calls with the same text (every paint) reuse the answer.
std::optional<QSize> PrintableAreaOf(const QString& setupText);
