#pragma once
// How a write of a file through WriteFileSafely ended, as the commands that
// write files tell it apart: written, not written because another file took a
// free name meanwhile, or failed. Asking whether that other file may be
// replaced is the command's business (app/NameTaken.h).
#include "files/SafeFile.h"

#include <QByteArray>
#include <QString>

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

// WriteFileSafely as an outcome; why it failed in *failure, the file written in *written (and held).
WriteOutcome WriteFileOutcome(const QString& path, const QByteArray& data, Flush flush, const Replacing& replacing,
    WriteFailure* failure, FileIdentity* written = nullptr, std::shared_ptr<const Descriptor>* held = nullptr,
    const RefuseDestination& refuse = {});
