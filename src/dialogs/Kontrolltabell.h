#pragma once
// The controls of an element edit dialog, built from a table: each row names the
// control (members of a set share the set's name and carry their index), its
// kind, its place and size in the window's content area, its caption and its tab
// index. The deviation and barrier dialogs build their windows this way.
#include "dialogs/Kontroller.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QDialog;

enum class KontrollSort { Etikett, Textfalt, Textyta, Meny, Kryssruta, Knapp, Radioknapp, Fargruta };

struct KontrollRad {
    const char* namn;
    KontrollSort sort;
    QRect ruta;
    QString text; // caption of a label, button or check box
    int tab = -1; // tab index: the focus order of the controls that take the focus
    int index = -1; // member of a control set; -1: a single control
    bool visas = true;
};

// The window settings the element edit dialogs share: objectName, first title,
// fixed content size, a title bar with close and minimise boxes but no maximise.
void SattFonster(QDialog& dialog, const QString& namn, const QString& titel, QSize storlek);

// Creates the table's controls on the dialog in table order and chains the focus
// through the shown ones that take it, in the order of their tab indices. Check
// boxes start checked. The text areas hand the default button role to "OKButton",
// which the table must therefore create before them.
void SkapaKontroller(QDialog& dialog, const QList<KontrollRad>& tabell);

// The dialog's control of that name (and, for a set member, index), as its kind.
template <typename T> T* Kontroll(const QWidget& dialog, const QString& namn, int index = -1)
{
    for (T* kontroll : dialog.findChildren<T*>(namn))
        if (index < 0 || kontroll->property(kIndexProperty).toInt() == index)
            return kontroll;
    return nullptr;
}
