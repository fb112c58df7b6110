/*
 * Pins the exact values that the version functions and the FileTypes1 table hand out, so a changed
 * string, code or order fails here. The registration test calls _Initialize() before it reads
 * pAllFileTypes(), then compares that list with the accessors by address. The later tests read
 * single types through the accessors and check their codes and the filter text built from them.
 */
#include "text/Version.h"

#include "text/FileTypes1.h"

#include <gtest/gtest.h>

TEST(Version, TextIsTheSameOnEveryPlatform)
{
    EXPECT_EQ(ProgrammetsVersion(), "Version 1.13.0 Build 50 for Windows 64-bit");
    EXPECT_EQ(ProgrammetsVersion().size(), 42);
}

TEST(Version, EachBuildDateIsACopyOfItsOwn)
{
    QDateTime first = BuildDate();
    const QDateTime second = BuildDate();
    EXPECT_EQ(first, QDateTime(QDate(2021, 11, 13), QTime(15, 49, 37)));
    // addDays returns a new value, so the result is assigned back: first moves to 16 November
    // while second and a new call must both stay at 13 November.
    first = first.addDays(3);
    EXPECT_EQ(second, BuildDate());
    EXPECT_NE(first, BuildDate());
}

TEST(FileTypes, NineTypesInRegistrationOrderAreTheAccessorsObjects)
{
    FileTypes1::_Initialize();
    // These are pointers, so an equal copy of a type in the list would fail, as would the same
    // objects in another order.
    const QList<const FileType*> expected = { &FileTypes1::TextPlain(), &FileTypes1::SpecialAny(),
        &FileTypes1::TextQORS(), &FileTypes1::Jpeg(), &FileTypes1::ImageXBmp(), &FileTypes1::TextRTF(),
        &FileTypes1::ImageXPng(), &FileTypes1::ImageXPict(), &FileTypes1::ImageWmf() };
    EXPECT_EQ(FileTypes1::pAllFileTypes(), expected);
    FileTypes1::_Initialize(); // a second start-up call adds nothing
    EXPECT_EQ(FileTypes1::pAllFileTypes().size(), 9);

    QStringList names;
    for (const FileType* type : FileTypes1::pAllFileTypes()) {
        names.append(type->name);
        EXPECT_TRUE(type->mimeType.isEmpty());
        EXPECT_TRUE(type->imported);
    }
    EXPECT_EQ(names,
        QStringList({ "text/plain", "special/any", "text/qors", "image/jpeg", "image/x-bmp", "text/rft", "image/x-png",
            "image/x-pict", "image/wmf" }));
}

TEST(FileTypes, CodesAndIdentifiers)
{
    const FileType& qors = FileTypes1::TextQORS();
    EXPECT_EQ(qors.extensions, ".qorh");
    EXPECT_EQ(qors.conformsTo, "public.xml");
    EXPECT_TRUE(qors.typeIdentifier.startsWith("org.example."));

    EXPECT_EQ(FileTypes1::Jpeg().macCreator, "prvw");
    EXPECT_EQ(FileTypes1::ImageXPng().macCreator, "ogle");
    EXPECT_EQ(FileTypes1::ImageXBmp().typeIdentifier, "com.microsoft.bmp");
    EXPECT_TRUE(FileTypes1::ImageWmf().macType.isEmpty());
    EXPECT_TRUE(FileTypes1::ImageWmf().macCreator.isEmpty());
    for (const FileType* noIdentifier :
        { &FileTypes1::SpecialAny(), &FileTypes1::TextRTF(), &FileTypes1::ImageXPict(), &FileTypes1::ImageWmf() })
        EXPECT_TRUE(noIdentifier->typeIdentifier.isEmpty()) << noIdentifier->name.toStdString();
    // For qors both sides are false, for the others both are true, so exactly one listed type may
    // have a conformsTo value.
    for (const FileType* type : FileTypes1::pAllFileTypes())
        EXPECT_EQ(type->conformsTo.isEmpty(), type != &qors) << type->name.toStdString();
}

TEST(FileTypes, DialogFilters)
{
    // Import offers every file.
    EXPECT_EQ(FileTypes1::SpecialAny().macType, "????");
    EXPECT_EQ(FileTypes1::SpecialAny().macCreator, "????");
    EXPECT_EQ(FileTypes1::SpecialAny().filter(), "special/any (*)");
    // The extension ".qorh" gains a star to become the pattern "*.qorh", set in parentheses after
    // the name; several patterns are separated by spaces.
    EXPECT_EQ(FileTypes1::TextQORS().filter(), "text/qors (*.qorh)");
    EXPECT_EQ(FileTypes1::ImageXBmp().filter(), "image/x-bmp (*.bmp *.dib)");
    // The table export proposes ".csv", which its plain-text filter does not list.
    EXPECT_FALSE(FileTypes1::TextPlain().patterns().contains("*.csv"));
    EXPECT_EQ(FileTypes1::TextPlain().patterns().size(), 17);
}
