#include "platform/FileNames.h"

#include <QList>
#include <gtest/gtest.h>
#include <utility>

// Documents and imported tables alike: a dot in a folder name does not count.
TEST(FileNames, TheTitleOfAFileIsItsNameUpToTheFirstPoint)
{
    const QList<std::pair<QString, QString>> cases = {
        { "report.qorh", "report" },
        { "report.final.qorh", "report" },
        { "report.2021.txt", "report" },
        { "/tmp/v1.2/plan.rev.qorh", "plan" },
        { "Incident 3.5 pump.qorh", "Incident 3" },
        { "report", "report" },
        { ".qorh", "" },
        { "", "" },
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(TitelAvFil(path), title) << path.toStdString();
}

// A proposed name keeps its tail whole and cuts its stem between letters, so that
// the whole fits the 255 bytes of a file name.
TEST(FileNames, AProposedNameIsShortenedBetweenLettersToFitAFileName)
{
    const QString zh(QChar(0x0416)); // 2 bytes
    const QString eAccent = QStringLiteral("e\u0301"); // one letter of 3 bytes
    const QString familj = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one letter of 18 bytes
    struct Fall {
        QString stam;
        QString slut;
        QString vantat;
    };
    const QList<Fall> fall = {
        { "plan", ".qorh", "plan.qorh" },
        { QString(250, 'a'), ".qorh", QString(250, 'a') + ".qorh" },
        { QString(251, 'a'), ".qorh", QString(250, 'a') + ".qorh" },
        { zh.repeated(127) + "x", "_001.jpg", zh.repeated(123) + "_001.jpg" },
        { "x" + eAccent.repeated(84), ".csv", "x" + eAccent.repeated(83) + ".csv" },
        { familj.repeated(14), "_1000.bmp", familj.repeated(13) + "_1000.bmp" },
        { "", ".qorh", ".qorh" },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.vantat.toStdString());
        const QString namn = ForeslagetFilnamn(f.stam, f.slut);
        EXPECT_EQ(namn, f.vantat);
        EXPECT_LE(namn.toUtf8().size(), 255);
    }
}
