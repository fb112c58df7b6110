#pragma once
// Builds a document's analysis, parameters and column settings from the events of
// a reading, as libxml2 (Libxml2Reading.h) or the walk of a snapshot delivers
// them: each element, its attributes, each piece of character data, each end.
// The element readers (ElementLasare.h, PreferencesXML.h) take the values.
//
// Everything delivered is either taken into the analysis so that a Save writes it
// back as it stands, or the reading is not exact: an element or attribute no
// reader takes, a name in another letter case, a repeated, misplaced or replaced
// element, a value the writer writes otherwise ("12.9", "true"), text beside
// elements (white space between elements aside), a comment or processing
// instruction, a part without its owner, a list item without its pair, a column
// list brought to another length. An element's value children are read by name in
// any order: their order carries nothing, and Save writes the writer's. The
// builder never stops at such a node: it reads what the Parts read, and tells the
// first node it could not keep as it stands, naming the element it stands in.
#include "fileformat/DokFromXML.h"
#include "fileformat/ElementLasare.h"
#include "fileformat/PreferencesXML.h"
#include "fileformat/XmlLasning.h"
#include "model/Dokument.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Handelse;
class QORSObjekt;

struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

class DocumentBuilder
{
public:
    // What a reading may change: Handelserna, the parameters and the column
    // settings. They are kept as they were until restart() or for a failed read.
    // A snapshot's column lists may be shorter than the window's: the columns added
    // since it was taken are kept without a word.
    explicit DocumentBuilder(Dokument& dokument, Textkalla kalla = Textkalla::Fil);

    // Back to the document as it was before the reading, for another reading.
    void restart();

    // The dispatch of a start or an end is compiled into the handler that receives
    // it (definitions below): one comes at every element, and most elements are a
    // value child, whose own work is a few stores.
    [[gnu::always_inline]] void startElement(std::string_view name, std::span<const XmlAttribute> attributes);
    // A piece of character data, or a CDATA section (which makes a value even when
    // empty). A value's text and the white space between elements, most of what a
    // document holds, are taken without a call.
    void text(std::string_view utf8, bool cdata)
    {
        if (m_r.closesWindow || m_r.stack.empty())
            return;
        const Context context = m_r.stack.back();
        if (context == Context::Value && !m_r.kolumn)
            appendValue(utf8);
        else if (context != Context::Element || cdata || !BaraBlanktecken(Bytes(utf8)))
            textElsewhere(utf8, cdata);
    }
    [[gnu::always_inline]] void endElement();
    // A node no reader takes: a comment, a processing instruction, a declaration.
    void notTaken(std::string_view name);
    // A reference to an entity other than the five: it stands as it is written.
    void entityReference(std::string_view name);

    // After the last event of a complete reading: the elements take the drawn-field
    // flags of the settings just read.
    void finish();

    // The memory the analysis may take (ReadingBudget.h); unbounded unless set.
    // Past it no element is made, and the reading is to stop.
    void setMemoryBudget(std::size_t bytes) { m_budget = bytes; }
    bool overBudget() const { return m_r.overBudget; }
    // Takes memory made for the reading elsewhere (libxml2's tree of an entity's
    // content) from the budget; false once it is spent.
    bool spend(std::size_t bytes)
    {
        m_r.spent += bytes;
        m_r.overBudget = m_r.overBudget || m_r.spent > m_budget;
        return !m_r.overBudget;
    }

    bool exact() const { return m_r.exact; }
    bool readsEntities() const { return m_r.entity; }
    // The document came from the sibling product: nothing after its document
    // information is read, and the window closes.
    bool closesWindow() const { return m_r.closesWindow; }
    // The Parts' notices of the reading, in order.
    const QStringList& notices() const { return m_r.notices; }

private:
    enum class Context { Root, Element, Preferences, Information, Value, List, Item, Skipped };
    enum class Stage { Causes, Barrier, Deviation, TextBoxes };
    // Why a node is not written back as it stands.
    enum class Finding { NotKept, NotAsWritten, Repeated };

