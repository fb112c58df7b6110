#include "exchange/widgets/LopTextFonster.h"

#include "app/DynStrings.h"
#include "app/FileTypes1.h"
#include "app/SaveQuestions.h"
#include "app/widgets/HMenuBar.h"
#include "exchange/RtfSkrivare.h"
#include "exchange/widgets/Utbyte.h"

#include <QAction>
#include <QDir>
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
    const FileType& typ = FileTypes1::TextRTF();
    Replacing ersattning = Replacing::NotAsked;
    const QString fil = AskForSaveFile(QString(), foreslagen, typ, typ.extensions, this, &ersattning);
    if (!fil.isEmpty())
        WriteFileOrReport(fil, RtfText(*m_textYta->document()), DynStrings::strTextNotSaved(), ersattning);
    return true;
}

bool LopTextFonster::_FileClose_Action()
{
    close();
    return true;
}
