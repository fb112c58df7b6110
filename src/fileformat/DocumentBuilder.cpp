#include "fileformat/DocumentBuilder.h"

#include "fileformat/ElementLasare.h"
#include "fileformat/ReadingBudget.h"
#include "fileformat/XmlLasning.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "platform/Numbers.h"
#include "render/RitaPara.h"
#include "text/DynStrings.h"
#include "text/Version.h"

#include <utility>

namespace
{

// The column settings a reading may change, in one order for keeping and restoring.
std::array<QList<bool>*, 6> Flaggor(Dokument& d)
{
    return { &d.HKolumnRitas, &d.HKolumnAktiv, &d.AKolumnRitas, &d.BKolumnRitas, &d.OKolumnRitas, &d.TKolumnRitas };
}

QString Text(std::string_view utf8)
{
    return TextAvUtf8(Bytes(utf8));
}

// Whether the text reads as the UTF-8; ASCII (every id the writer writes) is
// compared in place, without making a QString of it.
bool SameText(const QString& text, std::string_view utf8)
{
    return SameAscii(text, utf8) || text == Text(utf8);
}

// Whether a cause's owner is a cause of its own id: then an id names more than one
// cause on the chain.
bool OwnerOfItsId(const QORSObjekt& element)
{
    if (element.kind() != ElementKind::Orsak)
        return false;
    const auto owner = element.parent.lock();
    return owner && owner->kind() == ElementKind::Orsak
        && owner->IDNRStr.compare(element.IDNRStr, Qt::CaseInsensitive) == 0;
}

} // namespace

DocumentBuilder::DocumentBuilder(Dokument& dokument, Textkalla kalla)
    : m_dokument(dokument)
    , m_source(kalla)
    , m_parametersBefore(dokument.DokumentParametrar)
    , m_namesBefore(dokument.HKolumnNamn)
{
    const auto flaggor = Flaggor(dokument);
    for (std::size_t i = 0; i < flaggor.size(); ++i)
        m_flagsBefore[i] = *flaggor[i];
    restart();
}

void DocumentBuilder::restart()
{
    m_r = Reading();
    // Nothing may point into the old analysis once it is released.
    m_dokument.valtElement.reset();
    m_dokument.Handelserna.clear();
    m_dokument.DokumentParametrar = m_parametersBefore;
    m_dokument.HKolumnNamn = m_namesBefore;
    const auto flaggor = Flaggor(m_dokument);
    for (std::size_t i = 0; i < flaggor.size(); ++i)
        *flaggor[i] = m_flagsBefore[i];
}

bool DocumentBuilder::firstInexact(bool& told)
{
    m_r.exact = false;
    return !std::exchange(told, true);
}

void DocumentBuilder::inexact(std::string_view name, Finding finding, const QORSObjekt* in)
{
    if (!firstInexact(m_r.inexactShown))
        return;
    const QString text = finding == Finding::NotKept ? DynStrings::strReadNotKept()
        : finding == Finding::Repeated               ? DynStrings::strReadRepeated()
                                                     : DynStrings::strReadNotAsWritten();
    m_r.notices << text.arg(Text(name), where(in ? in : m_r.element.get()));
}

// The element, by its kind and id; without one, the preferences or the document.
QString DocumentBuilder::where(const QORSObjekt* e) const
{
    if (e) {
        const ElementKind kind = e->kind();
        const QString name = kind == ElementKind::Handelse ? DynStrings::strH()
            : kind == ElementKind::Orsak                   ? DynStrings::strO()
            : kind == ElementKind::Barriar                 ? DynStrings::strB()
            : kind == ElementKind::Avvikelse               ? DynStrings::strA()
                                                           : DynStrings::strT();
        return e->IDNRStr.isEmpty() ? name : name + u' ' + e->IDNRStr;
    }
    if (m_r.stack.size() > 1 && m_r.stack[1] == Context::Preferences)
        return DynStrings::strReadInPreferences();
    return DynStrings::strReadInDocument();
}

void DocumentBuilder::unknownNode(std::string_view name)
{
    if (firstInexact(m_r.unknownShown))
        m_r.notices << QStringLiteral("node ") + Text(name);
}

