#pragma once
// More building blocks of the element edit dialogs' windows, beside those of
// Kontroller.h: the window settings, buttons, fields, check boxes, swatches and
// the controls that are never shown, each named and placed like the others.
#include <QRect>
#include <QString>
#include <initializer_list>

class FargValjarRuta;
class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// A movable modal dialog of a fixed content size with a close and a minimise box.
void StallInDialogfonster(QDialog& dialog, int width, int height, const QString& title);

// A control that is never shown; it only carries a field through the dialog.
template <class Control> Control* Verborgen(Control* control, bool enabled = true)
{
    control->hide();
    control->setEnabled(enabled);
    return control;
}

QPushButton* Knapp(QWidget* window, const char* name, const QString& caption, const QRect& place);
// Takes a text of any length: what a document holds comes through uncut.
QLineEdit* Textfalt(QWidget* window, const char* name, const QRect& place);
// Ticked when made.
QCheckBox* Kryssruta(QWidget* window, const char* name, const QString& caption, const QRect& place);
// Member `index` of the swatch set "fargValjare".
FargValjarRuta* Farg(QWidget* window, int index, const QRect& place);

// The Tab key visits the controls in this order.
void SattTabbordning(std::initializer_list<QWidget*> controls);
