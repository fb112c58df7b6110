#include "fileformat/Libxml2Reading.h"

#include "fileformat/AttributeLimit.h"
#include "fileformat/DeclaredEncoding.h"
#include "fileformat/DocumentBuilder.h"
#include "fileformat/ReadingBudget.h"
#include "fileformat/Tvattning.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <deque>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

// No document may make the reader open a file or a connection: an external
// entity or DTD is never loaded, whatever the options say.
xmlParserInputPtr NoExternalLoading(const char*, const char*, xmlParserCtxtPtr)
{
    return nullptr;
}

void Quiet(void*, const char*, ...) { }

// No external loading, set once; libxml2's errors go to the reading's result,
// never to the standard error, on each thread that reads (libxml2 keeps that
// setting for each thread).
void SetUp()
{
    static const bool installed = (xmlSetExternalEntityLoader(NoExternalLoading), true);
    (void)installed;
    xmlSetGenericErrorFunc(nullptr, Quiet);
}

std::string_view Text(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

std::string_view Text(const xmlChar* text, int length)
{
    return std::string_view(reinterpret_cast<const char*>(text), std::size_t(length));
}

struct ReadingError {
    QString message;
    int code = 0;
    FilePlace place {};
};

ReadingError ErrorOf(const xmlError* error)
{
    if (!error)
        return {};
    return { error->message ? QString::fromUtf8(error->message).trimmed() : QString(), error->code,
        { error->line, error->int2 } };
}

// Where a reading stands in its text: the bytes it has read, and the place.
struct TextPlace {
    long offset = -1;
    FilePlace place {};
};

TextPlace PlaceOf(xmlParserCtxtPtr parser)
{
    return { xmlByteConsumed(parser), { xmlSAX2GetLineNumber(parser), xmlSAX2GetColumnNumber(parser) } };
}

// What the reading's own parser context hands the builder.
struct Receiver {
    xmlParserCtxtPtr own; // the reading's context; libxml2 makes others for entities
    DocumentBuilder& builder;
    Libxml2Reading& reading;
    QByteArrayView bytes {}; // what the reading reads
    bool recovering = false; // libxml2's recovering reading
    bool huge = true; // libxml2's limits lifted: no entity is declared
    bool entityDeclaredHuge = false; // a reading with limits lifted met an entity's declaration
    bool tooDeep = false; // nested deeper than kDeepestNesting
    bool rootSeen = false;
    int depth = 0; // of the elements open
    const Progress* progress = nullptr; // told every kProgressEvery start tags
    unsigned elements = 0;
    std::optional<TextPlace> rootEnd {}; // where the root element ended
    std::optional<ReadingError> firstError {}; // the first fatal error
    std::optional<TextPlace> lastError {}; // where the last fatal error was met
    bool prefixUnbound = false; // a namespace error: a prefix that no declaration binds
    std::optional<ReadingError> stoppedAt {}; // the fatal error the reading was stopped at
    std::unordered_map<std::string, int> defaults {}; // attributes with a declared default, by element
    // Room for prefixed names and for attribute values with references: an
    // element's are all held at once, so growing the room may move none of them.
    std::deque<std::string> names {};
    std::deque<std::string> values {};
    std::vector<XmlAttribute> attributes {};

    // The name as XML writes it: "prefix:name" or "name".
    std::string_view Name(std::size_t place, const xmlChar* local, const xmlChar* prefix)
    {
        if (!prefix)
            return Text(local);
        if (names.size() <= place)
            names.resize(place + 1);
        names[place].assign(Text(prefix)).append(1, ':').append(Text(local));
        return names[place];
    }

    // An attribute's value as libxml2 hands it over without substituting entities:
    // each "&" of the text as "&#38;", a reference to an entity as it stands.
    std::string_view Value(std::size_t place, const xmlChar* start, const xmlChar* end)
    {
        const std::string_view data(reinterpret_cast<const char*>(start), std::size_t(end - start));
        if (data.find('&') == std::string_view::npos)
            return data;
        if (values.size() <= place)
            values.resize(place + 1);
        std::string& value = values[place];
        value.assign(data);
        for (std::size_t i = value.find('&'); i != std::string::npos; i = value.find('&', i + 1)) {
            if (value.compare(i, 5, "&#38;") == 0) {
                value.erase(i + 1, 4);
            } else {
                reading.entityReference = true;
            }
        }
        return value;
    }
};

// The reading under way on this thread. libxml2 hands every handler the parser
// context its event comes from, as its own SAX2 handlers take it: the reading's,
// or one it makes to check an entity's content. A context has no room for the
// reading's data that a documented function reaches. User data given in place of
// the context would reach the entity checks' handlers too, and libxml2's own
// handlers, which the reading keeps for the DOCTYPE, the declarations and the
// entities' content, take only a context. (In the model the compiler picks for a
// library, GCC saves the handlers' arguments around each access.)
[[gnu::tls_model("initial-exec")]] thread_local Receiver* t_reading = nullptr;

// libxml2 keeps a tree of an entity's content, which the reading pays for: past the
// budget both readings stop.
void SpendOnEntity(void* parser, std::size_t text = 0)
{
    Receiver* receiver = t_reading;
    if (receiver && !receiver->builder.spend(kLibxml2NodeCost + text)) {
        xmlStopParser(static_cast<xmlParserCtxtPtr>(parser));
        xmlStopParser(receiver->own);
    }
}

// Makes a receiver the thread's reading for as long as it lives.
class ReadingOnThisThread
{
public:
    explicit ReadingOnThisThread(Receiver& receiver)
        : m_before(std::exchange(t_reading, &receiver))
    {
    }
    ~ReadingOnThisThread() { t_reading = m_before; }
    ReadingOnThisThread(const ReadingOnThisThread&) = delete;
    ReadingOnThisThread& operator=(const ReadingOnThisThread&) = delete;

private:
    Receiver* m_before;
};

// The receiver of an event from the reading's own context; none for the contexts
// libxml2 makes to check an entity's content, whose events go to libxml2's own
// handlers, which keep what they build with the entity.
Receiver* Own(void* parser)
{
    Receiver* receiver = t_reading;
    return receiver && receiver->own == parser ? receiver : nullptr;
}

constexpr unsigned kProgressEvery = 4096;

[[gnu::noinline]] void TellProgress(Receiver& receiver)
{
    if (!(*receiver.progress)(xmlByteConsumed(receiver.own), receiver.bytes.size())) {
        receiver.reading.cancelled = true;
        xmlStopParser(receiver.own);
    }
}

// The attribute limit holds on every text libxml2 reads a start tag from: the
// file as it stands, checked before the reading (ReadWithLibxml2); the rest of
// the file in the encoding its declaration names, when that reads it otherwise;
// the replacement text of each entity, as it is declared. The attributes that
// declared defaults add to an element are counted as they are declared. Each
// check comes before libxml2 reads a start tag of what it checks, and a document
// that fails one is refused; an element libxml2 delivers with more attributes
// than the limit is refused too, whatever libxml2's release decodes.
void RefuseForAttributes(Receiver& receiver)
{
    receiver.reading.tooManyAttributes = true;
    xmlStopParser(receiver.own);
}

// An element with attributes, a prefix or namespace declarations.
[[gnu::noinline]] void ElementWithMoreStarts(Receiver& receiver, const xmlChar* localName, const xmlChar* prefix,
    int namespaceCount, const xmlChar** namespaces, int attributeCount, const xmlChar** attributes)
{
    receiver.attributes.clear();
    // Five pointers each: local name, prefix, namespace, value and its end.
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar* const* a = attributes + 5 * i;
        receiver.attributes.push_back(
            { receiver.Name(std::size_t(i) + 1, a[0], a[1]), receiver.Value(std::size_t(i), a[3], a[4]) });
    }
    receiver.builder.startElement(receiver.Name(0, localName, prefix), receiver.attributes);
    // A namespace declaration is no part of the analysis.
    if (namespaceCount > 0)
        receiver.builder.notTaken(namespaces[0] ? "xmlns:" + std::string(Text(namespaces[0])) : "xmlns");
}

