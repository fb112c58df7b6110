#include "dialogs/EditAvvikelseFonster.h"

#include "app/DynStrings.h"
#include "model/Avvikelse.h"
#include "platform/UserInteraction.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

EditAvvikelseFonster::EditAvvikelseFonster(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditAvvikelseFonster"));
    auto* knappar = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knappar->button(QDialogButtonBox::Ok)->setText(DynStrings::strOK());
    knappar->button(QDialogButtonBox::Cancel)->setText(DynStrings::strCancel());
    connect(knappar, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knappar, &QDialogButtonBox::rejected, this, &QDialog::reject);
    (new QVBoxLayout(this))->addWidget(knappar);
}

bool EditAvvikelseFonster::DoDialog(const std::shared_ptr<Avvikelse>& element)
{
    if (!element)
        return false;
    setWindowTitle(DynStrings::strEdit() + QLatin1Char(' ') + element->GetTranslatedIDNR());
    const bool ok = Ui().execDialog(*this) == QDialog::Accepted;
    m_andrat = ok;
    return ok;
}
