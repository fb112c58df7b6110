#pragma once
// The text box edit dialog: the text, font, text size, text colour and Fixed
// Width of one text box, with a preview of the text's first line. The title,
// frame size, frame and fill colours ride along in hidden controls and come
// through OK unchanged; Auto Height, position and size are shown nowhere and
// never written. It edits the text box itself and writes nothing into it before
// OK. Each use builds a new dialog.
#include "dialogs/Rutkontroller.h"

#include <QDialog>
#include <memory>

class Fritext;

class EditTextFonster : public QDialog
{
    Q_OBJECT
public:
    explicit EditTextFonster(QWidget* parent = nullptr);

    // Runs the dialog on the text box; true only after OK. A null text box: false, nothing shown.
    bool DoDialog(const std::shared_ptr<Fritext>& element);

private:
    void SetupEditFields();
    void OKButton_Action();

    std::shared_ptr<Fritext> dennaFritext;
    bool changeOK = false;

    RutKontroller m_ruta;
};
