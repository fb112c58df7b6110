#include "dialogs/EditBarriarFonster.h"

#include "app/DynStrings.h"
#include "model/Barriar.h"
#include "platform/UserInteraction.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

EditBarriarFonster::EditBarriarFonster(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditBarriarFonster"));
    auto* knappar = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knappar->button(QDialogButtonBox::Ok)->setText(DynStrings::strOK());
    knappar->button(QDialogButtonBox::Cancel)->setText(DynStrings::strCancel());
    connect(knappar, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knappar, &QDialogButtonBox::rejected, this, &QDialog::reject);
    (new QVBoxLayout(this))->addWidget(knappar);
}

bool EditBarriarFonster::DoDialog(const std::shared_ptr<Barriar>& element)
{
    if (!element)
        return false;
    setWindowTitle(DynStrings::strEdit() + QLatin1Char(' ') + element->GetTranslatedIDNR());
    const bool ok = Ui().execDialog(*this) == QDialog::Accepted;
    return ok;
}
