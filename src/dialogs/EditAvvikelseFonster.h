#pragma once
// The edit dialog of a deviation: both boxes side by side, the expected outcome
// (the second box) on the left and the real outcome (the first box) on the
// right, each with its texts, its look and a live preview; "Fixed Width" and
// "Auto Height" serve both boxes.
//
// The dialog edits the caller's deviation in place. OK writes every control into
// it. Reset gives both boxes the default look and fresh sizes at once and reloads
// the controls; what Reset wrote stays when the user then cancels, so the caller
// asks elementAndrat(), not only DoDialog's result, whether to bring the document
// up to date.
#include "dialogs/Rutkontroller.h"

#include <QDialog>
#include <memory>

class Avvikelse;

class EditAvvikelseFonster : public QDialog
{
    Q_OBJECT
public:
    explicit EditAvvikelseFonster(QWidget* parent = nullptr);

    // Fills the controls from the deviation and runs the dialog modally. True only
    // after OK; nullptr: False and nothing shown.
    bool DoDialog(const std::shared_ptr<Avvikelse>& element);
    // True after a run that left the deviation changed: OK, or Reset then Cancel.
    bool elementAndrat() const { return changeOK || m_aterstalld; }

private:
    void SetupEditFields();
    void OKButton_Action();
    void ResetToDefault();

    RutKontroller m_forsta; // the first box, the real outcome: the right column
    RutKontroller m_andra; // the second box, the expected outcome: the left column
    bool changeOK = false;
    bool m_aterstalld = false;
    std::shared_ptr<Avvikelse> dennaAvvikelse;
};