// A part of a damaged document has no owner: told once per read.
void DocumentBuilder::irregular()
{
    if (firstInexact(m_r.irregularShown))
        m_r.notices << QStringLiteral(
            "Irregular document: parts without an event or owner were attached to the current event or left out.");
}

void DocumentBuilder::startRoot(std::string_view name, std::span<const XmlAttribute> attributes)
{
    // Read like the writer's own root whatever its name; Save writes the writer's.
    if (name != "root")
        inexact(name, Finding::NotAsWritten);
    if (!attributes.empty())
        inexact(attributes[0].name);
    m_r.stack.push_back(Context::Root);
}

void DocumentBuilder::startPreferenceList(std::string_view name, std::span<const XmlAttribute> attributes)
{
    char buffer[32];
    const int list = PreferenceList(LowerCaseName(name, buffer));
    if (list < 0)
        inexact(name);
    else if (PreferenceListName(list) != name)
        inexact(name, Finding::NotAsWritten);
    if (list < 0)
        m_r.stack.push_back(Context::Skipped);
    else
        startList(list, attributes);
}

void DocumentBuilder::skipElement(Context context, std::string_view name)
{
    if (context == Context::Value) {
        // No part of any value: its text is read, the element is not.
        if (m_r.kolumn)
            m_r.pieces.emplace_back();
        m_r.pieceOpen = false;
    }
    if (context != Context::Skipped)
        inexact(name);
    m_r.stack.push_back(Context::Skipped);
}

void DocumentBuilder::startTopLevel(std::string_view name, std::span<const XmlAttribute> attributes)
{
    char buffer[32];
    const std::string_view lower = LowerCaseName(name, buffer);
    const int position = m_r.topLevel++;
    // Names in any letter case are read alike; Save writes them in lower case.
    if (lower != name)
        inexact(name, Finding::NotAsWritten);
    m_r.elementName.assign(name);
    if (!spendOn(lower)) {
        m_r.stack.push_back(Context::Skipped);
        return;
    }
    if (lower == "handelse") {
        startEvent(attributes);
    } else if (lower == "orsak") {
        startPart(ElementKind::Orsak, attributes);
    } else if (lower == "barriar") {
        startPart(ElementKind::Barriar, attributes);
    } else if (lower == "avvikelse") {
        startPart(ElementKind::Avvikelse, attributes);
    } else if (lower == "fritext") {
        startPart(ElementKind::Fritext, attributes);
    } else if (lower == "preferences") {
        // Save writes one, before the events.
        if (m_r.preferencesRead)
            inexact(name, Finding::Repeated);
        else if (!m_dokument.Handelserna.isEmpty())
            inexact(name, Finding::NotAsWritten);
        if (!attributes.empty())
            inexact(attributes[0].name);
        m_r.preferencesRead = true;
        m_r.partFlagsStale = m_r.partFlagsStale || m_r.partsFlagged;
        m_r.stack.push_back(Context::Preferences);
    } else if (lower == "dokumentinformation") {
        if (position != 0)
            inexact(name, Finding::NotAsWritten);
        m_r.closesWindow = !readInformation(attributes);
        // A refused document is left as far as it was built, without the closing
        // steps: the parts read before it draw what they were made to draw.
        if (m_r.closesWindow && m_r.partsFlagged)
            ClearPartFieldFlags(m_dokument);
        m_r.stack.push_back(Context::Information);
    } else {
        unknownNode(name);
        m_r.stack.push_back(Context::Skipped);
    }
}

// An element of the analysis takes its cost from the budget before it is made;
// false when the budget is spent.
bool DocumentBuilder::spendOn(std::string_view lowerCaseName)
{
    if (lowerCaseName == "handelse" || lowerCaseName == "orsak" || lowerCaseName == "barriar"
        || lowerCaseName == "avvikelse" || lowerCaseName == "fritext")
        return spend(kElementCost);
    return !m_r.overBudget;
}

