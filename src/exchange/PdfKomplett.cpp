#include "exchange/PdfKomplett.h"

#include <QFile>
#include <optional>

namespace
{

// Reads the decimal number at `pos`, moving past it; nothing when no digit stands
// there or the number would not fit a position in a file.
std::optional<qint64> Tal(QByteArrayView text, qsizetype& pos)
{
    const qsizetype start = pos;
    qint64 tal = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        if (pos - start >= 15)
            return std::nullopt;
        tal = tal * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == start)
        return std::nullopt;
    return tal;
}

// Moves past spaces and line ends.
void ForbiBlanka(QByteArrayView text, qsizetype& pos)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r'))
        ++pos;
}

// True when the object `nummer` of `generation` begins at `pos`.
bool ObjektBorjar(QByteArrayView text, qint64 pos, qint64 nummer, qint64 generation)
{
    if (pos < 0 || pos >= text.size())
        return false;
    const QByteArray huvud
        = QByteArray::number(nummer) + ' ' + QByteArray::number(generation) + QByteArrayLiteral(" obj");
    return text.sliced(pos).startsWith(huvud);
}

// Every entry in use of the table at `pos` ("xref", then sections of a first
// number, a count and 20-byte entries, up to "trailer") leads to its object.
bool TabellenLederRatt(QByteArrayView text, qsizetype pos)
{
    constexpr qsizetype kPost = 20;
    pos += 4; // "xref"
    for (;;) {
        ForbiBlanka(text, pos);
        if (text.sliced(pos).startsWith("trailer"))
            return true;
        const std::optional<qint64> forsta = Tal(text, pos);
        ForbiBlanka(text, pos);
        const std::optional<qint64> antal = Tal(text, pos);
        if (!forsta || !antal || text.size() - pos < *antal * kPost)
            return false;
        ForbiBlanka(text, pos);
        for (qint64 i = 0; i < *antal; ++i, pos += kPost) {
            if (text.size() - pos < kPost)
                return false;
            const QByteArrayView post = text.sliced(pos, kPost);
            qsizetype las = 0;
            const std::optional<qint64> plats = Tal(post, las);
            ++las;
            const std::optional<qint64> generation = Tal(post, las);
            if (!plats || !generation || las + 2 > kPost || post[las] != ' ')
                return false;
            const char slag = post[las + 1];
            if (slag == 'n' && !ObjektBorjar(text, *plats, *forsta + i, *generation))
                return false;
            if (slag != 'n' && slag != 'f')
                return false;
        }
    }
}

} // namespace

bool PdfComplete(QByteArrayView pdf)
{
    if (!pdf.startsWith("%PDF-"))
        return false;
    const qsizetype startxref = pdf.lastIndexOf(QByteArrayView("startxref"));
    if (startxref < 0)
        return false;
    qsizetype pos = startxref + 9;
    ForbiBlanka(pdf, pos);
    const std::optional<qint64> tabell = Tal(pdf, pos);
    ForbiBlanka(pdf, pos);
    const QByteArrayView slut = pdf.sliced(pos);
    if (!tabell || *tabell >= startxref || (slut != "%%EOF\n" && slut != "%%EOF\r\n"))
        return false;
    return pdf.sliced(*tabell).startsWith("xref") && TabellenLederRatt(pdf, *tabell);
}

bool PdfFileComplete(const QString& path)
{
    QFile fil(path);
    if (!fil.open(QIODevice::ReadOnly) || fil.size() == 0)
        return false;
    // Mapped, not read: a job of thousands of pages makes a large file.
    const uchar* data = fil.map(0, fil.size());
    if (!data)
        return false;
    const bool hel = PdfComplete(QByteArrayView(data, fil.size()));
    fil.unmap(const_cast<uchar*>(data));
    return hel;
}
