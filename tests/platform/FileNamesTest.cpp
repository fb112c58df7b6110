#include "platform/FileNames.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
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

// A name is kept only where its text encodes back to its bytes: Qt reads a byte
// that is not UTF-8 (a lone byte, a cut or overlong sequence, a surrogate) as
// U+FFFD, which encodes to another name. A message shows such bytes as "\xNN".
TEST(FileNames, ANameThatIsNotUtf8IsNoNameAndShowsItsBytes)
{
    const struct {
        QByteArray bytes;
        bool kept;
        const char* shown;
    } cases[] = {
        { "plain.qorh", true, "plain.qorh" },
        { "", true, "" },
        { "d\xc3\xa9.qorh", true, "d\xc3\xa9.qorh" },
        { "d\xef\xbf\xbd.qorh", true, "d\xef\xbf\xbd.qorh" }, // U+FFFD itself, stored as such
        { "\xf0\x9f\x98\x80", true, "\xf0\x9f\x98\x80" },
        { "d\xe9.qorh", false, "d\\xe9.qorh" },
        { "end\xc3", false, "end\\xc3" },
        { "\xc0\xaf", false, "\\xc0\\xaf" }, // "/" written overlong
        { "\xed\xa0\x80", false, "\\xed\\xa0\\x80" }, // a surrogate
        { "\xff\xfe", false, "\\xff\\xfe" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const std::optional<QString> name = ExactName(c.bytes);
        EXPECT_EQ(name.has_value(), c.kept);
        if (name) {
            EXPECT_EQ(QFile::encodeName(*name), c.bytes);
        }
        EXPECT_EQ(ShownName(c.bytes), QString::fromUtf8(c.shown));
    }
}

// What a dialog gives as a name with U+FFFD is refused where a name on the way,
// as stored, is not UTF-8 and reads as that name: in a folder too, and also
// where a file of the encoded name stands beside it. A name that holds U+FFFD
// as its own bytes, alone, is what it says.
TEST(FileNames, ANameReadFromBytesThatAreNotUtf8IsFound)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    // Made by their bytes: Qt cannot name some of them.
    const auto make = [&](const QByteArray& name, bool folder) {
        const QByteArray path = root + '/' + name;
        const int made = folder ? ::mkdir(path.constData(), 0700) : ::open(path.constData(), O_CREAT | O_WRONLY, 0600);
        return made == 0 || (!folder && made > 0 && ::close(made) == 0);
    };
    ASSERT_TRUE(make("d\xe9.qorh", false));
    ASSERT_TRUE(make("d\xef\xbf\xbd.qorh", false));
    ASSERT_TRUE(make("only\xef\xbf\xbd.qorh", false));
    ASSERT_TRUE(make("f\xe9", true));
    ASSERT_TRUE(make("f\xe9/in.qorh", false));
    const QString bad = QString(QChar::ReplacementCharacter);
    const struct {
        QString path;
        QByteArray unkept; // empty: the name is what it says
    } cases[] = {
        { dir.filePath("d" + bad + ".qorh"), root + "/d\xe9.qorh" },
        { dir.filePath("only" + bad + ".qorh"), {} },
        { dir.filePath("f" + bad + "/in.qorh"), root + "/f\xe9" },
        { dir.filePath("plain.qorh"), {} },
        { dir.filePath("gone" + bad + "/x.qorh"), {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(NameQtCannotKeep(c.path).value_or(QByteArray()), c.unkept);
    }
    // Names Qt cannot remove.
    EXPECT_EQ(::unlink((root + "/d\xe9.qorh").constData()), 0);
    EXPECT_EQ(::unlink((root + "/f\xe9/in.qorh").constData()), 0);
    EXPECT_EQ(::rmdir((root + "/f\xe9").constData()), 0);
}
