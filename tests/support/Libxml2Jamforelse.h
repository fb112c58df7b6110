#pragma once
// The oracle of the program's reading of documents: libxml2's own reading of the
// same bytes, read without network, without expanding entities and without
// loading a DTD, compared exactly. Used by the tests and the fuzz targets only.
//
// An element's text is what the readers take as a value: its character data and
// CDATA sections in order, white space included, but beside child elements (their
// indentation).
#include <QByteArray>
#include <QString>

class Dokument;

struct Libxml2Jamforelse {
    // libxml2 read the bytes as a well-formed document.
    bool valformad = false;
    // Where the readings first differ ("/root/handelse[2]/namn: ..."); empty when
    // they agree, or when libxml2 found the document not well-formed.
    QString skillnad;
};

// The tree that the program's file reading hands its element readers, against
// libxml2's tree of `bytes`: every element's name, attributes and text.
Libxml2Jamforelse JamforMedLibxml2(const QByteArray& bytes);

// The round trip of a document that opened with its file (into a document with the
// program's defaults, FillDocumentDefaults): what the program writes of it, read
// again as a file (libxml2) and as a snapshot (pugixml), gives the same analysis
// as the one opened. The first difference, or empty.
QString JamforRundtur(const Dokument& oppnad);

// True when ReadFile opened the document with its file, i.e. read it exactly.
bool OppnadMedSinFil(const Dokument& dokument);
