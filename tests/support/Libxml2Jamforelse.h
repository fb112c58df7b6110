#pragma once
// The oracle of the program's reading of documents: libxml2's own reading of the
// same bytes, read without network, without expanding entities and without
// loading a DTD, compared exactly. Used by the tests and the fuzz targets only.
//
// An element's text is what the readers take as a value: its character data and
// CDATA sections in order, white space included, but beside child elements (their
// indentation). The fields of an element of the analysis (the children of an event,
// cause, barrier, deviation or text box node) are compared without their order,
// each with one field of what a Save writes.
#include <QByteArray>
#include <QString>

class Dokument;

struct Libxml2Jamforelse {
    // libxml2 read the bytes as a well-formed document.
    bool valformad = false;
    // The first node of libxml2's reading of the bytes that libxml2's reading of
    // what a Save writes does not hold unchanged ("/root/handelse[2]/namn: ...");
    // empty when it holds them all, or when libxml2 found the document not
    // well-formed.
    QString skillnad;
};

// Everything libxml2 reads from `bytes` (every element, attribute and text,
// comments, processing instructions and declarations too) against libxml2's
// reading of what the program writes of `oppnad`, the analysis opened from them.
// The writer may add what it always writes (defaults, counts) and renews its own
// stamps (the version and creator, the page setup, which a window never takes from
// a file); white space between elements may go.
Libxml2Jamforelse JamforMedLibxml2(const QByteArray& bytes, const Dokument& oppnad);

// The round trip of a document that opened with its file (into a document with the
// program's defaults, FillDocumentDefaults): what the program writes of it, read
// again as a file (libxml2) and as a snapshot (pugixml), gives the same analysis
// as the one opened. The first difference, or empty.
QString JamforRundtur(const Dokument& oppnad);

// True when ReadFile opened the document with its file, i.e. read it exactly.
bool OppnadMedSinFil(const Dokument& dokument);
