#pragma once
// A name the user chose may be taken by another file before the program's file
// is complete there. What stood at the name when the user chose it was agreed to;
// a file that takes a free name meanwhile is replaced only after the replace
// question. One rule for every command that writes a file the user named.
#include "platform/SafeFile.h"

#include <QByteArray>
#include <QString>
#include <functional>

// How a write ended.
enum class WriteOutcome {
    Written,
    // Nothing written: another file took the free name meanwhile (and, from
    // WriteAskingIfTaken, the user chose to keep it). Nothing to report.
    NameTaken,
    // Nothing written, for a reason the writer gives.
    Failed,
};

// How a write that failed as `failure` (or succeeded) ended.
WriteOutcome OutcomeOf(const WriteFailure& failure);

// WriteFileSafely as an outcome; why it failed in *failure, the file written in *written.
WriteOutcome WriteFileOutcome(const QString& path, const QByteArray& data, Flush flush, const Replacing& replacing,
    WriteFailure* failure, FileIdentity* written = nullptr);

// Writes through `write` with `replacing`. When another file took the name
// meanwhile, asks the replace question about path: OK writes again, over the
// file asked about (asking again about any other that takes its place);
// Cancel keeps it and gives NameTaken.
WriteOutcome WriteAskingIfTaken(
    const QString& path, const Replacing& replacing, const std::function<WriteOutcome(const Replacing&)>& write);
