#pragma once
// What a file held when this program last read or wrote it, so that a save can
// tell whether someone else (another window, another copy of the program, another
// program) has written the file since.
#include <QByteArray>
#include <QtGlobal>

struct FileFingerprint {
    qint64 size = -1; // -1: nothing recorded
    QByteArray hash;

    static FileFingerprint of(const QByteArray& bytes);
    bool recorded() const { return size >= 0; }
    bool operator==(const FileFingerprint&) const = default;
};

struct XXH3_state_s;

// A fingerprint taken piece by piece as the bytes come, each piece while it is
// still in the processor's cache.
class FingerprintOfPieces
{
public:
    FingerprintOfPieces();
    ~FingerprintOfPieces();
    FingerprintOfPieces(const FingerprintOfPieces&) = delete;
    FingerprintOfPieces& operator=(const FingerprintOfPieces&) = delete;

    void add(const char* bytes, qsizetype size);
    // Of all the bytes added so far.
    FileFingerprint result() const;

private:
    XXH3_state_s* m_state;
    qint64 m_size = 0;
};

// What the file open at fd (for reading) holds, read from its start to its end;
// nothing recorded where it cannot be read (*readError, where given: the
// system's reason, else 0).
FileFingerprint FingerprintOfFile(int fd, int* readError = nullptr);

// True when the regular file open at fd (for reading, size given) holds exactly
// the bytes the fingerprint describes; false when it holds others, cannot be
// read, or nothing was recorded. *readError (where given): the system's reason
// where it could not be read, else 0.
bool FileHolds(int fd, qint64 size, const FileFingerprint& fingerprint, int* readError = nullptr);
