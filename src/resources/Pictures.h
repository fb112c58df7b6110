#pragma once
// The program's fixed pictures (src/resources/pictures, drawn by the project).
// Each accessor loads its file on first use and keeps it, so every toolbar of
// every window shows the same picture. A file that fails to load gives a null
// pixmap, without a message, and is asked for again at the next call.
#include <QPixmap>
#include <QString>

class CachedPicture
{
public:
    explicit CachedPicture(QString path);
    QPixmap get();

private:
    QString path_;
    QPixmap cached_;
};

// Toolbar icons of the document window.
QPixmap page_white_add();
QPixmap folder();
QPixmap diskette();
QPixmap printer();
QPixmap add();
QPixmap cut1(); // its file is "cut.png"
QPixmap page_white_copy();
QPixmap page_white_paste();
QPixmap arrow_undo();
QPixmap arrow_redo();
QPixmap magnifier_zoom_in();
QPixmap magnifier_zoom_out();
// The About window's product logo and maker's logo.
QPixmap ELVOR_logo_small();
QPixmap maker_logo();
