/*
 * Builds the text shown before an element is deleted. The element's kind decides its form: an
 * event is named by its id followed by the parts that hang on it, while the other kinds are named
 * by id and shortened title. Each downcast relies on kind() agreeing with the object's real class.
 */
#include "editing/Raderingsfraga.h"

#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "text/DynStrings.h"

namespace
{
constexpr qsizetype kTitelLangd = 90;

QString Komma(const QString& sort, const QString& id)
{
    return QStringLiteral(", ") + sort + QLatin1Char(' ') + id;
}

QString LankadeOrsaker()
{
    return QLatin1Char(' ') + DynStrings::strDeleteO();
}

// Lists the parts in a fixed order, each bringing its own leading separator, so an event without
// parts adds nothing. A single text is named by its id; two or more share one collective phrase
// without ids.
QString HandelsensDelar(const Handelse& handelse)
{
    QString text;
    if (handelse.GetAntalFritexter() == 1)
        text += Komma(DynStrings::strT(), handelse.Fritexter.first()->IDNRStr);
    else if (handelse.GetAntalFritexter() > 1)
        text += QStringLiteral(", ") + DynStrings::strDeleteT();
    if (handelse.HarAvvikelse())
        text += Komma(DynStrings::strA(), handelse.Avvikelsen->IDNRStr);
    if (handelse.HarBarriar())
        text += Komma(DynStrings::strB(), handelse.Barriaren->IDNRStr);
    if (handelse.GetAntalOrsaker() == 1) {
        const Orsak& orsak = *handelse.Orsaker.first();
        text += Komma(DynStrings::strO(), orsak.IDNRStr);
        // A single cause is named by id, and the collective phrase follows only if it has causes
        // below it. With several causes the phrase stands alone.
        if (orsak.HarOrsaker())
            text += LankadeOrsaker();
    } else if (handelse.GetAntalOrsaker() > 1) {
        text += LankadeOrsaker();
    }
    return text;
}

// The gap is a parameter because free texts are shown with two spaces before the id and the other
// kinds with one.
QString MedTitel(const QString& sort, const QString& mellanrum, const QORSObjekt& element)
{
    return sort + mellanrum + element.IDNRStr + QStringLiteral(": ") + Forkorta(element.namn, kTitelLangd);
}
} // namespace

QString Forkorta(const QString& text, qsizetype antal)
{
    // slut counts UTF-16 units while tecken counts characters. With antal 2 and the text "a", one
    // surrogate pair, "b" (four units), slut goes 1, then 3, so the cut falls after the pair and
    // never inside it. A surrogate without its partner counts as one character.
    qsizetype slut = 0;
    for (qsizetype tecken = 0; tecken < antal && slut < text.size(); ++tecken)
        slut += text.at(slut).isHighSurrogate() && slut + 1 < text.size() && text.at(slut + 1).isLowSurrogate() ? 2 : 1;
    // A text of exactly antal characters ends with slut at its size and is returned unchanged,
    // without the ellipsis.
    return slut < text.size() ? text.left(slut) + QChar(0x2026) : text;
}

QString RaderingsFraga(const QORSObjekt& element)
{
    // No space is added between this text and the kind that follows, so any gap has to be part of
    // the text itself.
    QString text = DynStrings::strDelete();
    const QString enkel(QLatin1Char(' '));
    switch (element.kind()) {
    case ElementKind::Handelse:
        text += DynStrings::strH() + enkel + element.IDNRStr + HandelsensDelar(static_cast<const Handelse&>(element));
        break;
    case ElementKind::Avvikelse:
        text += MedTitel(DynStrings::strA(), enkel, element);
        break;
    case ElementKind::Barriar:
        text += MedTitel(DynStrings::strB(), enkel, element);
        break;
    case ElementKind::Orsak:
        text += MedTitel(DynStrings::strO(), enkel, element);
        if (static_cast<const Orsak&>(element).HarOrsaker())
            text += LankadeOrsaker();
        break;
    case ElementKind::Fritext:
        text += MedTitel(DynStrings::strT(), QStringLiteral("  "), element);
        break;
    }
    return text + QLatin1Char('.');
}
