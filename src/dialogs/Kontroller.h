#pragma once
// Building blocks of the dialogs' windows. Every control carries its name as
// objectName; the members of a control set share the set's name and carry their
// index in the dynamic property "index". Places and sizes are window pixels.
#include <QRect>
#include <QString>
#include <Qt>
#include <functional>
#include <initializer_list>

class QDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

inline constexpr char kIndexProperty[] = "index";

// The frame of the dialogs: a title with close and minimise boxes, no maximise box.
inline constexpr Qt::WindowFlags kDialogRam = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// Names the control, places it and returns it.
template <class W> W* Placera(W* control, const char* name, const QRect& place)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}

// Makes the control member `index` of the control set `name`.
void GorMedlem(QWidget* control, const char* name, int index);

// A one-line, right-aligned label.
QLabel* Etikett(QWidget* window, const char* name, const QString& text, const QRect& place);

// A multi-line text area that keeps the text as typed: plain text only, Tab
// moves the focus, vertical scroll bar only. While it has the focus `ok` is not
// the default button, so Return types a line break; it is again when the area
// loses the focus.
QPlainTextEdit* Textomrade(QWidget* window, const char* name, const QRect& place, QPushButton* ok);

// Wires an edit dialog's buttons: OK becomes the default button and runs `vidOk`,
// Cancel rejects, each text field (line or area) pops up the Edit menu, and the
// dialog keeps within its screen with OK and Cancel in its foot (HallInomSkarmen).
void KopplaOkAvbryt(QDialog& dialog, QPushButton* ok, QPushButton* avbryt, const std::function<void()>& vidOk,
    std::initializer_list<QWidget*> textfalt);

// Runs the dialog modally and tells whether it stored. A run accepted without
// the OK button (an answer given for the user) stores as OK does: when `lagrat`,
// which `vidOk` sets, is still false after an accepted run, `vidOk` is called.
bool KorDialog(QDialog& dialog, const bool& lagrat, const std::function<void()>& vidOk);
