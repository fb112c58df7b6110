#pragma once
// The font menu of the edit dialogs. It offers every installed family. An
// element may name a font that is not installed here (every default look names
// "Calibri", which this platform draws with its metric twin): that name gets a
// row of its own, first, selected, so OK keeps it. A font name is never stored
// empty.
#include <QString>

class QComboBox;

// Fills the menu and selects the row of `font` (letter case ignored); with an
// empty font no row is selected.
void FyllFontLista(QComboBox& menu, const QString& font);

// The selected row's font; `previous` when no row is selected or the row is empty.
QString ValdFont(const QComboBox& menu, const QString& previous);