// False when the creator is the sibling product: the read ends and the window
// closes. Version and creator are the writer's own stamp, which a Save renews.
bool DocumentBuilder::readInformation(std::span<const XmlAttribute> attributes)
{
    QString creator;
    QString version;
    for (const XmlAttribute& a : attributes) {
        if (a.name == "creator")
            creator = Text(a.value);
        else if (a.name == "version")
            version = Text(a.value);
        else
            inexact(a.name);
    }
    if (creator.compare(u"ZUDUR", Qt::CaseInsensitive) == 0) {
        m_r.notices << DynStrings::strErrorZUDUR();
        return false;
    }
    if (version.compare(ProgrammetsVersion(), Qt::CaseInsensitive) != 0)
        m_r.notices << DynStrings::strErrorVersion() + version + QStringLiteral(")");
    return true;
}

// The id first, so that a notice of another attribute names the element by it.
void DocumentBuilder::takeIdnr(QORSObjekt& element, std::span<const XmlAttribute> attributes)
{
    for (const XmlAttribute& a : attributes)
        if (a.name == "idnr")
            element.IDNRStr = Text(a.value);
    for (const XmlAttribute& a : attributes)
        if (a.name != "idnr")
            inexact(a.name);
}

void DocumentBuilder::startEvent(std::span<const XmlAttribute> attributes)
{
    auto handelse = Handelse::Create(QString());
    if (!m_dokument.Handelserna.isEmpty()) {
        const auto& foregaende = m_dokument.Handelserna.last();
        handelse->parent = foregaende;
        foregaende->child = handelse;
    }
    m_dokument.Handelserna.append(handelse);
    m_r.element = handelse;
    takeIdnr(*handelse, attributes);
    // Save writes the id of the event that follows as the previous one's childID.
    if (m_r.eventNamesChild && !SameText(handelse->IDNRStr, m_r.eventChildID))
        inexact("childID", Finding::NotAsWritten, handelse->parent.lock().get());
    m_r.eventNamesChild = false;
    takeBlankColumns(*handelse);
    m_r.columnsOwn = false;
    m_r.currentEvent = std::move(handelse);
    m_r.children = Children(ElementKind::Handelse);
    m_r.childrenRead = 0;
    m_r.nextChild = 0;
    m_r.stage = Stage::Causes;
    m_r.stack.push_back(Context::Element);
}

// Every event starts with the same empty columns, those the column names define:
// made once and shared until an event takes a value of its own. (No names define
// no columns, as the reading starts.)
void DocumentBuilder::takeBlankColumns(Handelse& handelse)
{
    if (m_r.blankColumnsFor == m_dokument.HKolumnNamn) {
        handelse.Kolumner = m_r.blankColumns;
        return;
    }
    handelse.DefineKolumner(m_dokument.HKolumnNamn);
    m_r.blankColumns = handelse.Kolumner;
    m_r.blankColumnsFor = m_dokument.HKolumnNamn;
}

std::shared_ptr<Handelse> DocumentBuilder::owningEvent()
{
    if (!m_r.currentEvent)
        irregular();
    return m_r.currentEvent;
}

// A cause is attached once its parentID is read; a barrier, deviation or text box
// belongs to the current event, after its causes, in the writer's order.
void DocumentBuilder::startPart(ElementKind kind, std::span<const XmlAttribute> attributes)
{
    m_r.childrenRead = 0;
    m_r.nextChild = 0;
    m_r.deviationAutopos = false;
    m_r.causeNamesParent = false;
    const Stage stage = kind == ElementKind::Orsak ? Stage::Causes
        : kind == ElementKind::Barriar             ? Stage::Barrier
        : kind == ElementKind::Avvikelse           ? Stage::Deviation
                                                   : Stage::TextBoxes;
    const Stage before = m_r.stage;
    if (kind == ElementKind::Orsak) {
        m_r.element = Orsak::Create(QString());
    } else {
        const auto handelse = owningEvent();
        if (!handelse) {
            m_r.stack.push_back(Context::Skipped);
            return;
        }
        m_r.stage = stage;
        if (kind == ElementKind::Barriar) {
            handelse->Barriaren = Barriar::Create(QString(), handelse);
            m_r.element = handelse->Barriaren;
        } else if (kind == ElementKind::Avvikelse) {
            handelse->Avvikelsen = Avvikelse::Create(QString(), handelse);
            m_r.element = handelse->Avvikelsen;
        } else {
            auto fritext = Fritext::Create(QString(), handelse);
            handelse->AddFritext(fritext);
            m_r.element = fritext;
        }
    }
    m_r.children = Children(kind);
    takeIdnr(*m_r.element, attributes);
    // A second barrier or deviation replaces the first: Save would lose it.
    if (before == stage && stage != Stage::TextBoxes && stage != Stage::Causes)
        inexact(m_r.elementName, Finding::Repeated);
    else if (before > stage)
        inexact(m_r.elementName, Finding::NotAsWritten);
    m_r.stack.push_back(Context::Element);
}