void ElementStarts(void* parser, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
    int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount, const xmlChar** attributes)
{
    Receiver* receiver = Own(parser);
    if (!receiver) {
        SpendOnEntity(parser);
        xmlSAX2StartElementNs(
            parser, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount, attributes);
        return;
    }
    receiver->rootSeen = true;
    if (++receiver->depth > kDeepestNesting) {
        receiver->tooDeep = true;
        xmlStopParser(receiver->own);
        return;
    }
    // The checks before the reading keep libxml2 from a tag of many attributes;
    // what it delivers is held to the limit too.
    if (attributeCount + namespaceCount > kMostAttributes) {
        RefuseForAttributes(*receiver);
        return;
    }
    // Most elements of a document are a bare name: taken without a list to fill.
    if (attributeCount == 0 && !prefix && namespaceCount == 0)
        receiver->builder.startElement(Text(localName), {});
    else
        ElementWithMoreStarts(*receiver, localName, prefix, namespaceCount, namespaces, attributeCount, attributes);
    if (receiver->builder.overBudget())
        xmlStopParser(receiver->own);
    if (++receiver->elements % kProgressEvery == 0 && receiver->progress)
        TellProgress(*receiver);
}

// Where the root ends is kept: a reading may stop after it (a NUL character, the
// recovering reading at a root closed early) and leave elements unread.
[[gnu::noinline]] void RootEnds(Receiver& receiver)
{
    receiver.rootEnd = PlaceOf(receiver.own);
}

