#pragma once
// Reads a document file's bytes with libxml2, the XML reader the program must
// agree with, and compares what it reads with the program's own parse: every
// element's text and every attribute's value, throughout the tree. libxml2 reads
// without network, without expanding entities and without loading a DTD, finding
// the encoding itself. Used by the tests and the fuzz targets only.
//
// An element's text is what the readers take as a value: its character data and
// CDATA sections in order, white space included, but beside child elements (their
// indentation). Line ends are compared after the program's own line-end rule.
#include <QByteArray>
#include <QString>
#include <QStringList>

class Dokument;

struct Libxml2Jamforelse {
    // libxml2 read the bytes as a well-formed document.
    bool valformad = false;
    // Where the readings first differ ("/root/handelse[2]/namn: ..."); empty when
    // they agree, or when libxml2 found the document not well-formed.
    QString skillnad;
};

// `bytes` as the file holds them; `utf8` the text that the program's reader parses
// from them (DokumentTextIUtf8).
Libxml2Jamforelse JamforMedLibxml2(const QByteArray& bytes, const QByteArray& utf8);

// True when ReadFile opened the document with its file, i.e. read it exactly, as
// the program judges it; `meddelanden` are the messages the opening showed. A
// document that opened only through the cleaning retry, or with bytes read as
// Windows-1252, still keeps its file; until the reader leaves the file out for
// those itself, their notices count as opening without it.
bool OppnadMedSinFil(const Dokument& dokument, const QStringList& meddelanden);
