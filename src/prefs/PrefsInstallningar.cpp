// Carrying values between the preferences window and the document window it
// edits: filling every control before the window shows, writing them back on OK.
#include "dialogs/Falttext.h"
#include "dialogs/FargValjarRuta.h"
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"
#include "model/Dokument.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/UserInteraction.h"
#include "prefs/wiHPrefs.h"
#include "text/DynStrings.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <optional>

namespace
{
// How far the names of the three fixed columns stand right of the others, which
// have a check box before them.
constexpr int kFastIndrag = 20;

// The main lines' pen: thinner vanishes from the picture, prints and exports
// (the other lines are half a unit thinner still); thicker covers the boxes.
constexpr double kMinstaLinje = 0.5;
constexpr double kStorstaLinje = 20;

// The main line size that the field's text gives: a plain decimal number, with
// "." or "," as its decimal sign, within the range; nothing for any other text.
std::optional<double> LasLinjeStorlek(const QString& text)
{
    static const QRegularExpression tal(QStringLiteral(R"(^\s*([0-9]+(?:[.,][0-9]+)?|[.,][0-9]+)\s*$)"));
    const QRegularExpressionMatch traff = tal.match(text);
    if (!traff.hasMatch())
        return std::nullopt;
    const double storlek = TextToDouble(traff.captured(1).replace(QLatin1Char(','), QLatin1Char('.')));
    if (storlek < kMinstaLinje || storlek > kStorstaLinje)
        return std::nullopt;
    return storlek;
}

QTableWidgetItem* NyRuta(const QString& text, bool medRuta, bool ikryssad)
{
    auto* ruta = new QTableWidgetItem(text);
    Qt::ItemFlags flaggor = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (medRuta) {
        flaggor |= Qt::ItemIsUserCheckable;
        ruta->setCheckState(ikryssad ? Qt::Checked : Qt::Unchecked);
    }
    ruta->setFlags(flaggor);
    return ruta;
}

void SattFlagga(QList<bool>& flaggor, int k, bool varde)
{
    while (flaggor.size() <= k)
        flaggor.append(false);
    flaggor[k] = varde;
}

void FyllSet(const QList<QCheckBox*>& set, const QList<bool>& flaggor)
{
    for (int k = 0; k < set.size(); ++k)
        set[k]->setChecked(flaggor.value(k));
}

void LasSet(const QList<QCheckBox*>& set, QList<bool>& flaggor)
{
    for (int k = 0; k < set.size(); ++k)
        SattFlagga(flaggor, k, set[k]->isChecked());
}
} // namespace

void wiHPrefs::NyKolumnRad(const QString& namn, bool harAktivRuta, bool aktiv, bool ritas)
{
    const int rad = m_lista->rowCount();
    m_lista->insertRow(rad);
    QTableWidgetItem* namnRuta = NyRuta(namn, harAktivRuta, aktiv);
    if (!harAktivRuta)
        namnRuta->setData(Qt::UserRole, kFastIndrag);
    m_lista->setItem(rad, 0, namnRuta);
    m_lista->setItem(rad, 1, NyRuta(QString(), true, ritas));
}

bool wiHPrefs::AktivRuta(int rad) const
{
    const QTableWidgetItem* ruta = m_lista->item(rad, 0);
    return ruta && ruta->checkState() == Qt::Checked;
}

bool wiHPrefs::VisaRuta(int rad) const
{
    const QTableWidgetItem* ruta = m_lista->item(rad, 1);
    return ruta && ruta->checkState() == Qt::Checked;
}

void wiHPrefs::DoPrefs(DocumentView& fonster)
{
    myWindow = &fonster;
    SetupPrefs();
    // Centred on the screen, not over the document window.
    if (const QScreen* skarm = QGuiApplication::primaryScreen())
        move(skarm->availableGeometry().center() - rect().center());
    Ui().execDialog(*this);
}

void wiHPrefs::SetupPrefs()
{
    const Dokument& dok = myWindow->document().analysis();
    m_lista->setRowCount(0);
    // A row per column name; a flag the lists lack reads False, so a document whose
    // column lists are out of step still opens the window whole.
    antalKolumner = int(dok.HKolumnNamn.size());
    for (int i = 0; i < antalKolumner; ++i)
        NyKolumnRad(dok.HKolumnNamn[i], i > 2, dok.HKolumnAktiv.value(i), false);

    const Dictionary& p = dok.DokumentParametrar;
    m_fargValjare->SetFarg(p.value(QStringLiteral("bakgrundsColor")).toColour());
    m_extraKSist->setChecked(p.value(QStringLiteral("extraKolumnerSist")).toBoolean());
    m_saveAsJPG->setChecked(p.value(QStringLiteral("sparaSomJPG")).toBoolean());
    m_aMaster->setChecked(p.value(QStringLiteral("visaAvvikelser")).toBoolean());
    m_bMaster->setChecked(p.value(QStringLiteral("visaBarriarer")).toBoolean());
    m_oMaster->setChecked(p.value(QStringLiteral("visaOrsaker")).toBoolean());
    m_tMaster->setChecked(p.value(QStringLiteral("visaTextrutor")).toBoolean());
    m_toppJustH->setChecked(p.value(QStringLiteral("toppJusteradeH")).toBoolean());
    m_fargValjareL->SetFarg(p.value(QStringLiteral("linjeColor")).toColour());
    VisaRad(*m_linesize, p.value(QStringLiteral("huvudLinjeStorlek")).toText());

    if (dok.HKolumnRitas.size() != antalKolumner || dok.HKolumnAktiv.size() != antalKolumner)
        Ui().showMessage(QStringLiteral("Kolumnmystik!"));
    for (int i = 0; i < antalKolumner; ++i)
        m_lista->item(i, 1)->setCheckState(dok.HKolumnRitas.value(i) ? Qt::Checked : Qt::Unchecked);

    FyllSet(m_oCheck, dok.OKolumnRitas);
    FyllSet(m_aCheck, dok.AKolumnRitas);
    FyllSet(m_bCheck, dok.BKolumnRitas);
    FyllSet(m_tCheck, dok.TKolumnRitas);
}