void ElementEnds(void* parser, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri)
{
    if (Receiver* receiver = Own(parser)) {
        receiver->builder.endElement();
        if (--receiver->depth == 0)
            RootEnds(*receiver);
        if (receiver->builder.overBudget())
            xmlStopParser(receiver->own);
    } else {
        xmlSAX2EndElementNs(parser, localName, prefix, uri);
    }
}

void CharacterData(void* parser, const xmlChar* characters, int length)
{
    if (Receiver* receiver = Own(parser)) {
        receiver->builder.text(Text(characters, length), false);
    } else {
        SpendOnEntity(parser, std::size_t(length));
        xmlSAX2Characters(parser, characters, length);
    }
}

void Cdata(void* parser, const xmlChar* characters, int length)
{
    if (Receiver* receiver = Own(parser))
        receiver->builder.text(Text(characters, length), true);
    else
        xmlSAX2CDataBlock(parser, characters, length);
}

void Comment(void* parser, const xmlChar* text)
{
    if (Receiver* receiver = Own(parser))
        receiver->builder.notTaken("#comment");
    else
        xmlSAX2Comment(parser, text);
}

void Instruction(void* parser, const xmlChar* target, const xmlChar* data)
{
    if (Receiver* receiver = Own(parser))
        receiver->builder.notTaken(Text(target));
    else
        xmlSAX2ProcessingInstruction(parser, target, data);
}

// A reference to an entity other than the five stands as it is written.
void EntityReference(void* parser, const xmlChar* names)
{
    if (Receiver* receiver = Own(parser)) {
        receiver->reading.entityReference = true;
        receiver->builder.entityReference(Text(names));
    } else {
        xmlSAX2Reference(parser, names);
    }
}

// The reading's receiver, for the events that only the reading's own context
// sends.
Receiver& Current()
{
    return *t_reading;
}

// Comes after the XML declaration, when libxml2 has chosen how it decodes the
// file, and before the first start tag: the text libxml2 reads in the encoding
// the declaration names is checked as it will read it.
void DocumentStarts(void* parser)
{
    xmlSAX2StartDocument(parser);
    Receiver& receiver = Current();
    const std::optional<QByteArray> text = TextAfterTheDeclaration(receiver.bytes);
    if (!text) {
        receiver.stoppedAt = ReadingError { QStringLiteral("The file is too large"), XML_ERR_NO_MEMORY };
        xmlStopParser(receiver.own);
    } else if (!TextAttributesWithinLimit(*text)) {
        RefuseForAttributes(receiver);
    }
}

