#pragma once
// The window's content area. Its controls lie directly on it at fixed positions
// and are anchored to its edges: a control locked to two opposite edges grows and
// shrinks with the area, one locked to a single edge moves with that edge. After
// the controls have followed a resize the area reports it, so the window can
// correct its splitter handles and scroll ranges.
#include <QHash>
#include <QSize>
#include <QWidget>

struct Las {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
};

class Innehall : public QWidget
{
    Q_OBJECT
public:
    Innehall(QSize storlek, QWidget* parent);

    void setLas(QWidget* control, Las las);
    Las las(QWidget* control) const { return m_las.value(control); }

signals:
    void Resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QHash<QWidget*, Las> m_las;
    QSize m_senasteStorlek;
};