    // Out of line, so that the white space between elements, the text asked for
    // most, is checked without saving registers for the append.
    [[gnu::noinline]] void appendValue(std::string_view utf8);
    void textElsewhere(std::string_view utf8, bool cdata);
    void startRoot(std::string_view name, std::span<const XmlAttribute> attributes);
    void startPreferenceList(std::string_view name, std::span<const XmlAttribute> attributes);
    // An element where none is read: in a value, the document information, a list
    // item or an element already skipped.
    void skipElement(Context context, std::string_view name);
    void startTopLevel(std::string_view name, std::span<const XmlAttribute> attributes);
    bool spendOn(std::string_view lowerCaseName);
    [[gnu::always_inline]] void startChild(std::string_view name, std::span<const XmlAttribute> attributes);
    bool unread(std::size_t position) const { return (m_r.childrenRead & (ChildrenRead(1) << position)) == 0; }
    void takeChild(const ChildName& child, std::size_t position);
    void findChild(std::string_view name);
    void startItem(std::string_view name, std::span<const XmlAttribute> attributes);
    void startList(int list, std::span<const XmlAttribute> attributes);
    void startEvent(std::span<const XmlAttribute> attributes);
    void startPart(ElementKind kind, std::span<const XmlAttribute> attributes);
    bool readInformation(std::span<const XmlAttribute> attributes);
    void takeIdnr(QORSObjekt& element, std::span<const XmlAttribute> attributes);
    void endValue();
    void endItem();
    void endList();
    void endTopLevel();
    void endPreferences();
    void attachCause();
    // The completed part takes the settings' drawn-field flags (a cause its owner's).
    void flagPart(const QORSObjekt* owner = nullptr);
    void takeColumn(std::string_view text, bool hasValue);
    void takeLink(bool parent, std::string_view text, bool hasValue);
    bool countAsExpected() const;
    void takeBlankColumns(Handelse& handelse);
    std::shared_ptr<Handelse> owningEvent();

    // The reading is not exact: true the first time for `told`, when the finding
    // is told; later ones are not.
    bool firstInexact(bool& told);
    // The reading is not exact; the first such node is named once, with the
    // element it stands in.
    // `in`: the element it stands in, where not the current one.
    void inexact(std::string_view name, Finding finding = Finding::NotKept, const QORSObjekt* in = nullptr);
    QString where(const QORSObjekt* element) const;
    // A top-level node of no known name: the first is named, as the Parts name it.
    void unknownNode(std::string_view name);
    void irregular();

    Dokument& m_dokument;
    const Textkalla m_source;
    std::size_t m_budget = std::size_t(-1);
    Dictionary m_parametersBefore;
    QList<bool> m_flagsBefore[6];
    QStringList m_namesBefore;

    // What one reading has seen so far.
    struct Reading {
        std::vector<Context> stack;
        bool exact = true;
        bool entity = false;
        bool closesWindow = false;
        std::size_t spent = 0; // of the memory budget
        bool columnsOwn = false; // the current event has taken a column value
        bool overBudget = false;
        bool unknownShown = false;
        bool inexactShown = false;
        bool irregularShown = false;
        QStringList notices;

        // Top-level order as the writer writes it.
        int topLevel = 0;
        bool preferencesRead = false;
        // Each part takes the settings' drawn-field flags as it completes, while it is
        // at hand: over the whole of its fixed-length list, whatever it held, so
        // settings read after it need only one more pass at the end.
        bool partsFlagged = false;
        bool partFlagsStale = false;
        Stage stage = Stage::Causes;
        // The current element node, as its name stands.
        std::shared_ptr<QORSObjekt> element;
        std::string elementName;
        // The value children of the element's kind, those read so far, and the one
        // the writer writes next.
        std::span<const ChildName> children;
        ChildrenRead childrenRead = 0;
        int nextChild = 0;
        bool deviationAutopos = false;
        std::shared_ptr<Handelse> currentEvent;
        QStringList blankColumnsFor; // the column names blankColumns was made for
        Dictionary blankColumns;
        std::shared_ptr<QORSObjekt> causeCursor;
        QString parentIDText; // the Parts' state: not cleared between cause nodes
        bool causeNamesParent = false;
        QString causeParentID;
        std::string eventChildID; // the childID the last event named, until the next
        bool eventNamesChild = false;

