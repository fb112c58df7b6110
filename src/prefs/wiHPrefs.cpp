/*
 * Builds the preferences window from hand-placed controls and decides what Return does in it. The
 * constructor fixes the size first, then creates the controls, chains their focus order and hands
 * the finished window to HallInomSkarmen. The check marks given here last only until SetupPrefs
 * fills every box from the document, which DoPrefs does before the window shows; OK writes the
 * values back through SavePrefs. The sets of boxes are tied to the document's flag lists by index
 * alone, so a box's index must follow its column and not its place on screen.
 */
#include "prefs/wiHPrefs.h"

#include "dialogs/FargValjarRuta.h"
#include "platform/widgets/Skarmyta.h"
#include "prefs/KolumnLista.h"
#include "text/DynStrings.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace DynStrings;

namespace
{
// The swatches' picker prompt is the same in every language.
const QString kValjFarg = QStringLiteral("Välj färg!");
// The deviation fields' captions are the longest: their group starts 10 further
// left than the drawn layout has it, beside a column list 10 narrower, and their
// boxes reach the group's inner edge, so that every caption shows whole.
constexpr int kAVanster = 302;
// The boxes start 13 inside the group, at 302 + 13 = 315, and end at 315 + 178 = 493, just short
// of the group's right edge at 302 + 194 = 496. GroupO starts at 504, so a wider group A soon runs
// into it.
constexpr int kAVidd = 178;
} // namespace

SetCheckBox::SetCheckBox(const QString& setName, int index, QWidget* parent)
    : QCheckBox(parent)
{
    // The boxes of one set share this object name, so a lookup by name alone cannot tell them
    // apart; the index property does.
    setObjectName(setName);
    setProperty("index", index);
}

wiHPrefs::wiHPrefs(QWidget* parent)
    : QDialog(parent)
{
    // The size must be set before the controls are made, since CreateControls ends by passing the
    // window to HallInomSkarmen, which takes its current size as the drawn one.
    Layout();
    CreateControls();
}

void wiHPrefs::Layout()
{
    setObjectName(QStringLiteral("wiHPrefs"));
    setWindowTitle(strPrefs());
    // A fixed size and no close box: the window is left through OK or Cancel
    // (Escape and a close request from the system take the Cancel path).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The controls' rectangles are written for this size: OK ends at 683 by 559, which leaves 21
    // to the right and 19 below.
    setFixedSize(704, 578);
    setModal(true);
}

void wiHPrefs::CreateControls()
{
    _CreateControls0();
    _CreateControls1();

    // Focus order by tab number within each parent: the window's controls, and each
    // group box's members where the group stands in that order.
    const QList<QWidget*> ordning = { m_lista, m_kolumnNamn, m_add, m_extraKSist, m_toppJustH, m_linesize, m_saveAsJPG,
        m_aMaster, m_aCheck[0], m_aCheck[1], m_aCheck[2], m_aCheck[3], m_aCheck[4], m_aCheck[5], m_aCheck[6], m_oMaster,
        m_oCheck[0], m_oCheck[1], m_oCheck[2], m_oCheck[3], m_bMaster, m_bCheck[0], m_bCheck[2], m_bCheck[1], m_tMaster,
        m_tCheck[2], m_tCheck[0], m_ok, m_avbryt, m_tCheck[1] };
    // Each call places one control right after the one before it, so the pairs must be linked from
    // first to last. Every entry must exist by now, the hidden m_tCheck[1] included.
    for (int i = 1; i < ordning.size(); ++i)
        setTabOrder(ordning[i - 1], ordning[i]);
    // Comes last, when every control has its place. The buttons' row starts at 537, so the export
    // box at 538 belongs to the foot too, while the line size field at 501 scrolls with the rest.
    HallInomSkarmen(*this, { m_ok, m_avbryt });
}

QCheckBox* wiHPrefs::NyCheckBox(
    QWidget* parent, const QString& name, const QRect& rect, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    // `rect` is in window coordinates; for a box placed directly in the window the offset is zero.
    box->setGeometry(rect.translated(-parent->mapTo(this, QPoint(0, 0))));
    box->setChecked(checked);
    return box;
}

// Makes one box of a set. With a null `group` the box belongs to the window itself, so disabling a
// group box does not reach it.
SetCheckBox* wiHPrefs::NySetMedlem(QList<QCheckBox*>& set, QGroupBox* group, const QString& setName, int index,
    const QRect& rect, const QString& caption, bool checked)
{
    QWidget* parent = group ? static_cast<QWidget*>(group) : this;
    auto* box = new SetCheckBox(setName, index, parent);
    box->setText(caption);
    // Turns window coordinates into the group's own: 517, 83 in GroupO at 504, 70 becomes 13, 13.
    // The group must therefore have its geometry before its members are made.
    box->setGeometry(rect.translated(-parent->mapTo(this, QPoint(0, 0))));
    box->setChecked(checked);
    // Stored by index and not appended, because the members are created out of order; `set` must
    // already have a place for `index`. FyllSet and LasSet pair box k with flag k.
    set[index] = box;
    return box;
}

