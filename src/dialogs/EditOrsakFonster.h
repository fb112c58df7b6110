#pragma once
// The cause edit dialog: title, factor category, description, corner rounding,
// frame size and colour, fill colour, font, text size and colour, Fixed Width and
// Auto Height of one cause, with a preview of its rounded box. It edits the cause
// itself and writes nothing into it before OK. Each use builds a new dialog.
#include "dialogs/Rutkontroller.h"

#include <QDialog>
#include <memory>

class Orsak;
class QComboBox;
class QLineEdit;

class EditOrsakFonster : public QDialog
{
    Q_OBJECT
public:
    explicit EditOrsakFonster(QWidget* parent = nullptr);

    // Runs the dialog on the cause; true only after OK. A null cause: false, nothing shown.
    bool DoDialog(const std::shared_ptr<Orsak>& element);

    // The proposal rows of the factor box, in their order.
    static QStringList FaktorForslag();

private:
    void SetupEditFields();
    void OKButton_Action();

    std::shared_ptr<Orsak> dennaOrsak;
    bool changeOK = false;

    RutKontroller m_ruta;
    QComboBox* faktorField = nullptr;
    QLineEdit* hornrundField = nullptr;
};
