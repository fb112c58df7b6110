#pragma once
// The cause edit dialog: title, factor category, description, corner rounding,
// frame size and colour, fill colour, font, text size and colour, Fixed Width and
// Auto Height of one cause, with a preview of its rounded box. It edits the cause
// itself and writes nothing into it before OK. Each use builds a new dialog.
#include <QDialog>
#include <memory>

class ExempelBild;
class FargValjarRuta;
class Grafik;
class Orsak;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class EditOrsakFonster : public QDialog
{
    Q_OBJECT
public:
    explicit EditOrsakFonster(QWidget* parent = nullptr);

    // Runs the dialog on the cause; true only after OK. A null cause: false, nothing shown.
    bool DoDialog(const std::shared_ptr<Orsak>& element);

    // The proposal rows of the factor box, in their order.
    static QStringList FaktorForslag();

private:
    void CreateControls();
    void SetupEditFields();
    void OKButton_Action();
    void exempelBild_Paint(Grafik& g);

    std::shared_ptr<Orsak> dennaOrsak;
    bool changeOK = false;

    QPushButton* OKButton = nullptr;
    QPushButton* PushButton2 = nullptr;
    QComboBox* faktorField = nullptr;
    QPlainTextEdit* beskrivningField = nullptr;
    QLineEdit* namnField = nullptr;
    ExempelBild* exempelBild = nullptr;
    QLineEdit* linesizeField = nullptr;
    QLineEdit* textsizeField = nullptr;
    QComboBox* fontMenu = nullptr;
    FargValjarRuta* fargValjare[3] = {};
    QLineEdit* hornrundField = nullptr;
    QCheckBox* autoSizeCheck = nullptr;
    QCheckBox* autoPosCheck = nullptr;
    QCheckBox* autoHeightCheck = nullptr;
};
