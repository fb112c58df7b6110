#pragma once
// The common base of the five kinds of analysis element: event (Handelse),
// deviation (Avvikelse), barrier (Barriar), cause (Orsak) and text box (Fritext).
//
// Ownership: a document owns its events, an event its parts, a cause its
// sub-causes, all through std::shared_ptr. `parent` and `child` are links, never
// owners: std::weak_ptr, so a link to an element that has left the analysis reads
// as empty instead of pointing at freed memory. Elements are therefore always made
// through the kinds' Create functions, which hand out a shared_ptr.
//
// Operations that other subsystems specify (placement, sizing, drawing, hit tests,
// XML nodes) are free functions in those subsystems' folders; they dispatch on
// kind().
#include "platform/Colour.h"
#include "platform/Strings.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <utility>

class Orsak;

enum class ElementKind { Handelse, Avvikelse, Barriar, Orsak, Fritext };

class QORSObjekt : public std::enable_shared_from_this<QORSObjekt>
{
public:
    virtual ~QORSObjekt() = default;
    QORSObjekt(const QORSObjekt&) = delete;
    QORSObjekt& operator=(const QORSObjekt&) = delete;

    virtual ElementKind kind() const = 0;

    // --- fields, in declaration order ---
    QString namn; // title
    QString beskrivning; // description; the whole text of a text box
    QString IDNRStr; // id in internal letters (H3, H3-A, H3-O1.2, H3-T1)
    qint64 Xpos = -1; // a text box holds the offset from its event
    qint64 Ypos = -1;
    qint64 w = 100;
    qint64 h = 30;
    QString rutFont = QStringLiteral("Calibri");
    Colour textColor = Colour(0x01000000);
    Colour frameColor = Colour(0x000000);
    Colour backColor = Colour(0xFFFFFF);
    qint64 lineSize = 2;
    qint64 fontSize = 10;
    qint64 hornRundning = 0;
    qint64 typ = 0;
    QList<bool> dennaKolumnRitas = QList<bool>(5, false); // field flags
    bool markeratElement = false;
    bool fastVidd = true;
    qint64 minMaxVidd = 100;
    std::weak_ptr<QORSObjekt> parent;
    qint64 textensYtaX = 0;
    qint64 textensYtaY = 0;
    qint64 textensYtaW = 0;
    qint64 textensYtaH = 0;
    std::weak_ptr<QORSObjekt> child;
    bool automatiskPlacering = true;
    bool autoHojd = true;

    // Field flag i; a flag beyond the list reads False.
    bool Flag(qsizetype i) const { return i >= 0 && i < dennaKolumnRitas.size() && dennaKolumnRitas[i]; }
    // Sets field flag i, growing the list with False entries when it is too short.
    void SetFlag(qsizetype i, bool on);

    // --- the element model's own operations ---
    // Box text: each shown field followed by the 7-character text "Chr(29)".
    HashadText GetRutText() const { return m_rutText(RutTextensDelar()); }
    // Type letter: first character after the id's first "-", "H" when there is none.
    QString GetElementType() const;
    // The event number (true) or the part number (false) read from the id.
    virtual qint64 GetElementIndex(bool eventNumber) const;
    // Attaches a cause; -1 for kinds that take none.
    virtual qint64 AddOrsak(const std::shared_ptr<Orsak>& orsak);
    qint64 GetTimeIndex() const { return GetElementIndex(true); }
    // Number of direct causes; 0 for kinds that take none.
    virtual qint64 GetAntalOrsaker() const { return 0; }
    qint64 GetUppgifterAntal() const { return 0; }
    // Takes over the source's look (for a deviation, of the box last hit), then sizes.
    void SetSammaUtseende(const QORSObjekt& source);
    // The id with the display letters of the UI text table (H3-O1.2 -> E3-C1.2).
    QString GetTranslatedIDNR() const;
    // Resets the look and the default box size, then sizes.
    virtual void SetDefault();
    // Does nothing in every kind; kept because callers may call it on any element.
    void SetChild(const std::shared_ptr<QORSObjekt>&) { }
    // The box and look fields every kind's copy takes over: id, description, box,
    // font, colours, pen, corners, type, fixed width and the field flags (the list
    // is copied, so a copy pasted into another window keeps flags of its own).
    void CopyBoxFields(const QORSObjekt& source);

protected:
    // A hidden argument of the kinds' constructors: only the kinds' Create functions
    // can name it, so no element exists outside a shared_ptr.
    struct Tag {
        explicit Tag() = default;
    };
    // The base construction steps: the name without CR LF, sizing settings, parent
    // link, pen width, corner radius, standard width and five False field flags.
    QORSObjekt(const QString& name, const std::shared_ptr<QORSObjekt>& owner);

    // The box text's parts in order, joined as they stand.
    virtual QStringList RutTextensDelar() const;
    // The base box text's parts from field flags 0 (id), 1 (title) and 2 (description).
    QStringList BaseRutTextDelar() const;

private:
    mutable SammanfogadText m_rutText;
};

// The display letters of the type letters H, A, B, O, T and U, as the UI text
// table gives them when fetched; a caller that translates many ids fetches them once.
struct IdBokstaver {
    QString H, A, B, O, T, U;
    static IdBokstaver Nu();
    // Each type letter with its display letter, in the order TranslateId replaces them.
    std::array<std::pair<QChar, QString>, 6> Par() const;
};
// An id in internal letters with each type letter replaced by its display letter,
// each step working on the result of the one before (H3-O1.2 -> E3-C1.2).
QString TranslateId(QString idnr, const IdBokstaver& bokstaver);

// The kind-specific deep copy of any element; the copy has no parent.
std::shared_ptr<QORSObjekt> CloneElement(const QORSObjekt& element);

// The title as the constructors take it: every CR LF removed, lone CR or LF kept.
QString RemoveLineEnds(const QString& name);