void EntityDeclared(
    void* parser, const xmlChar* name, int type, const xmlChar* publicId, const xmlChar* systemId, xmlChar* content)
{
    // With its limits lifted libxml2 would expand an entity in an attribute value
    // without bound: such a document is read again within them.
    if (Receiver& receiver = Current(); receiver.huge) {
        receiver.entityDeclaredHuge = true;
        xmlStopParser(receiver.own);
        return;
    }
    xmlSAX2EntityDecl(parser, name, type, publicId, systemId, content);
    if (content && !TextAttributesWithinLimit(Text(content)))
        RefuseForAttributes(Current());
}

void AttributeDeclared(void* parser, const xmlChar* element, const xmlChar* name, int type, int def,
    const xmlChar* defaultValue, xmlEnumerationPtr tree)
{
    xmlSAX2AttributeDecl(parser, element, name, type, def, defaultValue, tree);
    if (!defaultValue || def == XML_ATTRIBUTE_IMPLIED || def == XML_ATTRIBUTE_REQUIRED)
        return;
    // Each declaration counts, a name declared again too, though libxml2 adds only
    // the first declaration of a name to the element's start tags: the count is
    // never less than what libxml2 adds.
    Receiver& receiver = Current();
    if (++receiver.defaults[std::string(Text(element))] > kMostAttributes)
        RefuseForAttributes(receiver);
}

// A reading that does not recover stops at its first fatal error. libxml2 turns
// its events off at such an error and reads on without them: through the file
// unchecked, when the error comes before the document starts, and adding the
// defaults declared after it uncounted. The reading gives no document then
// anyway; the cleaning retry and the recovering reading follow as ever, and the
// reading's error is the one it stopped at, the first damage: libxml2 may go on in
// the declaration it was stopped in and report errors of the text it no longer
// holds. Everything is told by the error and the reading's own events: libxml2's
// state is not its interface.
void ErrorFound(void* parser, const xmlError* error)
{
    Receiver* receiver = Own(parser);
    if (!receiver)
        return;
    if (error->domain == XML_FROM_NAMESPACE && error->level >= XML_ERR_ERROR)
        receiver->prefixUnbound = true;
    if (error->level != XML_ERR_FATAL)
        return;
    if (receiver->recovering) {
        receiver->lastError = PlaceOf(receiver->own);
        return;
    }
    if (!receiver->firstError)
        receiver->firstError = ErrorOf(error);
    if (!receiver->stoppedAt && !receiver->rootSeen)
        receiver->stoppedAt = receiver->firstError;
    xmlStopParser(receiver->own);
}

// libxml2's own handlers keep the document's DOCTYPE, declaration, entities and
// encoding; the content goes to the builder.
void ContentToBuilder(xmlSAXHandler& sax)
{
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = ElementStarts;
    sax.endElementNs = ElementEnds;
    sax.characters = CharacterData;
    sax.ignorableWhitespace = CharacterData;
    sax.cdataBlock = Cdata;
    sax.reference = EntityReference;
    sax.comment = Comment;
    sax.processingInstruction = Instruction;
    sax.startDocument = DocumentStarts;
    sax.entityDecl = EntityDeclared;
    sax.attributeDecl = AttributeDeclared;
    // libxml2 2.12 hands the error over as const, earlier releases not.
    sax.serror = [](void* parser, auto* error) { ErrorFound(parser, error); };
}