QCheckBox* wiHPrefs::NyMasterCheckBox(const QString& name, const QRect& rect, const QString& caption)
{
    // Starts checked to match its group box, which Qt creates enabled.
    QCheckBox* box = NyCheckBox(this, name, rect, caption, true);
    QFont fet = font();
    fet.setBold(true);
    box->setFont(fet);
    return box;
}

// The group has no title: its master check box stands above it as a child of the window. Inside
// the group, the master would be disabled along with the members and could not be checked again.
QGroupBox* wiHPrefs::NyGrupp(const QString& name, const QRect& rect)
{
    auto* group = new QGroupBox(this);
    group->setObjectName(name);
    group->setGeometry(rect);
    return group;
}

QLabel* wiHPrefs::NyEtikett(const QString& name, const QRect& rect, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setGeometry(rect);
    return label;
}

void wiHPrefs::_CreateControls0()
{
    m_ok = new QPushButton(strOK(), this);
    m_ok->setObjectName(QStringLiteral("OKKnapp"));
    m_ok->setGeometry(603, 537, 80, 22);
    // Return presses this button when the focused control does not use the key itself.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &wiHPrefs::OKKnapp_Action);

    m_lista = NyKolumnLista(*this, QRect(20, 46, 270, 281));

    m_kolumnNamn = new QLineEdit(this);
    m_kolumnNamn->setObjectName(QStringLiteral("kolumnNamn"));
    m_kolumnNamn->setGeometry(20, 339, 142, 22);
    // Lifts QLineEdit's default limit of 32767 characters, which would cut a longer name short.
    m_kolumnNamn->setMaxLength(INT_MAX);

    m_groupO = NyGrupp(QStringLiteral("GroupO"), QRect(504, 70, 180, 142));
    const QString o = QStringLiteral("OCheckBox");
    NySetMedlem(m_oCheck, m_groupO, o, 0, QRect(517, 83, 109, 20), strIDNR(), false);
    NySetMedlem(m_oCheck, m_groupO, o, 1, QRect(517, 115, 109, 20), strTitel(), true);
    NySetMedlem(m_oCheck, m_groupO, o, 2, QRect(517, 147, 109, 20), strKommentar(), false);
    NySetMedlem(m_oCheck, m_groupO, o, 3, QRect(517, 179, 109, 20), QStringLiteral("Faktor"), false);

    m_groupA = NyGrupp(QStringLiteral("GroupA"), QRect(kAVanster, 70, 194, 239));
    const QString a = QStringLiteral("ACheckBox");
    // Created out of order, but the indexes run down the column: 0 at 83, then one every 32 pixels
    // to 6 at 275.
    NySetMedlem(m_aCheck, m_groupA, a, 1, QRect(kAVanster + 13, 115, kAVidd, 20), strTitelF(), false);
    NySetMedlem(m_aCheck, m_groupA, a, 2, QRect(kAVanster + 13, 147, kAVidd, 20), strKommentarF(), false);
    NySetMedlem(m_aCheck, m_groupA, a, 0, QRect(kAVanster + 13, 83, kAVidd, 20), strIDNR(), false);
    NySetMedlem(m_aCheck, m_groupA, a, 3, QRect(kAVanster + 13, 179, kAVidd, 20), strFUtfall(), true);
    NySetMedlem(m_aCheck, m_groupA, a, 6, QRect(kAVanster + 13, 275, kAVidd, 20), strVUtfall(), true);
    NySetMedlem(m_aCheck, m_groupA, a, 5, QRect(kAVanster + 13, 243, kAVidd, 20), strKommentarV(), false);
    NySetMedlem(m_aCheck, m_groupA, a, 4, QRect(kAVanster + 13, 211, kAVidd, 20), strTitelV(), false);

    m_groupB = NyGrupp(QStringLiteral("GroupB"), QRect(504, 248, 180, 110));
    const QString b = QStringLiteral("BCheckBox");
    NySetMedlem(m_bCheck, m_groupB, b, 1, QRect(517, 293, 151, 20), strTitel(), true);
    NySetMedlem(m_bCheck, m_groupB, b, 2, QRect(517, 325, 151, 20), strKommentar(), false);
    NySetMedlem(m_bCheck, m_groupB, b, 0, QRect(517, 261, 151, 20), strIDNR(), false);

    m_label1 = NyEtikett(QStringLiteral("Label1"), QRect(82, 432, 218, 20), strPrefsBGF());
    m_extraKSist
        = NyCheckBox(this, QStringLiteral("extraKSistCheckBox"), QRect(20, 370, 280, 20), strPrefsNewC(), true);

    m_avbryt = new QPushButton(strCancel(), this);
    m_avbryt->setObjectName(QStringLiteral("AvbrytKnapp"));
    m_avbryt->setGeometry(511, 537, 80, 22);
    // An auto-default button becomes the dialog's default while it has the focus; without this,
    // Cancel would take that role from OK.
    m_avbryt->setAutoDefault(false);
    connect(m_avbryt, &QPushButton::clicked, this, &wiHPrefs::AvbrytKnapp_Action);

    m_saveAsJPG = NyCheckBox(this, QStringLiteral("saveAsJPGCheck"), QRect(20, 538, 280, 20), strPrefsExport(), false);
    m_label4 = NyEtikett(QStringLiteral("Label4"), QRect(20, 14, 664, 20), strPrefsTitle());

    m_fargValjare = new FargValjarRuta(this);
    m_fargValjare->setObjectName(QStringLiteral("fargValjare"));
    m_fargValjare->setGeometry(20, 429, 50, 25);
    m_fargValjare->PromptText = kValjFarg;

    m_add = new QPushButton(strAddC(), this);
    m_add->setObjectName(QStringLiteral("addButton"));
    m_add->setGeometry(174, 339, 116, 22);
    // Return in the name field adds too (keyPressEvent); elsewhere it presses OK.
    m_add->setAutoDefault(false);
    connect(m_add, &QPushButton::clicked, this, &wiHPrefs::addButton_Action);

    m_oMaster = NyMasterCheckBox(QStringLiteral("OMasterCheckBox"), QRect(511, 46, 109, 20), strO());
    m_bMaster = NyMasterCheckBox(QStringLiteral("BMasterCheckBox"), QRect(511, 224, 109, 20), strB());
    m_aMaster = NyMasterCheckBox(QStringLiteral("AMasterCheckBox"), QRect(kAVanster + 7, 46, 151, 20), strA());
    // Connected once the groups exist, since the slots use them. `toggled` comes only on a change:
    // when SetupPrefs unchecks a master its group is disabled, and when the master stays checked
    // the group is already enabled.
    connect(m_oMaster, &QCheckBox::toggled, this, &wiHPrefs::OMasterCheckBox_Action);
    connect(m_bMaster, &QCheckBox::toggled, this, &wiHPrefs::BMasterCheckBox_Action);
    connect(m_aMaster, &QCheckBox::toggled, this, &wiHPrefs::AMasterCheckBox_Action);
}

