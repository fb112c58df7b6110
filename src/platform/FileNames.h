#pragma once
// Rules about the names of the files the user names.
#include <QString>

// The title a document takes from the file it is read from, saved to or imported
// from: the file's name up to its first "." ("report.final.qorh" and
// "report.2021.txt" both give "report"); the whole name when it has no ".", and
// empty when it begins with one. A "." in a folder's name does not count.
QString TitelAvFil(const QString& path);
