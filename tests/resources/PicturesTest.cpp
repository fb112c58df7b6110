/*
 * Checks that each listed picture loads at its expected size and is then served from one shared
 * pixmap, and that a picture whose file is absent is tried again on a later request. Sharing is
 * judged by cacheKey, which copies of one QPixmap have in common and separate loads do not.
 */
#include "resources/Pictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Pictures, EveryPictureLoadsOnceAndIsShared)
{
    struct Case {
        QPixmap (*accessor)();
        QSize size;
    };
    const QSize icon(32, 32);
    const Case cases[] = {
        { page_white_add, icon },
        { folder, icon },
        { diskette, icon },
        { printer, icon },
        { add, icon },
        { cut1, icon },
        { page_white_copy, icon },
        { page_white_paste, icon },
        { arrow_undo, icon },
        { arrow_redo, icon },
        { magnifier_zoom_in, icon },
        { magnifier_zoom_out, icon },
        { ELVOR_logo_small, QSize(70, 70) },
        { maker_logo, QSize(150, 42) },
    };
    for (const Case& c : cases) {
        const QPixmap first = c.accessor();
        // Must end the test here: a null pixmap has cacheKey 0, so two failed loads would pass the
        // sharing check below.
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.size(), c.size);
        // The same picture object for every caller, not a second load.
        EXPECT_EQ(c.accessor().cacheKey(), first.cacheKey());
    }
    // Both are 32 by 32, so the size check could not tell them apart.
    EXPECT_NE(arrow_undo().cacheKey(), arrow_redo().cacheKey());
}

TEST(Pictures, AMissingFileIsAskedForAgainUntilItLoads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.png");
    CachedPicture picture(path);
    EXPECT_TRUE(picture.get().isNull());

    ASSERT_FALSE(cut1().isNull()); // the program's own copy is in the resources
    ASSERT_TRUE(QFile::copy(":/pictures/cut.png", path));
    const QPixmap loaded = picture.get();
    ASSERT_FALSE(loaded.isNull());

    ASSERT_TRUE(QFile::remove(path)); // once loaded, kept
    EXPECT_EQ(picture.get().cacheKey(), loaded.cacheKey());
}
