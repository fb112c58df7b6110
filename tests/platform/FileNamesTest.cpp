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
