#pragma once
// Reads a document file with libxml2, the XML reader whose reading decides what a
// document holds: its own encoding detection, line-end rule, attribute
// normalisation and well-formedness checks; no network, no DTD loading, no
// external entity and no entity substitution. libxml2's SAX interface builds the
// tree that the element readers take (XmlLasning.h) as it reads, values as
// libxml2 reads them; libxml2 builds no tree of its own.
//
// A document libxml2 refuses is read once more cleaned (Tvattning.h), and where
// that is still refused, in libxml2's recovering mode, so that what can be read
// of a damaged file is not lost; such a reading is never exact.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <pugixml.hpp>

struct Libxml2Lasning {
    bool last = false; // a root element was read: the tree holds it
    bool valformad = false; // libxml2 read the bytes as a well-formed document
    QString fel; // libxml2's message for the error that refused the document
    int felkod = 0;
    // What makes a well-formed reading other than what the file holds for every
    // reader: a byte-order mark that names another encoding than the declaration,
    // a DOCTYPE that declares anything or names an external subset, a reference
    // to an entity other than the five (it stands in the tree as "&name;"), a name
    // in a namespace (the program writes none: a page or drawing of another kind
    // has its root in one), named in `iNamnrymd`.
    bool markOchDeklarationOense = false;
    bool deklarerar = false;
    bool entitetsreferens = false;
    QString iNamnrymd;
};

// Reads `bytes` into `xml`.
Libxml2Lasning LasMedLibxml2(QByteArrayView bytes, pugi::xml_document& xml);
