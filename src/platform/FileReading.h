#pragma once
// Reading a file the user names (a document, a table to import, a left-over
// autosave file). Only regular files are read: a named pipe would hold the
// program in open() until some writer came, a device may never end and a folder
// has no content, so each is refused at once, before it is opened for reading.
#include <QByteArray>
#include <QString>

struct FileContent {
    QByteArray data;
    bool read = false; // the whole file is in data
    bool notRegular = false; // refused: a folder, pipe, socket or device
    QString systemError; // otherwise the system's reason ("No such file or directory")
};

FileContent ReadRegularFile(const QString& path);
