#pragma once
// The picture pane: draws the document through the window's paint handler and
// hands its mouse, wheel, key and context-menu events to the picture interaction.
// It draws every pixel itself, so the platform erases nothing before a paint.
#include <QWidget>

class HandelseFonster;

class BildYta : public QWidget
{
    Q_OBJECT
public:
    BildYta(HandelseFonster& fonster, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    HandelseFonster& m_fonster;
};
