#pragma once
// The edit dialog of an event: title, description, the values of the document's
// event columns, the arrow that leads to the event (and whether it starts a new
// row), frame size, frame, fill and text colour, font, text size, Fixed Width and
// Auto Height, with a live preview of the box.
//
// The dialog edits the event itself, and only OK writes the controls back. The
// column values typed are kept for each column while the dialog is open, from
// one choice of the column to the next, and written with the rest on OK: every
// other way out leaves the event as it was. DoDialog returns true only after OK.
// Each use builds a new dialog.
#include "dialogs/Rutkontroller.h"
#include "platform/Dictionary.h"

#include <QDialog>
#include <QList>
#include <memory>

class ExempelBild;
class Handelse;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class EditHandelseFonster final : public QDialog
{
    Q_OBJECT
public:
    explicit EditHandelseFonster(QWidget* parent = nullptr);

    // Runs the dialog on the event; true only when it was left with OK. Without an
    // event it returns false and shows nothing.
    bool DoDialog(const std::shared_ptr<Handelse>& h);

    bool changeOK = false;
    std::shared_ptr<Handelse> dennaHandelse;
    // The arrow style chosen last (the index of its radio button); -1 until one is.
    qint64 tempTyp = -1;

    QPushButton* OKButton;
    QPushButton* PushButton2;
    QComboBox* kolumnNamnPopup;
    QPlainTextEdit* kolumnDataField;
    QList<QRadioButton*> typRButton; // by index: Solid, Dotted, None, and the two on a new row
    QCheckBox* nastaRadCB;
    QLineEdit* xField;
    QLineEdit* yField;
    QLineEdit* wField;
    QLineEdit* hField;
    ExempelBild* exempelBild;
    QCheckBox* autoSizeCheck;
    QCheckBox* autoPosCheck;
    QCheckBox* autoHeightCheck;

private:
    // The event's column values as the dialog shows and edits them; OK writes them back.
    Dictionary m_kolumner;

    void SetupEditFields();
    void OKButton_Action();
    void kolumnNamnPopup_Change(int row);
    void kolumnDataField_TextChange();
    void typRButton_Action(int index);

    RutKontroller m_ruta;
};
