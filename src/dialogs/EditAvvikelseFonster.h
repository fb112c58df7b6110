#pragma once
// The edit dialog of a deviation: for now OK and Cancel alone; the dialog's fields
// come with its own work.
#include <QDialog>
#include <memory>

class Avvikelse;

class EditAvvikelseFonster : public QDialog
{
    Q_OBJECT
public:
    explicit EditAvvikelseFonster(QWidget* parent = nullptr);
    // Runs the dialog on the element; true only after OK. Nothing shown for none.
    bool DoDialog(const std::shared_ptr<Avvikelse>& element);
    // True after a run that left the deviation changed.
    bool elementAndrat() const { return m_andrat; }

private:
    bool m_andrat = false;
};
