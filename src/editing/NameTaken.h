#pragma once
// A name the user chose may be taken by another file before the program's file
// is complete there. What stood at the name when the user chose it was agreed to;
// a file that takes a free name meanwhile is replaced only after the replace
// question. One rule for every command that writes a file the user named.
#include "files/WriteOutcome.h"

#include <QString>
#include <functional>

// Writes through `write` with `replacing`. When another file took the name
// meanwhile, asks the replace question about path: OK writes again, over the
// file asked about (asking again about any other that takes its place);
// Cancel keeps it and gives NameTaken.
WriteOutcome WriteAskingIfTaken(
    const QString& path, const Replacing& replacing, const std::function<WriteOutcome(const Replacing&)>& write);