// A child in another place or letter case than the writer's, or none of the kind's.
// Its place carries nothing; Save writes each child once, under its name.
void DocumentBuilder::findChild(std::string_view name)
{
    const std::span<const ChildName> children = m_r.children;
    char buffer[32];
    const std::string_view lower = LowerCaseName(name, buffer);
    const int position = ChildPosition(m_r.element->kind(), lower, m_r.childrenRead);
    m_r.name.assign(lower);
    m_r.childName = m_r.name;
    m_r.kolumn = lower == "kolumn";
    if (position < 0) {
        inexact(name);
        m_r.child = UnwrittenChild(lower);
        return;
    }
    const auto at = std::size_t(position);
    if (!unread(at))
        inexact(name, Finding::Repeated);
    else if (children[at].written != name)
        inexact(name, Finding::NotAsWritten);
    m_r.child = children[at].child;
    m_r.childrenRead |= ChildrenRead(1) << at;
    // The writer's next child is tried first only while every child read stands
    // before it, so that the common case needs no look at what was read. After a
    // child out of the writer's order every child is looked up here, until those
    // read all stand before the one taken again.
    const bool allBefore = (m_r.childrenRead >> at >> 1) == 0;
    m_r.nextChild = allBefore ? position + 1 : int(children.size());
}

// An event's kolumner (list -1), or a list of the preferences; its count is the
// writer's own, renewed by every Save.
void DocumentBuilder::startList(int list, std::span<const XmlAttribute> attributes)
{
    if (list >= 0 && m_r.listItems[std::size_t(list)] >= 0)
        inexact(PreferenceListName(list), Finding::Repeated);
    else if (list >= 0 && list < m_r.nextList)
        inexact(PreferenceListName(list), Finding::NotAsWritten);
    m_r.nextList = std::max(m_r.nextList, list + 1);
    m_r.count.clear();
    for (const XmlAttribute& a : attributes) {
        if (a.name == "count")
            m_r.count.assign(a.value);
        else
            inexact(a.name);
    }
    m_r.items = 0;
    m_r.item = PreferenceItem { list, 0, -1 };
    m_r.keyPending = false;
    m_r.stack.push_back(Context::List);
}

void DocumentBuilder::startItem(std::string_view name, std::span<const XmlAttribute> attributes)
{
    if (!attributes.empty())
        inexact(attributes[0].name);
    m_r.name.assign(name);
    m_r.value.clear();
    m_r.hasValue = false;
    m_r.stack.push_back(Context::Item);
}

void DocumentBuilder::appendValue(std::string_view utf8)
{
    m_r.value.append(utf8);
    m_r.hasValue = true;
}

void DocumentBuilder::textElsewhere(std::string_view utf8, bool cdata)
{
    switch (m_r.stack.back()) {
    case Context::Value:
        if (m_r.kolumn) {
            if (cdata || !m_r.pieceOpen)
                m_r.pieces.emplace_back();
            m_r.pieces.back().append(utf8);
            m_r.pieceOpen = !cdata;
        }
        [[fallthrough]];
    case Context::Item:
        m_r.value.append(utf8);
        m_r.hasValue = true;
        return;
    case Context::Skipped:
        return;
    case Context::Root:
    case Context::Element:
    case Context::Preferences:
    case Context::Information:
    case Context::List:
        // White space between elements is the writer's layout; anything else beside
        // elements is no value.
        if (cdata || !BaraBlanktecken(Bytes(utf8)))
            inexact(cdata ? "#cdata-section" : "#text");
        return;
    }
}

