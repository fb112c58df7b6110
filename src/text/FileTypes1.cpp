/*
 * Keeps the nine file types as members of one function-local static, built together on first use
 * and constant from then on. The accessors and the list hand out references and pointers into that
 * one object, so a type can be recognised by its address. Patterns and dialog filters are worked
 * out from a type's extension string at each call.
 */
#include "text/FileTypes1.h"

QStringList FileType::patterns() const
{
    if (extensions.isEmpty())
        return { QStringLiteral("*") };
    QStringList result;
    // A stray or doubled semicolon gives no pattern; kept as an empty part, it would become a bare
    // "*" and match every file.
    for (const QString& extension : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        result.append(QLatin1Char('*') + extension);
    return result;
}

QString FileType::filter() const
{
    // For ".bmp;.dib" this gives "image/x-bmp (*.bmp *.dib)".
    return name + QStringLiteral(" (") + patterns().join(QLatin1Char(' ')) + QLatin1Char(')');
}

namespace
{
struct Registry {
    FileType textPlain { "text/plain",
        ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt", "TEXT", "????", "", true,
        "", "public.text" };
    FileType specialAny { "special/any", "", "????", "????", "", true, "", "" };
    FileType textQORS { "text/qors", ".qorh", "TEXT", "????", "", true, "public.xml", "org.example.elvor.qorh" };
    FileType jpeg { "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", "", true, "", "public.jpeg" };
    FileType imageXBmp { "image/x-bmp", ".bmp;.dib", "BMPf", "????", "", true, "", "com.microsoft.bmp" };
    // The name is "text/rft", not "text/rtf": dialogs refer to the type by it.
    FileType textRTF { "text/rft", ".rtf", "TEXT", "text", "", true, "", "" };
    FileType imageXPng { "image/x-png", ".png", "PNGf", "ogle", "", true, "", "public.png" };
    FileType imageXPict { "image/x-pict", ".mac;.pict;.pic;.pct", "PICT", "????", "", true, "", "" };
    FileType imageWmf { "image/wmf", ".wmf", "", "", "", true, "", "" };
    // A new member must be added here too, or the list misses it. The pointers lead into this same
    // object, so a copied Registry would still point at the first.
    QList<const FileType*> all { &textPlain, &specialAny, &textQORS, &jpeg, &imageXBmp, &textRTF, &imageXPng,
        &imageXPict, &imageWmf };
};

const Registry& registry()
{
    static const Registry types;
    return types;
}
} // namespace

const FileType& FileTypes1::TextPlain()
{
    return registry().textPlain;
}
const FileType& FileTypes1::SpecialAny()
{
    return registry().specialAny;
}
const FileType& FileTypes1::TextQORS()
{
    return registry().textQORS;
}
const FileType& FileTypes1::Jpeg()
{
    return registry().jpeg;
}
const FileType& FileTypes1::ImageXBmp()
{
    return registry().imageXBmp;
}
const FileType& FileTypes1::TextRTF()
{
    return registry().textRTF;
}
const FileType& FileTypes1::ImageXPng()
{
    return registry().imageXPng;
}
const FileType& FileTypes1::ImageXPict()
{
    return registry().imageXPict;
}
const FileType& FileTypes1::ImageWmf()
{
    return registry().imageWmf;
}

void FileTypes1::_Initialize()
{
    registry();
}

const QList<const FileType*>& FileTypes1::pAllFileTypes()
{
    return registry().all;
}
