#pragma once
// The picture pane: draws the document through the window's paint handler and
// hands its mouse, wheel, key and context-menu events to the picture interaction.
// It draws every pixel itself, so the platform erases nothing before a paint.
#include <QWidget>
#include <functional>

class DocumentView;
class QPainter;

class BildYta : public QWidget
{
    Q_OBJECT
public:
    // `rita` paints the whole pane; the events go to the interaction on `fonster`.
    BildYta(DocumentView& fonster, std::function<void(QPainter&)> rita, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DocumentView& m_fonster;
    std::function<void(QPainter&)> m_rita;
};
