#pragma once
// Where two snapshots of a document differ. Consecutive snapshots share nearly
// every line, but an edit that moves the layout changes a number on thousands of
// lines spread over the whole text; what differs is a list of short regions, not
// one stretch from the first change to the last.
//
// The search is line by line and cheap, not minimal: it walks from the start
// while the differing lines are the same kind of line in both texts (the same
// element with another value), then from the end the same way, and leaves what
// lies between as one region. Any list it gives rebuilds the texts exactly.
#include <QByteArrayView>
#include <vector>

// One region: after `lika` bytes that both texts share, `har` bytes of the
// first text stand where the second has `bort` bytes.
struct Skillnad {
    qsizetype lika = 0;
    qsizetype har = 0;
    qsizetype bort = 0;
};

// The regions in which bort differs from har, in order; after the last one both
// texts end with the same bytes. Empty when the texts are equal.
std::vector<Skillnad> Skillnader(QByteArrayView har, QByteArrayView bort);
