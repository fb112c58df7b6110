#pragma once
// A file to hand to a writer that passes over failed writes (Qt's PDF writer):
// it writes through the system calls of SystemCalls.h and keeps the system's
// reason for the first write that failed, so that the failure can be told with it.
#include "files/SystemCalls.h"

#include <QIODevice>
#include <QString>

class FileOutputDevice : public QIODevice
{
public:
    // Opens the file at path for writing, from its start; error() says why not.
    explicit FileOutputDevice(const QString& path);
    FileOutputDevice(const FileOutputDevice&) = delete;
    FileOutputDevice& operator=(const FileOutputDevice&) = delete;

    // Closes the file; a write that only the close reports counts as failed.
    void close() override;
    bool isSequential() const override { return true; }
    // The system's errno for the open, the first failed write or the close; 0 when none failed.
    int error() const { return m_error; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    Descriptor m_file;
    qint64 m_written = 0;
    int m_error = 0;
};
