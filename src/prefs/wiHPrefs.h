#pragma once
// The document preferences: a modal window that edits one document window's
// colours, main line size, show flags, drawn fields, event columns, picture export
// format and event alignment. A new window is made for every run of the command;
// OK writes into the document window, Cancel writes nothing, and the command brings
// the window up to date either way.
#include <QCheckBox>
#include <QDialog>

class FargValjarRuta;
class DocumentView;
class Dokument;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Edit > Preferences: runs the window on `fonster`, then refreshes the drawn
// fields, the table's columns and widths, sizes, places and scroll ranges, and
// records a snapshot. Always handled.
bool _Preferences_Action(DocumentView& fonster);

// A member of one of the window's check-box sets: a plain check box named after its
// set, with its index in the set in the dynamic property "index".
class SetCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    SetCheckBox(const QString& setName, int index, QWidget* parent);
};

class wiHPrefs : public QDialog
{
    Q_OBJECT
public:
    explicit wiHPrefs(QWidget* parent = nullptr);

    // The document window being edited; set by DoPrefs.
    DocumentView* myWindow = nullptr;
    // The number of event columns the list was filled with; rows from here on were added here.
    int antalKolumner = 0;

    // Fills the window from `fonster` and runs it modally; returns when it has closed.
    void DoPrefs(DocumentView& fonster);
    void SetupPrefs();
    // Writes the window into the document; false, writing nothing, when the line
    // size is not a number the main lines can be drawn with.
    bool SavePrefs();

    // --- controls ---
    QPushButton* OKKnapp() const { return m_ok; }
    QTableWidget* hKolumnLista() const { return m_lista; }
    QLineEdit* kolumnNamn() const { return m_kolumnNamn; }
    QGroupBox* GroupO() const { return m_groupO; }
    QCheckBox* OCheckBox(int index) const { return m_oCheck.value(index); }
    QGroupBox* GroupA() const { return m_groupA; }
    QCheckBox* ACheckBox(int index) const { return m_aCheck.value(index); }
    QGroupBox* GroupB() const { return m_groupB; }
    QCheckBox* BCheckBox(int index) const { return m_bCheck.value(index); }
    QLabel* Label1() const { return m_label1; }
    QCheckBox* extraKSistCheckBox() const { return m_extraKSist; }
    QPushButton* AvbrytKnapp() const { return m_avbryt; }
    QCheckBox* saveAsJPGCheck() const { return m_saveAsJPG; }
    QLabel* Label4() const { return m_label4; }
    FargValjarRuta* fargValjare() const { return m_fargValjare; }
    QPushButton* addButton() const { return m_add; }
    QCheckBox* OMasterCheckBox() const { return m_oMaster; }
    QCheckBox* BMasterCheckBox() const { return m_bMaster; }
    QCheckBox* AMasterCheckBox() const { return m_aMaster; }
    QGroupBox* GroupT() const { return m_groupT; }
    QCheckBox* TCheckBox(int index) const { return m_tCheck.value(index); }
    QCheckBox* TMasterCheckBox() const { return m_tMaster; }
    QLineEdit* linesizeField() const { return m_linesize; }
    QLabel* Label6() const { return m_label6; }
    QLabel* Label5() const { return m_label5; }
    FargValjarRuta* fargValjareL() const { return m_fargValjareL; }
    QCheckBox* toppJustHCheckBox() const { return m_toppJustH; }

    // --- handlers ---
    // Saves and closes; with a line size it cannot take, says so and keeps the
    // window open with the field's text selected.
    void OKKnapp_Action();
    void AvbrytKnapp_Action();
    // Appends a row for the typed name with both boxes checked; beeps for an empty
    // name or one that a column or an added row already has (letter case ignored).
    void addButton_Action();
    void OMasterCheckBox_Action();
    void BMasterCheckBox_Action();
    void AMasterCheckBox_Action();
    void TMasterCheckBox_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();

    // A check box of the window or of a group box, placed in window coordinates.
    QCheckBox* NyCheckBox(
        QWidget* parent, const QString& name, const QRect& rect, const QString& caption, bool checked);
    // A group's master box: checked, in bold, on the window itself.
    QCheckBox* NyMasterCheckBox(const QString& name, const QRect& rect, const QString& caption);
    SetCheckBox* NySetMedlem(QList<QCheckBox*>& set, QGroupBox* group, const QString& setName, int index,
        const QRect& rect, const QString& caption, bool checked);
    QGroupBox* NyGrupp(const QString& name, const QRect& rect);
    QLabel* NyEtikett(const QString& name, const QRect& rect, const QString& caption);
    // A row of the column list: the name cell (a check box from row 3 on) and the Display box.
    void NyKolumnRad(const QString& namn, bool harAktivRuta, bool aktiv, bool ritas);
    // What the dialog shows goes into the document's parameters and column lists.
    void SkrivPrefs(Dokument& dok, double linjeStorlek);
    bool AktivRuta(int rad) const;
    bool VisaRuta(int rad) const;

    QPushButton* m_ok = nullptr;
    QTableWidget* m_lista = nullptr;
    QLineEdit* m_kolumnNamn = nullptr;
    QGroupBox* m_groupO = nullptr;
    QGroupBox* m_groupA = nullptr;
    QGroupBox* m_groupB = nullptr;
    QGroupBox* m_groupT = nullptr;
    QList<QCheckBox*> m_oCheck = QList<QCheckBox*>(4, nullptr);
    QList<QCheckBox*> m_aCheck = QList<QCheckBox*>(7, nullptr);
    QList<QCheckBox*> m_bCheck = QList<QCheckBox*>(3, nullptr);
    QList<QCheckBox*> m_tCheck = QList<QCheckBox*>(3, nullptr);
    QLabel* m_label1 = nullptr;
    QLabel* m_label4 = nullptr;
    QLabel* m_label5 = nullptr;
    QLabel* m_label6 = nullptr;
    QCheckBox* m_extraKSist = nullptr;
    QPushButton* m_avbryt = nullptr;
    QCheckBox* m_saveAsJPG = nullptr;
    FargValjarRuta* m_fargValjare = nullptr;
    FargValjarRuta* m_fargValjareL = nullptr;
    QPushButton* m_add = nullptr;
    QCheckBox* m_oMaster = nullptr;
    QCheckBox* m_bMaster = nullptr;
    QCheckBox* m_aMaster = nullptr;
    QCheckBox* m_tMaster = nullptr;
    QLineEdit* m_linesize = nullptr;
    QCheckBox* m_toppJustH = nullptr;
};
