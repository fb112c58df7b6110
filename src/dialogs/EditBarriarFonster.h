#pragma once
// The edit dialog of a barrier: its title, type (functional, broken or
// lacking/potential), description, outline size (1 to 5), colours, font, text
// size and "Fixed Width", with a preview that draws a sample barrier under a
// sample event exactly as the picture draws barriers. Nothing reaches the
// barrier before OK.
#include "dialogs/Rutkontroller.h"

#include <QDialog>
#include <memory>

class Barriar;

class EditBarriarFonster : public QDialog
{
    Q_OBJECT
public:
    explicit EditBarriarFonster(QWidget* parent = nullptr);

    // Fills the controls from the barrier and runs the dialog modally. True only
    // after OK; nullptr: False and nothing shown.
    bool DoDialog(const std::shared_ptr<Barriar>& element);

private:
    void SetupEditFields();
    void OKButton_Action();

    RutKontroller m_ruta;
    bool changeOK = false;
    std::shared_ptr<Barriar> dennaBarriar;
    // The type the buttons chose; a stored type that no button stands for stays
    // until the user picks one.
    qint64 tempTyp = -1;
};