bool wiHPrefs::SavePrefs()
{
    const std::optional<double> linjeStorlek = LasLinjeStorlek(m_linesize->text());
    if (!linjeStorlek)
        return false;
    // Written as the dialog ends; the Preferences command then ends the change.
    myWindow->document().change(
        AnalysisDocument::Nothing, [this, &linjeStorlek](Dokument& dok) { SkrivPrefs(dok, *linjeStorlek); });
    return true;
}

void wiHPrefs::SkrivPrefs(Dokument& dok, double linjeStorlek)
{
    Dictionary& p = dok.DokumentParametrar;
    p.setValue(QStringLiteral("bakgrundsColor"), m_fargValjare->GetFarg());
    p.setValue(QStringLiteral("extraKolumnerSist"), m_extraKSist->isChecked());
    p.setValue(QStringLiteral("sparaSomJPG"), m_saveAsJPG->isChecked());
    p.setValue(QStringLiteral("visaAvvikelser"), m_aMaster->isChecked());
    p.setValue(QStringLiteral("visaBarriarer"), m_bMaster->isChecked());
    p.setValue(QStringLiteral("visaOrsaker"), m_oMaster->isChecked());
    p.setValue(QStringLiteral("visaTextrutor"), m_tMaster->isChecked());
    p.setValue(QStringLiteral("toppJusteradeH"), m_toppJustH->isChecked());
    p.setValue(QStringLiteral("linjeColor"), m_fargValjareL->GetFarg());
    p.setValue(QStringLiteral("huvudLinjeStorlek"), linjeStorlek);
    p.setValue(QStringLiteral("annanLinjeStorlek"), linjeStorlek - 0.5);

    // Added rows whose active box is checked become columns; the others leave the
    // list, so that row k is column k afterwards.
    for (int rad = antalKolumner; rad < m_lista->rowCount();) {
        if (AktivRuta(rad)) {
            dok.HKolumnNamn.append(m_lista->item(rad, 0)->text());
            ++rad;
        } else {
            m_lista->removeRow(rad);
        }
    }
    // The three lists end equally long: the names decide, missing flags are False.
    const int antal = int(dok.HKolumnNamn.size());
    dok.HKolumnAktiv.resize(antal, false);
    dok.HKolumnRitas.resize(antal, false);
    for (int k = 0; k < antal; ++k) {
        dok.HKolumnAktiv[k] = k < 3 || AktivRuta(k);
        dok.HKolumnRitas[k] = VisaRuta(k);
    }

    LasSet(m_oCheck, dok.OKolumnRitas);
    LasSet(m_aCheck, dok.AKolumnRitas);
    LasSet(m_bCheck, dok.BKolumnRitas);
    LasSet(m_tCheck, dok.TKolumnRitas);
}

void wiHPrefs::OKKnapp_Action()
{
    if (!SavePrefs()) {
        Ui().showMessage(DynStrings::strPrefsLineSizeRange().arg(
            DynStrings::strPrefsLineSize(), QString::number(kMinstaLinje), QString::number(kStorstaLinje)));
        m_linesize->setFocus();
        m_linesize->selectAll();
        return;
    }
    accept();
}

void wiHPrefs::AvbrytKnapp_Action()
{
    reject();
}

void wiHPrefs::addButton_Action()
{
    const QString namn = m_kolumnNamn->text();
    bool upptaget = namn.isEmpty();
    // Each event keeps its column values by name: two columns of one name would share them.
    for (int rad = 0; rad < m_lista->rowCount() && !upptaget; ++rad)
        upptaget = EqualsIgnoringCase(m_lista->item(rad, 0)->text(), namn);
    if (upptaget) {
        Ui().beep();
        return;
    }
    NyKolumnRad(namn, true, true, true);
    // The list shows eight rows: an added one lands below them, out of sight. The
    // scroll range takes in the new row only at the next layout, so lay out first.
    m_lista->doItemsLayout();
    m_lista->scrollToItem(m_lista->item(m_lista->rowCount() - 1, 0));
    m_kolumnNamn->clear();
}

void wiHPrefs::OMasterCheckBox_Action()
{
    m_groupO->setEnabled(m_oMaster->isChecked());
}

void wiHPrefs::BMasterCheckBox_Action()
{
    m_groupB->setEnabled(m_bMaster->isChecked());
}

void wiHPrefs::AMasterCheckBox_Action()
{
    m_groupA->setEnabled(m_aMaster->isChecked());
}

void wiHPrefs::TMasterCheckBox_Action()
{
    m_groupT->setEnabled(m_tMaster->isChecked());
}
