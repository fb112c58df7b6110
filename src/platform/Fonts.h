#pragma once
// Documents name "Calibri"; on this platform its metric twin Carlito draws it.
// fontconfig normally maps the name; the substitution is the fallback.
#include <QString>

void InstallFontSubstitutes();
// The family that actually draws when "Calibri" is asked for.
QString ResolvedFamily(const QString& family);
