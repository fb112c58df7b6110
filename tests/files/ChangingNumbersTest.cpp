// Saving on a file system that gives a file a new inode number whenever the
// kernel forgets it, or at every look-up (FUSE without stable numbers, sshfs,
// CIFS with noserverino): the numbers are only a fast path, the content decides.
#include "FilesForTests.h"
#include "files/SafeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

namespace
{

// Every status of a regular file that the program asks for carries a number
// never given before, as a file system that numbers a file at each look-up does.
class NewNumbersAtEveryLook : public StatusHook
{
public:
    NewNumbersAtEveryLook()
        : StatusHook([this](struct stat* status) {
            if (S_ISREG(status->st_mode))
                status->st_ino ^= ino_t(++looks_) << 40;
        })
    {
    }

private:
    std::uint64_t looks_ = 0;
};

enum class Way {
    InPlace, // a document with a second name
    Exchange, // a document replaced by exchanging names
    ExchangeLater, // the same, flushed and its old copy removed in the background
    ExchangeRefused, // no exchange offered: checked, then renamed over
    NewByLink, // Save As to a free name: no rename that never replaces, a second name instead
    NewByPlaceholder, // Save As to a free name: no second names either, a placeholder taken
};

// What another program does at the name while the save runs.
enum class Other {
    None,
    Content, // puts a file with other content there
    // Moves the document to another name and puts a copy (same bytes, other
    // numbers) at its name: where every look-up gives new numbers, the content
    // cannot tell the copy from the file, the system's name for the file held does.
    MovedAndCopied,
};

bool savesADocument(Way way)
{
    return way != Way::NewByLink && way != Way::NewByPlaceholder;
}

} // namespace

// Each way of saving, with temporaries with or without names, where every
// look-up gives a file a new number: an unchanged document saves without a
// word, and no copy stays behind. Where another program really put another
// file at the name (before the check of a document's name, or in place of the
// placeholder just made), that is still caught and nothing is lost; a write in
// place goes neither into the moved document nor into a copy at its name.
TEST(ChangingNumbers, JudgeANameByItsContent)
{
    const struct {
        const char* name;
        Way way;
    } cases[] = {
        { "in place", Way::InPlace },
        { "exchange", Way::Exchange },
        { "exchange, flushed later", Way::ExchangeLater },
        { "exchange refused", Way::ExchangeRefused },
        { "new name by a link", Way::NewByLink },
        { "new name by a placeholder", Way::NewByPlaceholder },
    };
    for (const auto& c : cases) {
        for (const bool namedTemporaries : { false, true }) {
            // A file system without second names has no files without names either.
            if (c.way == Way::NewByPlaceholder && !namedTemporaries)
                continue;
            for (const Other other : { Other::None, Other::Content, Other::MovedAndCopied }) {
                // Only a write in place writes into the file found rather than the name.
                if (other == Other::MovedAndCopied && c.way != Way::InPlace)
                    continue;
                const bool theirs = other != Other::None;
                SCOPED_TRACE(testing::Message() << c.name << (namedTemporaries ? ", named temporaries" : "")
                                                << (theirs ? ", another file put at the name" : "") << int(other));
                QTemporaryDir dir;
                const QString path = dir.filePath("doc.qorh");
                const QString second = dir.filePath("second");
                const bool document = savesADocument(c.way);
                Replacing replacing = Replacing::NotAsked;
                if (document) {
                    ASSERT_TRUE(write(path, "old"));
                    replacing = Replacing::Document(FileIdentity::of(statusOf(path)), FileFingerprint::of("old"));
                }
                if (c.way == Way::InPlace) {
                    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
                }
                const QString archive = dir.filePath("archive.qorh");
                const auto putTheirs = [&] {
                    if (other == Other::MovedAndCopied) {
                        QFile::rename(path, archive);
                        QFile::copy(archive, path);
                        return;
                    }
                    const QString made = dir.filePath("made by another program");
                    write(made, "theirs");
                    ::rename(QFile::encodeName(made).constData(), QFile::encodeName(path).constData());
                };
                const bool placeholder = c.way == Way::NewByPlaceholder;
                const bool noExclusiveRename = c.way == Way::NewByLink || placeholder;
                int renames = 0;
                int flushes = 0;
                bool placeholderMade = false;
                bool acted = false;
                WriteFailure failure;
                {
                    const SystemCallHook fileSystem([&](SystemCall call) {
                        if (call == SystemCall::OpenUnnamed && namedTemporaries)
                            return EOPNOTSUPP;
                        if (call == SystemCall::Rename && ++renames == 1
                            && (c.way == Way::ExchangeRefused || noExclusiveRename))
                            return EINVAL;
                        if (call == SystemCall::Link && placeholder)
                            return placeholderMade = true, EPERM;
                        // In place: once the backup is flushed, before the name's check.
                        if (theirs && c.way == Way::InPlace && call == SystemCall::Flush && ++flushes == 1)
                            acted = true, putTheirs();
                        // The placeholder made: another program puts its file there instead.
                        if (theirs && placeholderMade && call == SystemCall::Status && !acted) {
                            const QString name = dir.filePath("placeholder of theirs");
                            write(name, "theirs");
                            ::rename(QFile::encodeName(name).constData(), QFile::encodeName(path).constData());
                            acted = true;
                        }
                        return 0;
                    });
                    // The document's name or a free name taken by another program while the new file was written.
                    const StepHook step([&](WriteStep at, const QString&) {
                        if (theirs && at == WriteStep::Written && c.way != Way::InPlace && !placeholder)
                            acted = true, putTheirs();
                    });
                    const NewNumbersAtEveryLook renumbering;
                    WriteFileSafely(
                        path, "new", &failure, c.way == Way::ExchangeLater ? Flush::Later : Flush::Now, replacing);
                    FinishBackgroundFileWork();
                }
                QStringList left = { "doc.qorh" };
                if (other == Other::MovedAndCopied)
                    left.prepend("archive.qorh");
                if (c.way == Way::InPlace)
                    left.append("second");
                EXPECT_EQ(entries(dir.path()), left);
                if (!theirs) {
                    EXPECT_FALSE(failure.failed())
                        << int(failure.reason) << " " << failure.systemMessage().toStdString();
                    EXPECT_EQ(read(path), "new");
                    if (c.way == Way::InPlace)
                        EXPECT_EQ(read(second), "new");
                    continue;
                }
                EXPECT_TRUE(acted);
                EXPECT_EQ(failure.reason, document ? WriteError::ChangedOnDisk : WriteError::NameTaken);
                EXPECT_EQ(read(path), other == Other::MovedAndCopied ? "old" : "theirs");
                // The document's old content stays in the file it was, under each of its names.
                if (c.way == Way::InPlace)
                    EXPECT_EQ(read(second), "old");
                if (other == Other::MovedAndCopied)
                    EXPECT_EQ(read(archive), "old");
            }
        }
    }
}
