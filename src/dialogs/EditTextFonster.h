#pragma once
// The edit dialog of a text box: for now OK and Cancel alone; the dialog's fields
// come with its own work.
#include <QDialog>
#include <memory>

class Fritext;

class EditTextFonster : public QDialog
{
    Q_OBJECT
public:
    explicit EditTextFonster(QWidget* parent = nullptr);
    // Runs the dialog on the element; true only after OK. Nothing shown for none.
    bool DoDialog(const std::shared_ptr<Fritext>& element);
};
