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
// starts the builder afresh. Up to its first error every reading delivers what
// the file holds; the place of that error, and what the recovering reading could
// not reach, come back with the result.
//
// libxml2's default limits (nesting, the length of a name, a value, a CDATA
// section, a comment) are lifted (XML_PARSE_HUGE), so that a well-formed document
// within the program's size bound is read whole; the program keeps its own bound
// on nesting. Lifted, libxml2 no longer guards against entities that expand
// without bound: a document that declares an entity is read within the defaults,
// and one that passes them is refused, naming the limit.
#include "platform/Progress.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

class DocumentBuilder;

// The deepest nesting of elements read: as deep as libxml2's releases since 2.11
// read with their limits lifted. libxml2 holds a few pointers for each level open.
inline constexpr int kDeepestNesting = 2048;

// A place in the file, as libxml2 counts it: line and column from 1.
struct FilePlace {
    int line = 0;
    int column = 0;
};

// What a reading that stopped before the end of the file left unread.
struct Unread {
    FilePlace from;
    int events = 0; // event elements in what was left
    int elements = 0; // all elements in it, the events included
};

struct Libxml2Reading {
    bool rootRead = false; // a root element was read
    bool wellFormed = false; // libxml2 read the bytes as a well-formed document
    QString error; // libxml2's message for the first error, which refused the document
    int errorCode = 0;
    FilePlace errorPlace; // where that error is
    // The document passes one of libxml2's limits, kept for a document that
    // declares entities, or the program's own nesting bound: refused unread.
    bool pastLimit = false;
    // The elements the last reading could not reach: after the place where the
    // recovering reading stopped, or after a NUL character that ended a reading
    // (libxml2 takes one after the root for the end of the text).
    std::optional<Unread> unread;
    bool cancelled = false; // the progress said to stop
    // An element with more attributes than a document of the program's holds: the
    // file was refused before libxml2 read a start tag of it (AttributeLimit.h), in
    // its bytes, its decoded text, an entity or the attributes declared defaults.
    bool tooManyAttributes = false;
    // What makes a well-formed reading other than what the file holds for every
    // reader: a byte-order mark that names another encoding than the declaration,
    // a DOCTYPE that declares anything or names an external subset, a reference
    // to an entity other than the five (it stands in the analysis as "&name;").
    bool markAndDeclarationDisagree = false;
    // Where they disagree, libxml2 read by the mark (UTF-16's or UTF-32's, which a
    // declaration of UTF-8 does not switch), else by the declaration.
    bool readByMark = false;
    bool declaresSomething = false;
    bool entityReference = false;
};

// Reads `bytes` into the builder; `progress`, where given, is told the bytes read
// now and then, and a false answer stops the reading (cancelled).
Libxml2Reading ReadWithLibxml2(QByteArrayView bytes, DocumentBuilder& builder, const Progress& progress = {});
