#pragma once
// The text-document window: shows the running text of an analysis in one
// editable styled text area, and saves it as RTF. It keeps its own copy of the
// text and no link to the analysis or the window that built it; it tracks no
// changed state, and closing it asks nothing. It is shown when it is made.
#include <QMainWindow>

class QTextDocument;
class QTextEdit;

class LopTextFonster : public QMainWindow {
    Q_OBJECT
public:
    explicit LopTextFonster(QWidget* parent = nullptr);

    // Takes a copy of the styled text and the title.
    void ShowThisText(const QTextDocument& text, const QString& titel);
    QTextEdit* TextYta() const { return m_textYta; }

    // Save: the RTF form of what the area holds now, in a file chosen in a save
    // dialog proposing "TestSaveRTF" (".rtf" added to a name without a suffix); a
    // file that cannot be written gets a message.
    bool _FileSave_Action();
    bool _FileClose_Action();

private:
    void Layout();
    void _CreateControls0();
    void AddMenuHandlers();

    QTextEdit* m_textYta = nullptr;
};
