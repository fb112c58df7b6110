#pragma once
// Writes the XML text of a document straight into a byte buffer, element by
// element. Every edit serialises the whole document twice (snapshot and autosave),
// so the writer builds no tree: it emits the text that the document tree would
// serialise to, escaping as it goes. Reading the text back with pugixml gives the
// tree the writer describes.
//
// Layout: one element per line, children indented by one tab per level. Texts are
// UTF-8; "&", "<" and ">" are escaped, a carriage return as "&#13;" (a parser
// would read a raw one as a line feed), and inside attributes also the quote,
// tab and line feed (a parser would turn raw ones into blanks). So every text
// reads back as it was written, in any conforming parser.
//
// Characters that XML 1.0 cannot carry, raw or as a reference, are dropped: the
// control characters other than tab, line feed and carriage return (U+0000 to
// U+001F), U+FFFE, U+FFFF and unpaired surrogates (TillatetTecken, XmlTecken.h),
// so a text that holds them reads back from any file or snapshot without them.
#include "platform/Colour.h"

#include <QByteArray>
#include <QStringView>
#include <string_view>

// True for a name that XML 1.0 allows (its fifth edition's name characters) and
// that is no namespace prefix and name (no ":", which would need a declaration):
// the names written as element names from data.
bool ArXmlNamn(QStringView namn);

class XmlSkrivare
{
public:
    // Appends to `ut`; the caller owns the buffer. While the writer works the buffer
    // holds spare room at its end: it has its final size once Avsluta has run (the
    // destructor runs it too).
    explicit XmlSkrivare(QByteArray& ut);
    ~XmlSkrivare();
    XmlSkrivare(const XmlSkrivare&) = delete;
    XmlSkrivare& operator=(const XmlSkrivare&) = delete;
    void Avsluta();

    void Deklaration();
    // Starts an element; attributes may follow until the first child or its end.
    void Oppna(std::string_view namn);
    void Attribut(std::string_view namn, QStringView varde);
    void Attribut(std::string_view namn, qint64 varde);
    // Ends the element that was opened last.
    void Stang(std::string_view namn);

    // A child element that holds one text: <namn>text</namn>. An empty text gives
    // <namn><![CDATA[]]></namn>, which reads back as an empty value; <namn></namn>
    // would read as no value at all, which leaves a field at its default.
    void Varde(std::string_view namn, QStringView text);
    void Varde(std::string_view namn, qint64 tal);
    void Varde(std::string_view namn, bool sant);
    void Varde(std::string_view namn, Colour farg);
    // Whether a character that no document can hold was left out of a text.
    bool LeftOut() const { return m_leftOut; }

private:
    void StangStarttaggen();
    void NyRad();
    void Ascii(std::string_view text);
    void Escapad(QStringView text, bool iAttribut);
    void Tecken(char c);
    // Room for at least n more bytes at m_p.
    void Plats(qsizetype n);
    void Vaxa(qsizetype n);

    QByteArray& m_ut;
    char* m_p = nullptr; // where the next byte goes
    char* m_slut = nullptr; // end of the room
    int m_djup = 0;
    bool m_starttaggOppen = false;
    bool m_harBarn = false;
    bool m_leftOut = false;
};
