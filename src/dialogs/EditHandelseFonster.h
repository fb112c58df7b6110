#pragma once
// The edit dialog of an event: title, description, the values of the document's
// event columns, the arrow that leads to the event (and whether it starts a new
// row), frame size, frame, fill and text colour, font, text size, Fixed Width and
// Auto Height, with a live preview of the box.
//
// The dialog edits the event itself. Only OK writes the controls back, with one
// exception: a column value is written at every change of the value field, so
// it stays also when the dialog is cancelled. DoDialog returns true only after
// OK; the caller asks elementAndrat() whether to bring the document up to date.
// Each use builds a new dialog.
#include "dialogs/Rutkontroller.h"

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
    // True after a run that left the event changed: OK, or a column value typed
    // and then Cancel.
    bool elementAndrat() const { return changeOK || m_kolumnAndrad; }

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
    bool m_kolumnAndrad = false; // a column value was written since the dialog opened

    void SetupEditFields();
    void OKButton_Action();
    void kolumnNamnPopup_Change(int row);
    void kolumnDataField_TextChange();
    void typRButton_Action(int index);

    RutKontroller m_ruta;
};