// The encoding name in upper case without its signs: "utf-16le" gives "UTF16LE".
QByteArray Simplified(const char* names)
{
    QByteArray simple;
    for (const char* p = names; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            simple += char(std::toupper(static_cast<unsigned char>(*p)));
    return simple;
}

struct Mark {
    QByteArrayView bytes;
    QList<QByteArray> names; // the declared names that agree with it
};

// True when the file begins with a byte-order mark and declares an encoding that
// the mark does not name. libxml2 then reads by the declaration; every other
// reader, and the user's editor, by the mark.
bool MarkAndDeclarationDisagree(QByteArrayView bytes, const xmlDoc& document)
{
    if (!document.encoding)
        return false;
    // UTF-32LE's mark begins with UTF-16LE's, so it comes first.
    static const std::array<Mark, 5> marks { {
        { QByteArrayView("\xFF\xFE\0\0", 4), { "UTF32", "UTF32LE", "UCS4", "UCS4LE" } },
        { QByteArrayView("\0\0\xFE\xFF", 4), { "UTF32", "UTF32BE", "UCS4", "UCS4BE" } },
        { QByteArrayView("\xEF\xBB\xBF", 3), { "UTF8" } },
        { QByteArrayView("\xFF\xFE", 2), { "UTF16", "UTF16LE" } },
        { QByteArrayView("\xFE\xFF", 2), { "UTF16", "UTF16BE" } },
    } };
    const QByteArray declared = Simplified(reinterpret_cast<const char*>(document.encoding));
    for (const Mark& mark : marks)
        if (bytes.startsWith(mark.bytes))
            return !mark.names.contains(declared);
    return false;
}

bool DeclaresSomething(const xmlDoc& document)
{
    const xmlDtd* dtd = document.intSubset;
    return document.extSubset || (dtd && (dtd->children || dtd->ExternalID || dtd->SystemID));
}

using ParserContext = std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)>;
using Libxml2Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// A parser context with the reading's handlers, which each reading of it
// (xmlCtxtReadMemory) keeps. libxml2 2.9 takes handlers only where it makes a
// context for pushed or read input; the input it is made with is never read.
ParserContext ContextWithHandlers()
{
    xmlSAXHandler sax {};
    ContentToBuilder(sax);
    return ParserContext(xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr), &xmlFreeParserCtxt);
}

// One reading of the bytes into the builder, started afresh; the document that
// libxml2 gives (without content: that went to the builder), or none where it
// refused the bytes.
Libxml2Document Parse(xmlParserCtxt* parser, Receiver& receiver, QByteArrayView bytes, int added)
{
    receiver.builder.restart();
    receiver.bytes = bytes;
    receiver.recovering = (added & XML_PARSE_RECOVER) != 0;
    receiver.rootSeen = false;
    receiver.depth = 0;
    receiver.rootEnd.reset();
    receiver.lastError.reset();
    receiver.prefixUnbound = false;
    receiver.stoppedAt.reset();
    receiver.firstError.reset();
    receiver.defaults.clear();
    receiver.reading.entityReference = false;
    const int set
        = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | (receiver.huge ? XML_PARSE_HUGE : 0) | added;
    return Libxml2Document(
        xmlCtxtReadMemory(parser, bytes.constData(), int(bytes.size()), nullptr, nullptr, set), &xmlFreeDoc);
}

// The characters of a text as units of its encoding's width, as libxml2 tells
// UTF-16 and UTF-32 from the first bytes: enough to find markup, which is ASCII.
class Units
{
public:
    explicit Units(QByteArrayView bytes)
        : m_bytes(bytes)
    {
        const auto at = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x100; };
        if ((at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0) || (at(0) != 0 && at(1) == 0 && at(2) == 0)) {
            m_width = 4;
        } else if ((at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) || (at(0) == 0 && at(1) == 0)) {
            m_width = 4;
            m_bigEndian = true;
        } else if ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) != 0 && at(1) == 0)) {
            m_width = 2;
        } else if ((at(0) == 0xFE && at(1) == 0xFF) || at(0) == 0) {
            m_width = 2;
            m_bigEndian = true;
        }
    }

    qsizetype size() const { return m_bytes.size() / m_width; }
    qsizetype unitOf(long offset) const { return qsizetype(offset) / m_width; }

    // The unit at `i`; 0x80 for one beyond ASCII, -1 past the end.
    int operator[](qsizetype i) const
    {
        if (i >= size())
            return -1;
        std::uint32_t code = 0;
        for (int b = 0; b < m_width; ++b) {
            const int shift = 8 * (m_bigEndian ? m_width - 1 - b : b);
            code |= std::uint32_t(static_cast<unsigned char>(m_bytes[i * m_width + b])) << shift;
        }
        return code < 0x80 ? int(code) : 0x80;
    }

    bool at(qsizetype i, std::string_view ascii) const
    {
        for (std::size_t k = 0; k < ascii.size(); ++k)
            if ((*this)[i + qsizetype(k)] != ascii[k])
                return false;
        return true;
    }

    // Past the next `end` from `i`, or the end of the text.
    qsizetype past(qsizetype i, std::string_view end) const
    {
        for (; i < size(); ++i)
            if (at(i, end))
                return i + qsizetype(end.size());
        return size();
    }

