#pragma once
// A print job printed to a file. Qt's PDF writer writes it into a file made for
// it beside the name, through a device that keeps the system's reason for a
// failed write (a full disk), which the writer itself passes over. The file
// takes the name only once the job is complete: a failed job leaves what stood
// there as it was.
#include "files/FileOutputDevice.h"
#include "files/SafeFile.h"

#include <QPdfWriter>
#include <optional>

class QPageLayout;

class PrintFile
{
public:
    // Makes the file for path, and a PDF writer into it with the job's title,
    // resolution and page.
    PrintFile(const QString& path, const QString& title, int resolution, const QPageLayout& page);

    // The writer to draw the job with; null when the file could not be made or
    // opened, and why in madeFailure().
    QPdfWriter* writer() { return m_writer ? &*m_writer : nullptr; }
    WriteFailure madeFailure() const;
    // Closes the file once the job is drawn.
    void close() { m_device->close(); }
    // Whether every write into the closed file went through and it has its whole
    // form: the PDF writer passes over failed writes and still ends as done, so a
    // file that the disk cut short, or that misses pieces, is found by its own form.
    bool whole() const;
    // Why a write into the file failed; no failure when none did.
    WriteFailure writeFailure() const;
    // Puts the file in place (SafeFileReplacement::commit).
    bool commit(const Replacing& replacing, WriteFailure* failure);

private:
    SafeFileReplacement m_replacement;
    std::optional<FileOutputDevice> m_device;
    std::optional<QPdfWriter> m_writer;
};
