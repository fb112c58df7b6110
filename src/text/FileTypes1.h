#pragma once
// The program's file types. The open and save dialogs take one of them as their
// filter (FileType::filter()). Qt has no registry of file types, so the Mac codes
// and type identifiers are kept as data of the type.
#include <QList>
#include <QString>
#include <QStringList>

struct FileType {
    QString name; // "text/qors"
    QString extensions; // ".qorh"; several joined by ";"; empty for any file
    QString macType; // four characters, "????" for any, or empty
    QString macCreator;
    QString mimeType; // empty for every type
    bool imported = true;
    QString conformsTo; // a type identifier, or empty
    QString typeIdentifier; // empty where the type has none

    // The extensions as "*.qorh" patterns; {"*"} for a type without extensions.
    QStringList patterns() const;
    // A dialog filter: the name, then the patterns in parentheses.
    QString filter() const;
};

namespace FileTypes1
{
// Each returns the same object at every call. The types are built on first use,
// so a caller that runs before start-up (a test, a tool) still gets its type.
const FileType& TextPlain();
const FileType& SpecialAny();
const FileType& TextQORS();
const FileType& Jpeg();
const FileType& ImageXBmp();
const FileType& TextRTF();
const FileType& ImageXPng();
const FileType& ImageXPict();
const FileType& ImageWmf();

// Builds and registers the nine types; called once by the start-up. Later calls do nothing.
void _Initialize();
// All nine types in registration order.
const QList<const FileType*>& pAllFileTypes();
} // namespace FileTypes1