void DocumentBuilder::notTaken(std::string_view name)
{
    if (m_r.closesWindow)
        return;
    inexact(name);
    m_r.pieceOpen = false;
}

void DocumentBuilder::entityReference(std::string_view name)
{
    if (m_r.closesWindow)
        return;
    m_r.entity = true;
    m_r.exact = false;
    std::string reference = "&";
    reference.append(name).append(1, ';');
    text(reference, false);
}

// parentID and childID name the elements a Save links: the element before an
// event and the one after it, a part's event, a cause's owner (found when the
// cause ends).
void DocumentBuilder::takeLink(bool parent, std::string_view text, bool hasValue)
{
    QORSObjekt& e = *m_r.element;
    if (e.kind() == ElementKind::Handelse && !parent) {
        m_r.eventNamesChild = true;
        m_r.eventChildID.assign(hasValue ? text : std::string_view());
    } else if (e.kind() == ElementKind::Orsak && parent) {
        const QString id = hasValue ? Text(text) : QString();
        if (hasValue)
            m_r.parentIDText = id;
        m_r.causeNamesParent = true;
        m_r.causeParentID = id;
    } else {
        const auto linked = parent ? e.parent.lock() : nullptr;
        if (!linked || !SameText(linked->IDNRStr, hasValue ? text : std::string_view()))
            inexact(parent ? "parentID" : "childID", Finding::NotAsWritten);
    }
}

void DocumentBuilder::endValue()
{
    if (m_r.hasValue)
        spend(2 * m_r.value.size() + kTextCost);
    QORSObjekt& e = *m_r.element;
    if (m_r.kolumn && e.kind() != ElementKind::Handelse && !m_r.pieces.empty())
        m_r.notices << QStringLiteral("kol1 ") + Text(m_r.pieces.front()) + QStringLiteral(" kol2 ")
                + Text(m_r.pieces.back());
    if (m_r.child == Child::ParentId || m_r.child == Child::ChildId) {
        takeLink(m_r.child == Child::ParentId, m_r.value, m_r.hasValue);
        return;
    }
    // A deviation's node holds autopos twice, both written from one field.
    const bool autopos = m_r.child == Child::Autopos && e.kind() == ElementKind::Avvikelse;
    const bool before = e.automatiskPlacering;
    bool asWritten = TakeField(e, m_r.child, m_r.value, m_r.hasValue);
    if (autopos) {
        asWritten = asWritten && (!m_r.deviationAutopos || before == e.automatiskPlacering);
        m_r.deviationAutopos = true;
    }
    if (!asWritten)
        inexact(m_r.childName, Finding::NotAsWritten);
}

void DocumentBuilder::endItem()
{
    spend(2 * m_r.value.size() + kTextCost);
    ++m_r.items;
    if (m_r.item.list < 0) {
        takeColumn(m_r.value, m_r.hasValue);
        return;
    }
    if (!TakePreferenceItem(m_dokument, m_r.item, m_r.name, m_r.value, m_r.hasValue))
        inexact(m_r.name, Finding::NotAsWritten);
}

// Pairs by position: key, value. A key without text is the empty column name, as
// the writer writes it; an unpaired last key is not kept.
void DocumentBuilder::takeColumn(std::string_view text, bool hasValue)
{
    const bool key = m_r.items % 2 == 1;
    if (m_r.name != (key ? "kolumnnamn" : "kolumndata"))
        inexact(m_r.name, Finding::NotAsWritten);
    if (key) {
        m_r.key = hasValue ? Text(text) : QString();
        m_r.keyPending = true;
        return;
    }
    m_r.keyPending = false;
    Dictionary& kolumner = static_cast<Handelse&>(*m_r.element).Kolumner;
    if (!std::exchange(m_r.columnsOwn, true))
        spend(std::size_t(kolumner.count()) * kColumnCost);
    if (hasValue)
        kolumner.setValue(m_r.key, Value(Text(text)));
    // Save writes the columns in the event's order, each once.
    const int position = kolumner.indexOf(m_r.key);
    if (position <= m_r.item.lastKey || (!hasValue && !kolumner.valueAt(position).toText().isEmpty()))
        inexact("kolumndata", Finding::NotAsWritten);
    m_r.item.lastKey = std::max(m_r.item.lastKey, position);
}