private:
    QByteArrayView m_bytes;
    int m_width = 1;
    bool m_bigEndian = false;
};

bool NameStart(int unit)
{
    return unit == 0x80 || unit == '_' || unit == ':' || std::isalpha(unit);
}

bool NameUnit(int unit)
{
    return NameStart(unit) || unit == '-' || unit == '.' || std::isdigit(unit);
}

// The start tags from `i` on, events among them; comments, CDATA sections,
// processing instructions and declarations passed over.
Unread ElementsFrom(const Units& units, qsizetype i)
{
    Unread unread;
    while (i < units.size()) {
        if (units[i] != '<') {
            ++i;
            continue;
        }
        if (units.at(i, "<!--")) {
            i = units.past(i + 4, "-->");
        } else if (units.at(i, "<![CDATA[")) {
            i = units.past(i + 9, "]]>");
        } else if (units.at(i, "<?")) {
            i = units.past(i + 2, "?>");
        } else if (units.at(i, "<!")) {
            i = units.past(i + 2, ">");
        } else if (NameStart(units[i + 1])) {
            ++unread.elements;
            unread.events += units.at(i + 1, "handelse") && !NameUnit(units[i + 9]);
            ++i;
        } else {
            ++i;
        }
    }
    return unread;
}

// After a reading of `text`: the elements it left unread. libxml2 takes a NUL
// character for the end of the text, silently after the root; the recovering
// reading stops after a root that an error closed early, or at an error it cannot
// read past.
std::optional<Unread> UnreadAfter(const Receiver& receiver, QByteArrayView text, bool wellFormed)
{
    const Units units(text);
    std::optional<TextPlace> stop = receiver.rootEnd;
    if (!stop && !wellFormed)
        stop = receiver.lastError;
    if (!stop || stop->offset < 0)
        return std::nullopt;
    qsizetype from = units.unitOf(stop->offset);
    int line = stop->place.line;
    if (wellFormed) {
        // What follows the root up to a NUL is what libxml2 read after it.
        while (from < units.size() && units[from] != 0)
            line += units[from++] == '\n';
        const auto blank
            = [](int unit) { return unit == 0 || unit == ' ' || unit == '\n' || unit == '\r' || unit == '\t'; };
        qsizetype rest = from;
        while (rest < units.size() && blank(units[rest]))
            ++rest;
        if (rest >= units.size())
            return std::nullopt;
    }
    Unread unread = ElementsFrom(units, from);
    if (!wellFormed && unread.elements == 0)
        return std::nullopt;
    unread.from = { line, wellFormed ? 0 : stop->place.column };
    return unread;
}

// An error for a limit that libxml2 keeps unless it is lifted: nesting, the length
// of a name, an attribute value, a CDATA section, a comment, a processing
// instruction.
bool PastLimit(const ReadingError& error)
{
    switch (error.code) {
    case XML_ERR_NAME_TOO_LONG:
        return true;
    case XML_ERR_CDATA_NOT_FINISHED:
    case XML_ERR_COMMENT_NOT_FINISHED:
    case XML_ERR_PI_NOT_FINISHED:
    case XML_ERR_ATTRIBUTE_NOT_FINISHED:
        return error.message.contains(QLatin1String("too"));
    case XML_ERR_INTERNAL_ERROR:
        return error.message.contains(QLatin1String("XML_PARSE_HUGE"));
    default:
        return false;
    }
}

