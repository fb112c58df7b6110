#pragma once
// Helpers of the file-format tests: a new document as a window has it, the scripted
// dialogs, and short ways to build and inspect document texts.
#include "ScriptedUserInteraction.h"
#include "model/Dokument.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <pugixml.hpp>

// Texts in a failed expectation as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline std::unique_ptr<Dokument> NyttDokument()
{
    auto dokument = std::make_unique<Dokument>();
    FillDocumentDefaults(*dokument);
    return dokument;
}

// The names of a node's element children, in order.
inline QStringList BarnNamn(const pugi::xml_node& nod)
{
    QStringList namn;
    for (const pugi::xml_node barn : nod.children())
        namn << QString::fromUtf8(barn.name());
    return namn;
}

// A document text from top-level nodes, without document information (so no
// version warning).
inline QByteArray Dok(const char* noder)
{
    return QByteArray("<root>") + noder + "</root>";
}

// Every test sees its own scripted dialogs.
class MedDialoger : public ::testing::Test
{
protected:
    void SetUp() override { SetUserInteraction(&script); }
    void TearDown() override { SetUserInteraction(nullptr); }

    ScriptedUserInteraction script;
};
