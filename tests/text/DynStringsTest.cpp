#include "text/DynStrings.h"

#include "ScriptedUserInteraction.h"
#include "exchange/Importtabell.h"
#include "exchange/widgets/Utbyte.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace
{
// A language that names the limit before the count.
class LimitFirst : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(sourceText);
        Q_UNUSED(n);
        if (QByteArrayView(context) == "DynStrings" && disambiguation
            && QByteArrayView(disambiguation) == "DynStrings.strErrorImportLimit")
            return QStringLiteral("At most %2 elements per import; this table makes %1.");
        return {};
    }
    bool isEmpty() const override { return false; }
};

// A language that gives the reason before the file.
class ReasonFirst : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(sourceText);
        Q_UNUSED(n);
        if (QByteArrayView(context) != "DynStrings" || !disambiguation)
            return {};
        const QByteArrayView key(disambiguation);
        if (key == "DynStrings.strTableNotExported")
            return QStringLiteral("%2 - table not exported to %1");
        if (key == "DynStrings.strPictureNotSaved")
            return QStringLiteral("%2 - picture not saved to %1");
        if (key == "DynStrings.strTextNotSaved")
            return QStringLiteral("%2 - text not saved to %1");
        return {};
    }
    bool isEmpty() const override { return false; }
};
} // namespace

// A message with counts is one text of the table with its counts filled in where
// the translation puts them, not English pieces joined in English order.
TEST(DynStrings, MessagesTakeTheirCountsWhereTheTranslationPutsThem)
{
    ImportTabell tabell;
    tabell.element = kImportGrans + 1;
    LimitFirst translation;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translation));
    const QString translated = ImportLimitMessage(tabell);
    QCoreApplication::removeTranslator(&translation);
    EXPECT_EQ(translated, "At most 100000 elements per import; this table makes 100001.");
    EXPECT_EQ(ImportLimitMessage(tabell),
        "The table would make 100001 elements, more than the 100000 that one "
        "import can make. Nothing was imported.");
}

// A file that was not written is reported in one text of the table, the file
// and the reason where the translation puts them. A "%2" in the file's name is
// the name, not a second place for the reason.
TEST(DynStrings, FailedWritesTakeTheFileAndTheReasonWhereTheTranslationPutsThem)
{
    const QString fil = QStringLiteral("/data/run %2/out");
    const QString orsak = QStringLiteral("Permission denied");
    const auto reportAll = [&] {
        for (QString (*meddelande)() :
            { DynStrings::strTableNotExported, DynStrings::strPictureNotSaved, DynStrings::strTextNotSaved })
            ReportNotWritten(meddelande(), fil, orsak);
    };
    ReasonFirst translation;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translation));
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    reportAll();
    QCoreApplication::removeTranslator(&translation);
    reportAll();
    SetUserInteraction(nullptr);
    EXPECT_EQ(script.messages(),
        (QStringList {
            "Permission denied - table not exported to /data/run %2/out",
            "Permission denied - picture not saved to /data/run %2/out",
            "Permission denied - text not saved to /data/run %2/out",
            "The table could not be exported to /data/run %2/out: Permission denied",
            "The picture could not be saved to /data/run %2/out: Permission denied",
            "The text could not be saved to /data/run %2/out: Permission denied",
        }));
}

// Texts that are easy to "correct" by mistake: each must stay exactly as the
// program has always shown it.
TEST(DynStrings, DefaultsKeepTheirOddities)
{
    struct Case {
        QString (*accessor)();
        QString expected;
    };
    const Case cases[] = {
        { DynStrings::strMiljo, "Enviroment" },
        { DynStrings::strFMROB, "Work resources  vs demands" },
        { DynStrings::strDiaImport1, " rows with " },
        { DynStrings::strDiaImport2, " columns will be imported. " },
        { DynStrings::strDiaEdit, "Edit " },
        { DynStrings::strErrorIrreg, "Irregular file: data count <> child count. @" },
        { DynStrings::strErrorBounds, "The Picture is too big to be saved as one (1) fil." },
        { DynStrings::strMenuFileOpen, QString::fromUtf8("Open\u2026") },
        { DynStrings::strMenuAnalysdelNyT, QString::fromUtf8("New Text Box\u2026") },
        { DynStrings::strTitelF, QString::fromUtf8("Title (Expected\u2026)") },
        { DynStrings::strTkort, "T" },
        { DynStrings::strUkort, "T" },
        { DynStrings::strBkort, "B" },
        { DynStrings::strNy, "New" },
        { DynStrings::strMenuFileNew, "New" },
        { DynStrings::strEdit, "Edit" },
        { DynStrings::strMenuHelpAboutAppH, QString::fromUtf8("About ELVOR\u2026") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.accessor(), c.expected);
    // The ellipsis is one character, not three full stops.
    EXPECT_EQ(DynStrings::strMenuFileOpen().size(), 5);
}

TEST(DynStrings, MailBodiesHaveTheirExactShape)
{
    const QString dashes = QString::fromUtf8("\u2014\u2014\u2014");
    const QString tail = QStringLiteral("\n\nYour Name: \n\nYour Phone Number: \n\nCompany: \n\nIssue:\n\n\n\n"
                                        "Please do not change the information below. Thank You!\n")
        + dashes + QStringLiteral("\n\n");
    EXPECT_EQ(DynStrings::strMailTechnicalSupport(), QStringLiteral("Technical Support") + tail);
    EXPECT_EQ(DynStrings::strMailUserSupport(), QStringLiteral("User Support") + tail);
    EXPECT_EQ(DynStrings::strMailTechnicalSupport().size(), 134);
    EXPECT_EQ(DynStrings::strMailUserSupport().size(), 129);
    EXPECT_FALSE(DynStrings::strMailUserSupport().contains(QLatin1Char('\r')));
}

// Context-menu handlers recognise an item by comparing its caption with a
// second call of the same accessor.
TEST(DynStrings, RepeatedCallsGiveEqualTexts)
{
    EXPECT_EQ(DynStrings::strMenuEditCopy(), DynStrings::strMenuEditCopy());
    EXPECT_EQ(DynStrings::strMenuAnalysdelJusteraS(), DynStrings::strMenuAnalysdelJusteraS());
    EXPECT_EQ(DynStrings::strBSaknad(), DynStrings::strBSaknad());
}
