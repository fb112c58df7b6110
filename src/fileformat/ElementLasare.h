#pragma once
// The node readers of the five element kinds. The reader hands them the top-level
// nodes in document order; they share the reader state below.
#include <QString>
#include <QStringList>
#include <memory>
#include <pugixml.hpp>

class Dokument;
class Handelse;
class QORSObjekt;

struct LasTillstand {
    LasTillstand(Dokument& d, QStringList& m)
        : dokument(d)
        , meddelanden(m)
    {
    }

    Dokument& dokument;
    // The reading's messages for the user, in order.
    QStringList& meddelanden;
    // The event that barrier, deviation and text box nodes attach to: the one made
    // from the last handelse node.
    std::shared_ptr<Handelse> aktuellHandelse;
    // Where the next cause starts looking for its owner: the element of the last
    // handelse or orsak node.
    std::shared_ptr<QORSObjekt> orsaksmarkor;
    // The last parentID text read; not cleared between cause nodes.
    QString parentIDText;
    // Parts without an owner are reported once per read.
    bool oregelbundenVisad = false;
    // A part was left out: the analysis does not hold the whole document.
    bool utelamnad = false;
};

// Appends a new event to the document; it becomes the current event and, once its
// children are read, the cause cursor. The previous event becomes its parent and
// it the previous event's child.
void LasHandelse(const pugi::xml_node& nod, LasTillstand& tillstand);
// A new cause under the element found by walking up from the cause cursor to the
// one whose id equals the parentID text. A cause that finds no owner goes to the
// current event, or is skipped when there is none, with one irregular-document
// message per read.
void LasOrsak(const pugi::xml_node& nod, LasTillstand& tillstand);
// The current event's barrier or deviation (an earlier one is replaced), or one
// more text box of it. Before the first event they are skipped with the
// irregular-document message.
void LasBarriar(const pugi::xml_node& nod, LasTillstand& tillstand);
void LasAvvikelse(const pugi::xml_node& nod, LasTillstand& tillstand);
void LasFritext(const pugi::xml_node& nod, LasTillstand& tillstand);
