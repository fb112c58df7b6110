#include "dialogs/Falttext.h"

#include "platform/Strings.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

QString TitelText(const QString& text)
{
    // Each line break, CR LF as much as a lone CR or LF, becomes one blank.
    QString title = NormaliseLineEnds(text);
    title.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return title;
}

void VisaText(QPlainTextEdit& area, const QString& text)
{
    // A CR would start a paragraph of its own: CR LF would come back as two line breaks.
    area.setPlainText(NormaliseLineEnds(text));
}

QString LasText(const QPlainTextEdit& area)
{
    // The raw text keeps non-breaking spaces, which the plain text turns into blanks.
    QString text = area.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return NormaliseLineEnds(text);
}

void VisaRad(QLineEdit& field, const QString& text)
{
    field.setText(text);
    // Setting a text leaves the cursor at its end, and the field scrolled there.
    field.setCursorPosition(0);
}

void MarkeraHela(QLineEdit& field)
{
    // Selected from the end back to the start, the cursor ends at the start.
    const int length = int(field.text().size());
    field.setSelection(length, -length);
    field.setFocus();
}

void MarkeraHela(QPlainTextEdit& area)
{
    QTextCursor cursor(area.document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
    area.setFocus();
}