// A reading stopped for too many attributes, before its first start tag: nothing
// of it is kept.
Libxml2Reading Refused(const Libxml2Reading& reading, DocumentBuilder& builder)
{
    builder.restart();
    return reading;
}

} // namespace

Libxml2Reading ReadWithLibxml2(QByteArrayView bytes, DocumentBuilder& builder, const Progress& progress)
{
    SetUp();
    Libxml2Reading reading;
    // libxml2 counts sizes in int: a larger file is no document it can read.
    if (bytes.size() > INT_MAX) {
        reading.error = QStringLiteral("The file is too large");
        return reading;
    }
    if (!AttributesWithinLimit(bytes)) {
        reading.tooManyAttributes = true;
        return reading;
    }
    ParserContext parser = ContextWithHandlers();
    if (!parser)
        return reading;
    Receiver receiver { parser.get(), builder, reading };
    receiver.progress = progress ? &progress : nullptr;
    const ReadingOnThisThread current(receiver);
    Libxml2Document document = Parse(parser.get(), receiver, bytes, 0);
    if (receiver.entityDeclaredHuge) {
        // A context keeps the limits lifted once: the reading within them takes a new one.
        document.reset();
        parser = ContextWithHandlers();
        if (!parser)
            return reading;
        receiver.own = parser.get();
        receiver.huge = false;
        document = Parse(parser.get(), receiver, bytes, 0);
    }
    if (reading.tooManyAttributes || reading.cancelled)
        return Refused(reading, builder);
    if (receiver.tooDeep || (!document && !receiver.huge && receiver.firstError && PastLimit(*receiver.firstError))) {
        reading.pastLimit = true;
        if (!receiver.tooDeep) {
            reading.error = receiver.firstError->message;
            reading.errorCode = receiver.firstError->code;
            reading.errorPlace = receiver.firstError->place;
        }
        return Refused(reading, builder);
    }
    reading.wellFormed = document != nullptr;
    QByteArrayView read = bytes;
    QByteArray cleaned;
    if (!document) {
        const ReadingError error
            = receiver.stoppedAt.value_or(receiver.firstError.value_or(ErrorOf(xmlCtxtGetLastError(parser.get()))));
        reading.error = error.message;
        reading.errorCode = error.code;
        reading.errorPlace = error.place;
        // The cleaning retry; what still is no well-formed document, libxml2's
        // recovering reading.
        cleaned = Tvattad(bytes);
        read = cleaned;
        document = Parse(parser.get(), receiver, cleaned, 0);
        if (!document && !reading.tooManyAttributes && !receiver.tooDeep)
            document = Parse(parser.get(), receiver, cleaned, XML_PARSE_RECOVER);
        if (reading.tooManyAttributes || receiver.tooDeep || reading.cancelled) {
            reading.pastLimit = receiver.tooDeep;
            return Refused(reading, builder);
        }
    }
    if (!document || !receiver.rootSeen)
        return reading;
    reading.rootRead = true;
    reading.unread = UnreadAfter(receiver, read, reading.wellFormed);
    reading.markAndDeclarationDisagree = MarkAndDeclarationDisagree(bytes, *document);
    reading.readByMark = reading.markAndDeclarationDisagree && !bytes.startsWith("\xEF\xBB\xBF")
        && Simplified(reinterpret_cast<const char*>(document->encoding)) == "UTF8";
    reading.declaresSomething = DeclaresSomething(*document);
    // A DOCTYPE, declaring or not, is no part of the analysis.
    if (document->intSubset && !reading.declaresSomething)
        builder.notTaken("DOCTYPE");
    // A prefix that no declaration binds.
    if (reading.wellFormed && receiver.prefixUnbound)
        builder.notTaken("xmlns");
    return reading;
}
