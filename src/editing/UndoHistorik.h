#pragma once
// The undo history of one document window: the whole document's XML text at
// every recorded change, the oldest first.
//
// A long session records thousands of snapshots of a document that may be
// megabytes long, and consecutive snapshots differ in a few places, or in a
// number on many lines when the layout moves. So only the snapshot the document
// is in is held whole; each pair of neighbouring snapshots is joined by a link
// that keeps the regions in which they differ (Textskillnad.h), with the bytes
// of the snapshot on the far side from the current one, compressed. Stepping one
// snapshot back or forward swaps those bytes: it costs a decompression and a
// compression of what differs, not of the document.
// Callers see a list of texts; how they are kept is this class's business.
#include <QByteArray>
#include <vector>

struct Skillnad;

class UndoHistorik
{
public:
    qsizetype size() const { return aktuellIndex_ < 0 ? 0 : qsizetype(lankar_.size()) + 1; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    qsizetype lastIndex() const { return size() - 1; }

    // The text of snapshot index (0 <= index < size()); the history is left as it is.
    QByteArray at(qsizetype index) const;
    // The text of snapshot index, which becomes the one held whole, so that the
    // next step from it is cheap. Undo and Redo read through this.
    QByteArray hamta(qsizetype index);

    // Stores text as snapshot index (0 <= index <= size()) and drops every
    // snapshot after it: index size() appends, index 0 starts a new history.
    // Throws std::bad_alloc when memory runs out; the history then holds what it
    // held before the call.
    void lagra(qsizetype index, const QByteArray& text);

    void clear();

    // Bytes the history keeps: the whole snapshot and the compressed links.
    qsizetype bytesHeld() const;

    // Makes the next compression throw std::bad_alloc, as an exhausted heap does.
    static void failNextAllocationForTests();

private:
    struct Lank {
        QByteArray packad; // the regions and the far neighbour's bytes in them, compressed
    };
    struct Uppackad;

    static Lank Lanka(const std::vector<Skillnad>& skillnader, const QByteArray& bort);
    static Uppackad Tolka(const Lank& lank);
    static QByteArray Applicera(const QByteArray& har, const Uppackad& lank);
    void stega(qsizetype mal);

    QByteArray aktuell_; // the snapshot held whole
    qsizetype aktuellIndex_ = -1; // its index; -1 while the history is empty
    std::vector<Lank> lankar_; // lankar_[i] joins snapshots i and i + 1
};
