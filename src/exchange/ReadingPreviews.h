#pragma once
// What the user sees of a table whose reading is asked for: each reading's rows
// where the readings offered differ, as a spreadsheet's text import shows them,
// the characters they read otherwise marked.
#include "platform/UserInteraction.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The readings offered (the likeliest first, preselected where `preselected`),
// then every other code page in which the table's sample reads, each with up to
// kPreviewRows lines of the table: those where the offered readings differ, the
// first of them first, else its first lines. Only those lines are decoded.
inline constexpr qsizetype kPreviewRows = 8;
QList<ReadingChoice> ReadingsToChooseAmong(const QByteArray& data, const QStringList& offered, bool preselected);
