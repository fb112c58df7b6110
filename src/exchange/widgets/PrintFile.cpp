/*
 * Wraps one PDF print job around a replacement file: the constructor makes the name, device and
 * writer in turn, and after drawing a caller runs close(), whole() and commit() in that order.
 */
#include "exchange/widgets/PrintFile.h"

#include "exchange/PdfKomplett.h"

PrintFile::PrintFile(const QString& path, const QString& title, int resolution, const QPageLayout& page)
    : m_replacement(path)
{
    const QString name = m_replacement.outputName();
    if (name.isEmpty() || m_device.emplace(name).error() != 0)
        return;
    m_writer.emplace(&*m_device);
    m_writer->setTitle(title);
    m_writer->setResolution(resolution);
    m_writer->setPageLayout(page);
}

WriteFailure PrintFile::madeFailure() const
{
    // A device exists only once a file name was made, so its own error is the reason; without one,
    // the replacement knows why.
    return m_device ? WriteFailure::system(m_device->error()) : m_replacement.madeFailure();
}

bool PrintFile::whole() const
{
    return m_device->error() == 0 && PdfFileComplete(m_replacement.outputName());
}

WriteFailure PrintFile::writeFailure() const
{
    return m_device && m_device->error() != 0 ? WriteFailure::system(m_device->error()) : WriteFailure();
}

bool PrintFile::commit(const Replacing& replacing, WriteFailure* failure)
{
    return m_replacement.commit(replacing, failure);
}
