#include "dialogs/EditTextFonster.h"

#include "app/DynStrings.h"
#include "model/Fritext.h"
#include "platform/UserInteraction.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

EditTextFonster::EditTextFonster(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditTextFonster"));
    auto* knappar = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knappar->button(QDialogButtonBox::Ok)->setText(DynStrings::strOK());
    knappar->button(QDialogButtonBox::Cancel)->setText(DynStrings::strCancel());
    connect(knappar, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knappar, &QDialogButtonBox::rejected, this, &QDialog::reject);
    (new QVBoxLayout(this))->addWidget(knappar);
}

bool EditTextFonster::DoDialog(const std::shared_ptr<Fritext>& element)
{
    if (!element)
        return false;
    setWindowTitle(DynStrings::strEdit() + QLatin1Char(' ') + element->GetTranslatedIDNR());
    const bool ok = Ui().execDialog(*this) == QDialog::Accepted;
    return ok;
}