bool DocumentBuilder::countAsExpected() const
{
    const int expected = m_r.item.list < 0 ? m_r.items : m_r.items - 1;
    // The writer's own count is plain decimal: compared without a detour through text.
    if (WrittenAsInteger(expected, m_r.count))
        return true;
    return TextToDouble(Text(m_r.count)) == double(expected);
}

void DocumentBuilder::endList()
{
    if (m_r.item.list >= 0)
        m_r.listItems[std::size_t(m_r.item.list)] = m_r.items;
    if (!countAsExpected())
        m_r.notices << DynStrings::strErrorIrreg()
                + (m_r.item.list < 0 ? Text(m_r.elementName) : QStringLiteral("preferences"));
    if (m_r.keyPending)
        inexact("kolumnnamn");
}

void DocumentBuilder::attachCause()
{
    auto orsak = std::static_pointer_cast<Orsak>(m_r.element);
    // The owner is the cursor or one of its owners, up to the event at the top.
    std::shared_ptr<QORSObjekt> agare = m_r.causeCursor;
    while (agare && agare->IDNRStr != m_r.parentIDText
        && agare->IDNRStr.compare(m_r.parentIDText, Qt::CaseInsensitive) != 0)
        agare = agare->kind() == ElementKind::Orsak ? agare->parent.lock() : nullptr;
    if (!agare) {
        irregular();
        agare = m_r.currentEvent;
        if (!agare)
            return;
    } else if (m_r.causeNamesParent && agare->IDNRStr != m_r.causeParentID) {
        inexact("parentID", Finding::NotAsWritten);
    } else if (OwnerOfItsId(*agare) && firstInexact(m_r.inexactShown)) {
        // Causes below the deepest numbered level of an older file share their
        // ancestor's id: the cause may belong to any of them.
        m_r.notices << DynStrings::strReadCauseOwnerUnclear().arg(where(orsak.get()));
    }
    agare->AddOrsak(orsak);
    flagPart(agare.get());
    m_r.causeCursor = orsak;
}

void DocumentBuilder::flagPart(const QORSObjekt* owner)
{
    if (owner)
        SetCauseFieldFlags(m_dokument, static_cast<Orsak&>(*m_r.element), *owner);
    else
        SetPartFieldFlags(m_dokument, *m_r.element);
    m_r.partsFlagged = true;
}

void DocumentBuilder::endTopLevel()
{
    if (!m_r.element) {
        endPreferences();
        return;
    }
    if (m_r.element->kind() == ElementKind::Orsak)
        attachCause();
    else if (m_r.element->kind() == ElementKind::Handelse)
        m_r.causeCursor = m_r.element;
    else
        flagPart();
    m_r.element.reset();
}

// The event column lists are brought to one length, and those of the parts keep
// theirs: a list of the text that this lengthens is not written back as it
// stands. (A snapshot older than columns the window added since keeps them.)
void DocumentBuilder::endPreferences()
{
    JamnaKolumnlistorna(m_dokument);
    for (int list = 1; list < int(m_r.listItems.size()); ++list) {
        const int items = m_r.listItems[std::size_t(list)];
        const qsizetype length = PreferenceListLength(m_dokument, list);
        if (items >= 0 && items < length && m_source != Textkalla::Ogonblicksbild && firstInexact(m_r.inexactShown))
            m_r.notices << DynStrings::strReadListLengthened().arg(
                Text(PreferenceListName(list)), QString::number(items), QString::number(length));
    }
}

void DocumentBuilder::finish()
{
    if (m_r.closesWindow)
        return;
    if (m_r.eventNamesChild)
        inexact("childID", Finding::NotAsWritten, m_dokument.Handelserna.last().get());
    // A part the text ends in (a damaged file) was never completed.
    if (m_r.element && m_r.element->kind() != ElementKind::Handelse && m_r.element->kind() != ElementKind::Orsak)
        flagPart();
    // The elements take the drawn-field flags and the top alignment of the settings
    // just read; the parts have them already unless the settings changed after.
    if (m_r.partFlagsStale)
        SetAllRitaPara(m_dokument);
    else
        SetEventsFieldFlags(m_dokument);
}
