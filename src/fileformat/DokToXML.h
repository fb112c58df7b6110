#pragma once
// The document writer: the whole analysis as one XML document, the one form that
// serves the document file, the undo snapshots and the autosave file.
//
// Tree: root > dokumentinformation (version, creator "DOVAZ"), preferences, then
// per event in chain order its handelse node, its causes' orsak nodes (pre-order),
// its barriar, its avvikelse and its fritext nodes, all directly under root.
//
// The writer changes nothing and keeps nothing between calls: equal documents give
// equal bytes.
#include <QByteArray>
#include <memory>

namespace pugi
{
class xml_document;
}
class Dokument;

// The document as UTF-8 XML text. *leftOut, when given, tells whether a text held
// a character that no document can hold, left out of the text written.
QByteArray DokToXMLText(const Dokument& dokument, bool* leftOut = nullptr);

// The same document as a pugixml tree, for callers that walk the nodes.
std::unique_ptr<pugi::xml_document> DokToXML(const Dokument& dokument);
