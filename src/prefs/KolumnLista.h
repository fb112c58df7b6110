#pragma once
// The preferences' event column list: two columns ("Active Event Columns",
// "Display"), one row per event column in column order, never sorted; even rows
// are tinted with the document's light table colour, read anew at every paint.
#include <QRect>

class QTableWidget;
class wiHPrefs;

QTableWidget* NyKolumnLista(wiHPrefs& prefs, const QRect& rect);
