#include "Libxml2Jamforelse.h"

#include "fileformat/DokFromXML.h"
#include "fileformat/DokToXML.h"
#include "fileformat/Libxml2Lasning.h"
#include "fileformat/XmlLasning.h"
#include "model/Dokument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <pugixml.hpp>
#include <utility>
#include <vector>

namespace
{

QString Utf8(const xmlChar* text)
{
    return text ? TextAvUtf8(reinterpret_cast<const char*>(text)) : QString();
}

bool BaraBlanktecken(const QString& text)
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

// libxml2's text of the nodes from `forsta` on; none where an entity stands among
// them, which libxml2 reads as the entity's text and the program's reader never
// expands.
std::optional<QString> Libxml2Text(const xmlNode* forsta)
{
    bool harElement = false;
    for (const xmlNode* n = forsta; n; n = n->next)
        harElement = harElement || n->type == XML_ELEMENT_NODE;
    QString text;
    for (const xmlNode* n = forsta; n; n = n->next) {
        if (n->type == XML_ENTITY_REF_NODE)
            return std::nullopt;
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            const QString stycke = Utf8(n->content);
            if (!(harElement && n->type == XML_TEXT_NODE && BaraBlanktecken(stycke)))
                text += stycke;
        }
    }
    return text;
}

QString Sokvag(pugi::xml_node nod)
{
    QString sokvag;
    for (; nod && nod.type() == pugi::node_element; nod = nod.parent())
        sokvag.prepend(u'/' + TextAvUtf8(nod.name()));
    return sokvag;
}

QString Skillnad(const pugi::xml_node& nod, const QString& vad, const QString& var, const QString& libxml2)
{
    return Sokvag(nod) + u' ' + vad + QStringLiteral(": the program reads \"") + var + QStringLiteral("\", libxml2 \"")
        + libxml2 + u'"';
}

// The first difference in the element's own name, attributes and text.
QString JamforElement(const pugi::xml_node& var, const xmlNode* libxml2)
{
    if (TextAvUtf8(var.name()) != Namn(libxml2))
        return Skillnad(var, QStringLiteral("name"), TextAvUtf8(var.name()), Namn(libxml2));

    const xmlAttr* attribut = libxml2->properties;
    for (const pugi::xml_attribute a : var.attributes()) {
        const std::string_view namn = a.name();
        // libxml2 keeps namespace declarations apart from the attributes.
        if (namn == "xmlns" || namn.starts_with("xmlns:"))
            continue;
        if (!attribut)
            return Skillnad(var, QStringLiteral("attribute ") + TextAvUtf8(a.name()), {}, QStringLiteral("(none)"));
        const QString libxml2Namn = attribut->ns && attribut->ns->prefix
            ? Utf8(attribut->ns->prefix) + u':' + Utf8(attribut->name)
            : Utf8(attribut->name);
        const std::optional<QString> libxml2Varde = Libxml2Text(attribut->children);
        const QString varVarde = AttributText(var, a.name());
        if (TextAvUtf8(a.name()) != libxml2Namn || !libxml2Varde || varVarde != *libxml2Varde)
            return Skillnad(var, QStringLiteral("attribute ") + TextAvUtf8(a.name()), varVarde,
                libxml2Namn + u'=' + libxml2Varde.value_or(QStringLiteral("(an entity)")));
        attribut = attribut->next;
    }
    if (attribut)
        return Skillnad(var, QStringLiteral("attribute ") + Utf8(attribut->name), QStringLiteral("(none)"), {});

    const QString varText = HarVarde(var) ? VardeText(var) : QString();
    const std::optional<QString> libxml2Text = Libxml2Text(libxml2->children);
    if (!libxml2Text || varText != *libxml2Text)
        return Skillnad(var, QStringLiteral("text"), varText, libxml2Text.value_or(QStringLiteral("(an entity)")));
    return {};
}

// Both trees element by element, without recursion: a document may nest deep.
QString JamforTrad(const pugi::xml_node& varRot, const xmlNode* libxml2Rot)
{
    std::vector<std::pair<pugi::xml_node, const xmlNode*>> kvar { { varRot, libxml2Rot } };
    while (!kvar.empty()) {
        const auto [var, libxml2] = kvar.back();
        kvar.pop_back();
        if (QString skillnad = JamforElement(var, libxml2); !skillnad.isEmpty())
            return skillnad;
        std::vector<std::pair<pugi::xml_node, const xmlNode*>> barn;
        const xmlNode* l = libxml2->children;
        for (pugi::xml_node v = var.first_child(); v; v = v.next_sibling()) {
            if (v.type() != pugi::node_element)
                continue;
            while (l && l->type != XML_ELEMENT_NODE)
                l = l->next;
            if (!l)
                return Skillnad(var, QStringLiteral("child elements"), QStringLiteral("more"), QStringLiteral("fewer"));
            barn.emplace_back(v, l);
            l = l->next;
        }
        while (l && l->type != XML_ELEMENT_NODE)
            l = l->next;
        if (l)
            return Skillnad(var, QStringLiteral("child elements"), QStringLiteral("fewer"), QStringLiteral("more"));
        kvar.insert(kvar.end(), barn.rbegin(), barn.rend());
    }
    return {};
}

} // namespace

Libxml2Jamforelse JamforMedLibxml2(const QByteArray& bytes)
{
    // No network, no entity expansion, no DTD loading; the encoding is libxml2's own finding.
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> libxml2(
        xmlReadMemory(bytes.constData(), int(bytes.size()), "dokument.qorh", nullptr,
            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    Libxml2Jamforelse jamforelse;
    jamforelse.valformad = libxml2 != nullptr;
    if (!libxml2)
        return jamforelse;
    pugi::xml_document var;
    const Libxml2Lasning lasning = LasMedLibxml2(bytes, var);
    if (!lasning.valformad)
        jamforelse.skillnad = QStringLiteral("the program refuses the document: ") + lasning.fel;
    else
        jamforelse.skillnad = JamforTrad(var.document_element(), xmlDocGetRootElement(libxml2.get()));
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