        // The current value child or list item: its name in lower case (a value
        // child's in `childName`, a list item's in `name`) and the field it holds.
        std::string name;
        std::string_view childName;
        Child child = Child::None;
        std::string value;
        bool hasValue = false;
        bool kolumn = false; // the value child is a kolumn, whose pieces are kept
        std::vector<std::string> pieces; // a kolumn child's pieces, for its notice
        bool pieceOpen = false;
        // The current list: kolumner (list -1) or one of the preferences.
        std::string count;
        int items = 0;
        int nextList = 0;
        // The items each list of the preferences held in the text; -1 for none read.
        std::array<int, 8> listItems { -1, -1, -1, -1, -1, -1, -1, -1 };
        PreferenceItem item;
        QString key;
        bool keyPending = false;
    };
    Reading m_r;
};

// Without the attribute the compiler keeps the larger of these out of line, and at
// a value child the call costs more than the dispatch.
inline void DocumentBuilder::startElement(std::string_view name, std::span<const XmlAttribute> attributes)
{
    if (m_r.closesWindow)
        return;
    if (m_r.stack.empty()) {
        startRoot(name, attributes);
        return;
    }
    switch (const Context context = m_r.stack.back()) {
    case Context::Root:
        startTopLevel(name, attributes);
        return;
    case Context::Element:
        startChild(name, attributes);
        return;
    case Context::Preferences:
        startPreferenceList(name, attributes);
        return;
    case Context::List:
        startItem(name, attributes);
        return;
    case Context::Value:
    case Context::Information:
    case Context::Item:
    case Context::Skipped:
        skipElement(context, name);
        return;
    }
}

inline void DocumentBuilder::startChild(std::string_view name, std::span<const XmlAttribute> attributes)
{
    const std::span<const ChildName> children = m_r.children;
    const auto next = std::size_t(m_r.nextChild);
    // The child the writer writes next, under its name: the common case, found
    // without lowering the name or searching. The writer leaves out a link it has
    // not (parentID, childID): then the child after it comes next. (No two names of
    // a kind differ in letter case alone, so the one passed over is no other
    // spelling of this one.) Every child read stands before the next one
    // (findChild), so neither was read. Any other child is looked up among the kind's.
    if (next < children.size() && SameName(children[next].written, name))
        takeChild(children[next], next);
    else if (next + 1 < children.size() && SameName(children[next + 1].written, name))
        takeChild(children[next + 1], next + 1);
    else
        findChild(name);
    // Only an event's list holds kolumner.
    if (m_r.child == Child::Kolumner) {
        startList(-1, attributes);
        return;
    }
    if (!attributes.empty())
        inexact(attributes[0].name);
    m_r.value.clear();
    m_r.hasValue = false;
    m_r.pieces.clear();
    m_r.pieceOpen = false;
    m_r.stack.push_back(Context::Value);
}

inline void DocumentBuilder::takeChild(const ChildName& child, std::size_t position)
{
    m_r.childName = child.lowerCase;
    m_r.child = child.child;
    m_r.kolumn = false;
    m_r.childrenRead |= ChildrenRead(1) << position;
    m_r.nextChild = int(position) + 1;
}

inline void DocumentBuilder::endElement()
{
    if (m_r.closesWindow || m_r.stack.empty())
        return;
    const Context context = m_r.stack.back();
    m_r.stack.pop_back();
    switch (context) {
    case Context::Value:
        endValue();
        return;
    case Context::Item:
        endItem();
        return;
    case Context::List:
        endList();
        return;
    case Context::Element:
    case Context::Preferences:
        endTopLevel();
        return;
    case Context::Skipped:
        if (!m_r.stack.empty() && m_r.stack.back() == Context::Value)
            m_r.pieceOpen = false;
        return;
    case Context::Root:
    case Context::Information:
        return;
    }
}
