#include "Libxml2Jamforelse.h"

#include "fileformat/DokFromXML.h"
#include "fileformat/DokToXML.h"
#include "fileformat/XmlLasning.h"
#include "model/Dokument.h"

#include <algorithm>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <vector>

namespace
{

using Libxml2Dokument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// No network, no entity expansion, no DTD loading; the encoding is libxml2's own
// finding. libxml2's limits lifted, as the program reads a document that declares
// no entity (only such a document opens with its file).
Libxml2Dokument Libxml2Parse(const QByteArray& bytes)
{
    return Libxml2Dokument(xmlReadMemory(bytes.constData(), int(bytes.size()), "dokument.qorh", nullptr,
                               XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE),
        &xmlFreeDoc);
}

QString Utf8(const xmlChar* text)
{
    return text ? TextAvUtf8(reinterpret_cast<const char*>(text)) : QString();
}

bool BaraBlanka(const QString& text)
{
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    return true;
}

QString Namn(const xmlNode* nod)
{
    const QString namn = Utf8(nod->name);
    return nod->ns && nod->ns->prefix ? Utf8(nod->ns->prefix) + u':' + namn : namn;
}

QString Sokvag(const xmlNode* nod)
{
    QString sokvag;
    for (; nod && nod->type == XML_ELEMENT_NODE; nod = nod->parent)
        sokvag.prepend(u'/' + Namn(nod));
    return sokvag;
}

QString Saknas(const xmlNode* nod, const QString& vad)
{
    return Sokvag(nod) + QStringLiteral(": ") + vad + QStringLiteral(" is not in what a Save writes");
}

// The text of an element's children: its character data and CDATA sections; none
// when a child is no element and no text (a comment, processing instruction or
// entity reference, which a Save never writes). `blank`: whether the text nodes
// are white space alone.
struct Innehall {
    QString text;
    bool harText = false;
    bool blank = true;
    bool harElement = false;
    const xmlNode* annat = nullptr;
};

Innehall InnehallAv(const xmlNode* forsta)
{
    Innehall innehall;
    for (const xmlNode* n = forsta; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            innehall.harElement = true;
        } else if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            const QString stycke = Utf8(n->content);
            innehall.text += stycke;
            innehall.harText = true;
            innehall.blank = innehall.blank && n->type == XML_TEXT_NODE && BaraBlanka(stycke);
        } else if (!innehall.annat) {
            innehall.annat = n;
        }
    }
    return innehall;
}

// The writer's own stamps: renewed by every Save.
bool SkrivarensEgen(const xmlNode* element, const QString& attribut)
{
    return attribut == u"count"
        || (Namn(element) == u"dokumentinformation" && (attribut == u"version" || attribut == u"creator"));
}

bool SidinstallningAv(const xmlNode* element)
{
    return Namn(element) == u"utskriftsInstallning" && element->parent
        && Namn(element->parent) == u"DokumentParametrar";
}

const xmlAttr* AttributMedNamn(const xmlNode* element, const QString& namn)
{
    for (const xmlAttr* a = element->properties; a; a = a->next) {
        const QString ettNamn = a->ns && a->ns->prefix ? Utf8(a->ns->prefix) + u':' + Utf8(a->name) : Utf8(a->name);
        if (ettNamn == namn)
            return a;
    }
    return nullptr;
}

// What of `original`'s own name, attributes and text `skriven` lacks; empty when nothing.
QString JamforElement(const xmlNode* original, const xmlNode* skriven)
{
    if (original->nsDef)
        return Saknas(original, QStringLiteral("a namespace declaration"));
    for (const xmlAttr* a = original->properties; a; a = a->next) {
        const QString namn = a->ns && a->ns->prefix ? Utf8(a->ns->prefix) + u':' + Utf8(a->name) : Utf8(a->name);
        if (SkrivarensEgen(original, namn))
            continue;
        const Innehall varde = InnehallAv(a->children);
        const xmlAttr* skrivet = AttributMedNamn(skriven, namn);
        if (varde.annat || !skrivet || InnehallAv(skrivet->children).text != varde.text)
            return Saknas(original, QStringLiteral("attribute ") + namn + u'=' + varde.text);
    }
    const Innehall fore = InnehallAv(original->children);
    if (fore.annat)
        return Saknas(original, QStringLiteral("the ") + Utf8(fore.annat->name) + QStringLiteral(" node"));
    const Innehall efter = InnehallAv(skriven->children);
    // White space between elements is layout; a value is what the element holds.
    const bool efterVarde = efter.harText && !(efter.harElement && efter.blank);
    if ((fore.blank && (fore.harElement || !efterVarde)) || SidinstallningAv(original))
        return {};
    if (fore.text != efter.text)
        return Saknas(original,
            QStringLiteral("the text \"") + fore.text + QStringLiteral("\" (a Save writes \"") + efter.text
                + QStringLiteral("\")"));
    return {};
}

