/*
 * Creates and copies barriers and translates the type code to text and back. Both translations use
 * the interface's current words, so a displayed type can be typed in again.
 */
#include "model/Barriar.h"

#include "text/DynStrings.h"

Barriar::Barriar(Tag, const QString& name, const std::shared_ptr<QORSObjekt>& owner)
    : QORSObjekt(name, owner)
{
    lineSize = kStandardLineSize;
    typ = 1;
    h = 40;
    w = 12;
    minMaxVidd = 12;
    dennaKolumnRitas[1] = true;
}

std::shared_ptr<Barriar> Barriar::Create(const QString& name, const std::shared_ptr<QORSObjekt>& owner)
{
    return std::make_shared<Barriar>(Tag(), name, owner);
}

std::shared_ptr<Barriar> Barriar::Clone() const
{
    // Create sets the values of a new barrier first, so the source's fields must be copied after
    // it. The copy has no owner.
    auto copy = Create(namn);
    copy->CopyBoxFields(*this);
    copy->automatiskPlacering = automatiskPlacering;
    copy->textensYtaH = textensYtaH;
    copy->textensYtaW = textensYtaW;
    copy->textensYtaX = textensYtaX;
    copy->textensYtaY = textensYtaY;
    return copy;
}

QString Globala::barriarTyp2String(qint64 typ)
{
    switch (typ) {
    case 0:
        return DynStrings::strBFungerande();
    case 1:
        return DynStrings::strBBrusten();
    case 2:
        return DynStrings::strBSaknad();
    default:
        return DynStrings::strBErr();
    }
}

qint64 Globala::barriarString2Typ(const QString& text)
{
    const QString word = text.toLower();
    // The interface's word comes first, then fixed English and Swedish words, so either language
    // is understood whatever the interface shows. The digits are one higher than the codes: "1"
    // gives 0, "2" gives 1 and "3" gives 2.
    const QStringList functional = { DynStrings::strBFungerande().toLower(), QStringLiteral("functional"),
        QStringLiteral("fungerande"), QStringLiteral("1") };
    if (functional.contains(word))
        return 0;
    const QStringList broken = { DynStrings::strBBrusten().toLower(), QStringLiteral("broken"),
        QStringLiteral("brusten"), QStringLiteral("2") };
    if (broken.contains(word))
        return 1;
    const QStringList lacking = { DynStrings::strBSaknad().toLower(), QStringLiteral("lacking"),
        QStringLiteral("potential"), QStringLiteral("lacking/potential"), QStringLiteral("saknad"),
        QStringLiteral("m\u00f6jlig"), QStringLiteral("saknad/m\u00f6jlig"), QStringLiteral("3") };
    if (lacking.contains(word))
        return 2;
    // The same type a new barrier starts with.
    return 1;
}
