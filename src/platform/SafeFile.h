#pragma once
// Every file the program writes goes through here: the data is written to a
// temporary file beside the target and renamed over it only when complete, so a
// crash or a full disk never leaves a half-written file over a good one.
#include <QByteArray>
#include <QString>

// Returns false (and a readable reason in *error) when the file could not be written.
bool WriteFileSafely(const QString& path, const QByteArray& data, QString* error = nullptr);