// An element of the analysis (a top-level node but the preferences): its children
// are its fields, read by name wherever they stand.
bool FieldsInAnyOrder(const xmlNode* element)
{
    const xmlNode* owner = element->parent;
    return owner && owner->type == XML_ELEMENT_NODE && owner->parent && owner->parent->type != XML_ELEMENT_NODE
        && Namn(element) != u"preferences";
}

// `original` with everything in it in `skriven`: each of its child elements in the
// first of `skriven`'s children of its name that holds it and holds no earlier
// one; from where the last was found, but for an element's fields, whose order
// carries nothing. Only a document nested a few levels deep opens with its file,
// and only such a one is compared.
QString JamforTrad(const xmlNode* original, const xmlNode* skriven)
{
    if (Namn(original) != Namn(skriven))
        return Saknas(original, QStringLiteral("the element's name"));
    if (QString skillnad = JamforElement(original, skriven); !skillnad.isEmpty())
        return skillnad;
    const bool anyOrder = FieldsInAnyOrder(original);
    std::vector<const xmlNode*> taken;
    const xmlNode* from = skriven->children;
    for (const xmlNode* o = original->children; o; o = o->next) {
        if (o->type != XML_ELEMENT_NODE)
            continue;
        QString forsta;
        const xmlNode* s = anyOrder ? skriven->children : from;
        for (; s; s = s->next) {
            if (s->type != XML_ELEMENT_NODE || Namn(s) != Namn(o) || std::ranges::find(taken, s) != taken.end())
                continue;
            const QString skillnad = JamforTrad(o, s);
            if (skillnad.isEmpty())
                break;
            if (forsta.isEmpty())
                forsta = skillnad;
        }
        if (!s)
            return forsta.isEmpty() ? Saknas(o, QStringLiteral("the element")) : forsta;
        taken.push_back(s);
        from = s->next;
    }
    return {};
}

} // namespace

Libxml2Jamforelse JamforMedLibxml2(const QByteArray& bytes, const Dokument& oppnad)
{
    const Libxml2Dokument original = Libxml2Parse(bytes);
    Libxml2Jamforelse jamforelse;
    jamforelse.valformad = original != nullptr;
    if (!original)
        return jamforelse;
    const Libxml2Dokument skriven = Libxml2Parse(DokToXMLText(oppnad));
    if (!skriven) {
        jamforelse.skillnad = QStringLiteral("libxml2 refuses what a Save writes");
        return jamforelse;
    }
    const xmlNode* rot = xmlDocGetRootElement(original.get());
    for (const xmlNode* n = original->children; n; n = n->next)
        if (n != rot)
            jamforelse.skillnad
                = QStringLiteral("/: the ") + Utf8(n->name) + QStringLiteral(" node is not in what a Save writes");
    if (jamforelse.skillnad.isEmpty() && rot)
        jamforelse.skillnad = JamforTrad(rot, xmlDocGetRootElement(skriven.get()));
    return jamforelse;
}

namespace
{

// Reads the text into a new document with the program's defaults; its analysis
// as the writer writes it. The writer's own text reads without a message.
QByteArray Analysen(const QByteArray& text, Textkalla kalla, LasResultat* resultat)
{
    Dokument dokument;
    FillDocumentDefaults(dokument);
    *resultat = DokFromXML(dokument, text, kalla).outcome;
    return DokToXMLText(dokument);
}

} // namespace

QString JamforRundtur(const Dokument& oppnad)
{
    const QByteArray skriven = DokToXMLText(oppnad);
    for (const Textkalla kalla : { Textkalla::Fil, Textkalla::Ogonblicksbild }) {
        const QString lasare = kalla == Textkalla::Fil ? QStringLiteral("libxml2") : QStringLiteral("pugixml");
        LasResultat resultat = LasResultat::Misslyckades;
        const QByteArray igen = Analysen(skriven, kalla, &resultat);
        if (resultat != LasResultat::Ok)
            return lasare + QStringLiteral(" does not read the written document exactly");
        if (igen != skriven)
            return lasare + QStringLiteral(" reads the written document as another analysis:\n")
                + QString::fromUtf8(skriven) + QStringLiteral("\n---\n") + QString::fromUtf8(igen);
    }
    return {};
}

bool OppnadMedSinFil(const Dokument& dokument)
{
    return !dokument.dokumentfil.isEmpty();
}
