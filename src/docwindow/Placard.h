#pragma once
// The thin draggable bar between the table and the picture in a split view. It
// only reports the mouse: the window moves it and lays the panes out again.
#include <QWidget>

class Placard : public QWidget
{
    Q_OBJECT
public:
    explicit Placard(QWidget* parent = nullptr);

signals:
    void MouseEnter();
    void MouseExit();
    // The pointer in the coordinates of the handle's parent (the window's content),
    // read from the event's global position: where the mouse is, not where the
    // handle thought it was.
    void MouseDown(QPoint position);
    void MouseDrag(QPoint position);
    void MouseUp(QPoint position);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint inParent(const QMouseEvent* event) const;
};