void wiHPrefs::_CreateControls1()
{
    m_groupT = NyGrupp(QStringLiteral("GroupT"), QRect(504, 397, 180, 77));
    const QString t = QStringLiteral("TCheckBox");
    NySetMedlem(m_tCheck, m_groupT, t, 2, QRect(517, 442, 109, 20), strKommentar(), true);
    NySetMedlem(m_tCheck, m_groupT, t, 0, QRect(517, 410, 109, 20), strIDNR(), false);

    m_tMaster = NyMasterCheckBox(QStringLiteral("TMasterCheckBox"), QRect(511, 373, 109, 20), strT());
    connect(m_tMaster, &QCheckBox::toggled, this, &wiHPrefs::TMasterCheckBox_Action);

    m_linesize = new QLineEdit(this);
    m_linesize->setObjectName(QStringLiteral("linesizeField"));
    m_linesize->setGeometry(20, 501, 50, 25);
    m_linesize->setMaxLength(INT_MAX);

    m_label6 = NyEtikett(QStringLiteral("Label6"), QRect(82, 469, 218, 20), strPrefsLF());
    m_label5 = NyEtikett(QStringLiteral("Label5"), QRect(82, 504, 228, 20), strPrefsLineSize());

    m_fargValjareL = new FargValjarRuta(this);
    m_fargValjareL->setObjectName(QStringLiteral("fargValjareL"));
    m_fargValjareL->setGeometry(20, 466, 50, 25);
    m_fargValjareL->PromptText = kValjFarg;

    m_toppJustH = NyCheckBox(
        this, QStringLiteral("toppJustHCheckBox"), QRect(20, 397, 271, 20), strPrefsToppjustering(), false);

    // Kept but never seen: it stands outside the window, not in the text box group,
    // and still carries its flag through the window unchanged.
    SetCheckBox* dold = NySetMedlem(m_tCheck, nullptr, t, 1, QRect(740, 410, 109, 20), strTitel(), false);
    // A child not hidden explicitly would be shown together with the window.
    dold->setVisible(false);
}

// QLineEdit passes Return on to its parent after handling it, which is how the key gets here from
// the name field.
void wiHPrefs::keyPressEvent(QKeyEvent* event)
{
    // A typed name is what Return confirms; without one it presses OK as anywhere else.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == m_kolumnNamn && !m_kolumnNamn->text().isEmpty()) {
        // The key is used up even when the name is refused as a duplicate: the text stays and the
        // window remains open. A successful add clears the field, so a second Return presses OK.
        addButton_Action();
        return;
    }
    // QDialog turns Escape into a reject and Return into a click on the default button.
    QDialog::keyPressEvent(event);
}
