#include "exchange/ReadingPreviews.h"

#include "exchange/Importtabell.h"
#include "exchange/SingleByteCodePages.h"
#include "exchange/Tabellavkodning.h"

#include <QStringDecoder>
#include <algorithm>
#include <vector>

namespace
{

// A line of the file to show: its bytes and its number, from 1.
struct Line {
    QByteArrayView bytes;
    qint64 number = 0;
};

// Of a longer line only its beginning is shown, cut where a byte below 0x40
// stands, which no set of several bytes uses inside a character.
constexpr qsizetype kShownBytes = 2048;

QByteArrayView Shown(QByteArrayView line)
{
    if (line.size() <= kShownBytes)
        return line;
    qsizetype end = kShownBytes;
    while (end > 0 && static_cast<unsigned char>(line[end - 1]) >= 0x40)
        --end;
    return line.first(end > 0 ? end : kShownBytes);
}

// The byte values the readings read otherwise: where a single-byte code page's
// table differs from another's, and every one beyond US-ASCII where a set of
// several bytes is among them.
BytesPresent DifferingBytes(const QStringList& readings)
{
    BytesPresent differs {};
    const ByteTable* first = nullptr;
    for (const QString& name : readings) {
        const ByteTable* table = SingleByteTable(name.toLatin1());
        if (!table) {
            for (std::size_t b = 0x80; b < differs.size(); ++b)
                differs[b] = true;
            return differs;
        }
        if (!first)
            first = table;
        for (std::size_t b = 0; b < differs.size(); ++b)
            differs[b] = differs[b] || (*table)[b] != (*first)[b];
    }
    return differs;
}

// The lines to show: the first kPreviewRows that hold a byte the readings read
// otherwise, else the first lines.
QList<Line> LinesToShow(QByteArrayView data, const QStringList& readings)
{
    const BytesPresent differs = DifferingBytes(readings);
    QList<Line> differing;
    QList<Line> first;
    qint64 number = 1;
    for (qsizetype start = 0; start < data.size() && differing.size() < kPreviewRows; ++number) {
        const qsizetype lf = data.indexOf('\n', start);
        const qsizetype end = lf < 0 ? data.size() : lf + 1;
        const QByteArrayView line = data.sliced(start, end - start);
        if (first.size() < kPreviewRows)
            first.append({ Shown(line), number });
        if (std::any_of(
                line.begin(), line.end(), [&differs](char b) { return differs[static_cast<unsigned char>(b)]; }))
            differing.append({ Shown(line), number });
        start = end;
    }
    return differing.isEmpty() ? first : differing;
}

// A line's text in one reading, and the bytes each of its UTF-16 units was read from.
struct Decoded {
    QString text;
    QList<std::pair<qsizetype, qsizetype>> from; // [first byte, end) of each unit
};

Decoded Decode(QByteArrayView bytes, const QString& name)
{
    Decoded decoded;
    if (SingleByteTable(name.toLatin1()) != nullptr) {
        decoded.text = ReadInCandidate(bytes, name).value_or(QString());
        if (decoded.text.size() == bytes.size())
            for (qsizetype i = 0; i < bytes.size(); ++i)
                decoded.from.append({ i, i + 1 });
        else
            decoded.text.clear();
        return decoded;
    }
    // A set of several bytes: fed a byte at a time, the decoder gives each
    // character at its last byte.
    QStringDecoder decoder(name.toLatin1().constData());
    qsizetype begin = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QString out = decoder(bytes.sliced(i, 1));
        for (const QChar c : out) {
            decoded.text += c;
            decoded.from.append({ begin, i + 1 });
        }
        if (!out.isEmpty())
            begin = i + 1;
    }
    return decoded;
}

