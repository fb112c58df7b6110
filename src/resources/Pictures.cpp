#include "resources/Pictures.h"

#include <QHash>

// The resource file lives in a static library: nothing would pull its
// registration into the program unless some code refers to it. The macro
// must stand outside any namespace.
static void registerResources()
{
    static bool registered = false;
    if (!registered) {
        Q_INIT_RESOURCE(resources);
        registered = true;
    }
}

namespace
{

QPixmap picture(const char* file)
{
    registerResources();
    // One cache per file name; the map is keyed by the literal each accessor passes.
    static QHash<QString, CachedPicture> pictures;
    const QString name = QLatin1String(file);
    auto found = pictures.find(name);
    if (found == pictures.end())
        found = pictures.insert(name, CachedPicture(QStringLiteral(":/pictures/") + name));
    return found->get();
}
} // namespace

CachedPicture::CachedPicture(QString path)
    : path_(std::move(path))
{
}

QPixmap CachedPicture::get()
{
    if (cached_.isNull())
        cached_.load(path_);
    return cached_;
}

QPixmap page_white_add()
{
    return picture("page_white_add.png");
}
QPixmap folder()
{
    return picture("folder.png");
}
QPixmap diskette()
{
    return picture("diskette.png");
}
QPixmap printer()
{
    return picture("printer.png");
}
QPixmap add()
{
    return picture("add.png");
}
QPixmap cut1()
{
    return picture("cut.png");
}
QPixmap page_white_copy()
{
    return picture("page_white_copy.png");
}
QPixmap page_white_paste()
{
    return picture("page_white_paste.png");
}
QPixmap arrow_undo()
{
    return picture("arrow_undo.png");
}
QPixmap arrow_redo()
{
    return picture("arrow_redo.png");
}
QPixmap magnifier_zoom_in()
{
    return picture("magnifier_zoom_in.png");
}
QPixmap magnifier_zoom_out()
{
    return picture("magnifier_zoom_out.png");
}
QPixmap ELVOR_logo_small()
{
    return picture("ELVOR_logo_small.png");
}
QPixmap maker_logo()
{
    return picture("maker_logo.png");
}
