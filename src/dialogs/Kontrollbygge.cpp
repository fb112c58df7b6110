/*
 * Makes single controls for dialog windows. The makers create a child of the window, which Qt
 * deletes along with it, and pass it through Placera before setting what is special to its kind.
 * SattTabbordning links finished controls, so it is called after they are made.
 */
#include "dialogs/Kontrollbygge.h"

#include "dialogs/FargValjarRuta.h"
#include "dialogs/Kontroller.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

void StallInDialogfonster(QDialog& dialog, int width, int height, const QString& title)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    dialog.setFixedSize(width, height);
    dialog.setWindowTitle(title);
}

QPushButton* Knapp(QWidget* window, const char* name, const QString& caption, const QRect& place)
{
    return Placera(new QPushButton(caption, window), name, place);
}

QLineEdit* Textfalt(QWidget* window, const char* name, const QRect& place)
{
    auto* field = Placera(new QLineEdit(window), name, place);
    // A QLineEdit starts with a limit of 32767 characters and would cut a longer text.
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

QCheckBox* Kryssruta(QWidget* window, const char* name, const QString& caption, const QRect& place)
{
    auto* box = Placera(new QCheckBox(caption, window), name, place);
    box->setChecked(true);
    return box;
}

FargValjarRuta* Farg(QWidget* window, int index, const QRect& place)
{
    auto* swatch = Placera(new FargValjarRuta(window), "fargValjare", place);
    // Adds the index by which swatches sharing the name are told apart.
    GorMedlem(swatch, "fargValjare", index);
    return swatch;
}

// Links neighbours: A, B, C gives (A, B), then (B, C).
void SattTabbordning(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