// For each unit of `one`, whether any of `others` reads its bytes otherwise.
QList<bool> ReadOtherwise(const Decoded& one, const QList<const Decoded*>& others)
{
    QList<bool> otherwise(one.text.size(), false);
    for (const Decoded* other : others) {
        for (qsizetype i = 0; i < one.text.size(); ++i) {
            const auto at = std::lower_bound(other->from.begin(), other->from.end(), one.from[i]);
            const qsizetype j = at - other->from.begin();
            otherwise[i]
                = otherwise[i] || at == other->from.end() || *at != one.from[i] || other->text[j] != one.text[i];
        }
    }
    return otherwise;
}

// The line's fields, and in each the positions of the characters beyond
// US-ASCII that are read otherwise. The fields hold the line's characters beyond
// US-ASCII in their order (only quotes, separators and line ends are left out),
// so the k-th of them in the fields is the k-th of the line.
void AddRow(ReadingChoice& choice, const Decoded& line, const QList<bool>& otherwise, qint64 number)
{
    QList<bool> beyondAscii;
    for (qsizetype i = 0; i < line.text.size(); ++i)
        if (line.text[i].unicode() > 0x7F)
            beyondAscii.append(otherwise[i]);
    ImportLasare lasare(line.text);
    QStringList fields;
    QList<QList<qsizetype>> marked;
    qsizetype k = 0;
    if (lasare.nastaRad()) {
        QString field;
        while (lasare.nastaFalt(field)) {
            QList<qsizetype> marks;
            for (qsizetype i = 0; i < field.size(); ++i)
                if (field[i].unicode() > 0x7F && k < beyondAscii.size() && beyondAscii[k++])
                    marks.append(i);
            fields.append(field);
            marked.append(marks);
        }
    }
    choice.rows.append(fields);
    choice.marked.append(marked);
    choice.lines.append(number);
}

bool IsUtf16(const QString& name)
{
    return name.startsWith(QLatin1String("UTF-16"));
}

} // namespace

QList<ReadingChoice> ReadingsToChooseAmong(const QByteArray& data, const QStringList& offered, bool preselected)
{
    QStringList names = offered;
    const QByteArray sample = JudgedSample(data);
    for (const QString& name : EveryCodePage())
        if (!names.contains(name) && ReadInCandidate(sample, name))
            names.append(name);
    const QList<Line> lines = LinesToShow(data, offered.size() > 1 ? offered : names);
    QList<ReadingChoice> choices;
    for (const QString& name : names) {
        ReadingChoice choice;
        choice.name = name;
        choice.offered = offered.contains(name);
        choice.preselected = preselected && name == offered.value(0);
        choices.append(choice);
    }
    for (const Line& line : lines) {
        std::vector<Decoded> decoded;
        for (const QString& name : names)
            decoded.push_back(IsUtf16(name) ? Decoded() : Decode(line.bytes, name));
        QList<const Decoded*> offeredReadings;
        for (qsizetype r = 0; r < names.size(); ++r)
            if (choices[r].offered || offered.size() < 2)
                offeredReadings.append(&decoded[std::size_t(r)]);
        for (qsizetype r = 0; r < names.size(); ++r) {
            QList<const Decoded*> others = offeredReadings;
            others.removeAll(&decoded[std::size_t(r)]);
            AddRow(choices[r], decoded[std::size_t(r)], ReadOtherwise(decoded[std::size_t(r)], others), line.number);
        }
    }
    // A UTF-16 reading reads no line of the others: its first rows are shown.
    for (ReadingChoice& choice : choices) {
        if (!IsUtf16(choice.name))
            continue;
        choice = ReadingChoice { choice.name, {}, {}, {}, choice.offered, choice.preselected };
        ImportLasare lasare(ReadInCandidate(sample, choice.name).value_or(QString()));
        QString field;
        for (qint64 row = 1; row <= kPreviewRows && lasare.nastaRad(); ++row) {
            choice.rows.append(QStringList());
            choice.marked.append(QList<QList<qsizetype>>());
            choice.lines.append(row);
            while (lasare.nastaFalt(field)) {
                choice.rows.last().append(field);
                choice.marked.last().append(QList<qsizetype>());
            }
        }
    }
    return choices;
}
