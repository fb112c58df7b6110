#pragma once
// Reads a document file with libxml2, the XML reader whose reading decides what a
// document holds: its own encoding detection, line-end rule, attribute
// normalisation and well-formedness checks; no network, no DTD loading, no
// external entity and no entity substitution. libxml2's SAX events go straight to
// the document builder (DocumentBuilder.h): no tree stands in between. Events of
// libxml2's own inner readings (the check of an entity's content) never reach it;
// libxml2 keeps what they build with the entity, so that the content is read once
// however often it is referred to.
//
// A document libxml2 refuses is read once more cleaned (Tvattning.h), and where
// that is still refused, in libxml2's recovering mode, so that what can be read
// of a damaged file is not lost; such a reading is never exact. Each reading
// starts the builder afresh.
#include <QByteArrayView>
#include <QString>

class DocumentBuilder;

struct Libxml2Reading {
    bool rootRead = false; // a root element was read
    bool wellFormed = false; // libxml2 read the bytes as a well-formed document
    QString error; // libxml2's message for the error that refused the document
    int errorCode = 0;
    // An element with more attributes than a document of the program's holds: the
    // file was refused before libxml2 read a start tag of it (AttributeLimit.h), in
    // its bytes, its decoded text, an entity or the attributes declared defaults.
    bool tooManyAttributes = false;
    // What makes a well-formed reading other than what the file holds for every
    // reader: a byte-order mark that names another encoding than the declaration,
    // a DOCTYPE that declares anything or names an external subset, a reference
    // to an entity other than the five (it stands in the analysis as "&name;").
    bool markAndDeclarationDisagree = false;
    bool declaresSomething = false;
    bool entityReference = false;
};

// Reads `bytes` into the builder.
Libxml2Reading ReadWithLibxml2(QByteArrayView bytes, DocumentBuilder& builder);
