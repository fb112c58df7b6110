#pragma once
// The edit dialog of a barrier: for now OK and Cancel alone; the dialog's fields
// come with its own work.
#include <QDialog>
#include <memory>

class Barriar;

class EditBarriarFonster : public QDialog
{
    Q_OBJECT
public:
    explicit EditBarriarFonster(QWidget* parent = nullptr);
    // Runs the dialog on the element; true only after OK. Nothing shown for none.
    bool DoDialog(const std::shared_ptr<Barriar>& element);
};
