#include "exchange/widgets/LopTextFonster.h"

#include "app/DynStrings.h"
#include "app/FileTypes1.h"
#include "app/widgets/HMenuBar.h"
#include "exchange/RtfSkrivare.h"
#include "exchange/widgets/Utbyte.h"
#include "platform/UserInteraction.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>

LopTextFonster::LopTextFonster(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("LopTextFonster"));
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    _CreateControls0();
    AddMenuHandlers();
    show();
}

void LopTextFonster::Layout()
{
    setMenuBar(HMenuBar(this));
    setWindowTitle(QString());
    resize(600, 400 + menuBar()->sizeHint().height());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
}

void LopTextFonster::_CreateControls0()
{
    m_textYta = new QTextEdit(this);
    m_textYta->setObjectName(QStringLiteral("TextYta"));
    m_textYta->setAcceptRichText(true);
    m_textYta->setReadOnly(false);
    m_textYta->setTabChangesFocus(true);
    m_textYta->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textYta->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textYta->setFont(QFont(QStringLiteral("Calibri")));
    m_textYta->setStyleSheet(QStringLiteral("QTextEdit { color: black; background: white; }"));
    setCentralWidget(m_textYta);
}

void LopTextFonster::AddMenuHandlers()
{
    const QList<std::pair<QString, std::function<void()>>> hanterare = {
        {QStringLiteral("FileSave"), [this] { _FileSave_Action(); }},
        {QStringLiteral("FileClose"), [this] { _FileClose_Action(); }},
        {QStringLiteral("EditCut"), [this] { m_textYta->cut(); }},
        {QStringLiteral("EditCopy"), [this] { m_textYta->copy(); }},
        {QStringLiteral("EditPaste"), [this] { m_textYta->paste(); }},
        {QStringLiteral("EditUndo"), [this] { m_textYta->undo(); }},
        {QStringLiteral("EditRedo"), [this] { m_textYta->redo(); }},
    };
    for (const auto& [namn, kommando] : hanterare)
        if (QAction* post = FindMenuEntry(*menuBar(), namn))
            connect(post, &QAction::triggered, this, kommando);
}

void LopTextFonster::ShowThisText(const QTextDocument& text, const QString& titel)
{
    setWindowTitle(titel);
    QTextDocument* kopia = text.clone(m_textYta);
    kopia->setUndoRedoEnabled(true);
    m_textYta->setDocument(kopia);
}

bool LopTextFonster::_FileSave_Action()
{
    const QString foreslagen = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                   .filePath(QStringLiteral("TestSaveRTF"));
    QString fil = Ui().getSaveFileName(QString(), foreslagen, FileTypes1::TextRTF().filter());
    if (fil.isEmpty())
        return true;
    // A name typed without a suffix gets ".rtf", so that the file opens as RTF. The
    // dialog asked about the name as typed, so a file that the suffix makes it hit
    // is replaced only when the user says so.
    if (QFileInfo(fil).suffix().isEmpty()) {
        fil += QStringLiteral(".rtf");
        const Question ersatt{DynStrings::strVarning(),
                              QFileInfo(fil).fileName() + QStringLiteral(" already exists. Do you want to replace it?"),
                              {DynStrings::strJa(), DynStrings::strNej()},
                              1,
                              1,
                              this};
        if (QFileInfo::exists(fil) && Ui().ask(ersatt) != 0)
            return true;
    }
    WriteFileOrReport(fil, RtfText(*m_textYta->document()), QStringLiteral("The text could not be saved to "));
    return true;
}

bool LopTextFonster::_FileClose_Action()
{
    close();
    return true;
}
