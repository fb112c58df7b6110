/*
 * Passes a QIODevice's bytes unbuffered to a descriptor and keeps the first errno, after which
 * writes are refused.
 */
#include "files/FileOutputDevice.h"

#include "files/SystemCalls.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>

FileOutputDevice::FileOutputDevice(const QString& path)
    : m_file(Sys::openat(AT_FDCWD, QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC))
{
    // On failure the QIODevice stays closed, so QIODevice::write returns -1 without reaching
    // writeData.
    if (!m_file.valid())
        m_error = errno;
    else
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void FileOutputDevice::close()
{
    const int error = m_file.close();
    // An earlier error outranks the close's own.
    if (m_error == 0)
        m_error = error;
    QIODevice::close();
}

qint64 FileOutputDevice::writeData(const char* data, qint64 size)
{
    // After a failed write the file has a gap: nothing more goes into it.
    if (m_error != 0)
        return -1;
    if ((m_error = Sys::writeAll(m_file.get(), data, size, m_written)) != 0)
        return -1;
    // Counts only pieces written without error.
    m_written += size;
    return size;
}
