#pragma once
// The colour swatch: shows one colour inside a white band and a black outline,
// and lets the user pick another with the colour picker (a press anywhere in it).
// It keeps the whole colour value, transparency byte included, and never looks
// into it. It takes no keyboard focus: it is worked with the mouse alone.
//
// The windows that hold swatches learn the colour by asking (GetFarg); a colour
// picked and stored is reported by FargVald, on which the edit dialogs repaint
// their previews.
#include "platform/Colour.h"

#include <QString>
#include <QWidget>

class FargValjarRuta : public QWidget
{
    Q_OBJECT
public:
    explicit FargValjarRuta(QWidget* parent = nullptr);

    // Stores the colour exactly; the swatch shows it at its next repaint.
    void SetFarg(Colour colour) { Fargen = colour; }
    Colour GetFarg() const { return Fargen; }

    // The prompt handed to the colour picker.
    QString PromptText = QStringLiteral("Välj färg!");

signals:
    // The user picked a colour, which the swatch now holds.
    void FargVald();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Colour Fargen;
};
