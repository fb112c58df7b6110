#pragma once
// The text-document window: shows the running text of an analysis in one
// editable styled text area, and saves it as RTF. It keeps its own copy of the
// text and no link to the analysis or the window that built it. Typing in it
// counts as a change: closing it then asks whether to save the text, as a
// document window asks. Of the menu bar it shares with the document windows,
// only the application's commands and its own (Save, Close and the Edit commands
// on its text) are enabled. It is shown when it is made.
#include <QMainWindow>

class QTextDocument;
class QTextEdit;

class LopTextFonster : public QMainWindow
{
    Q_OBJECT
public:
    explicit LopTextFonster(QWidget* parent = nullptr);

    // Takes a copy of the styled text and the title; the save dialog starts in
    // `mapp` (the folder where the document window's exports start).
    void ShowThisText(const QTextDocument& text, const QString& titel, const QString& mapp = QString());
    QTextEdit* TextYta() const { return m_textYta; }

    // Save: the RTF form of what the area holds now, in a file chosen in a save
    // dialog proposing "TestSaveRTF" (".rtf" added to a name without a suffix) in
    // the folder of the last save, or where it was given; a file that cannot be
    // written gets a message.
    bool _FileSave_Action();
    bool _FileClose_Action();
    // Closes the window as the program quits: typed changes are asked about with
    // the quitting question. True when the window closed.
    bool StangVidAvslut();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout();
    void _CreateControls0();
    void AddMenuHandlers();
    // Enables the items of the commands the window or the application handles
    // and disables the rest, which act on a document window.
    void EnableMenuItems();
    // True when the text was written.
    bool SparaRtf();

    QTextEdit* m_textYta = nullptr;
    QString m_mapp;
    bool m_avslutas = false; // closing because the program quits
};
