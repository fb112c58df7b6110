/*
 * Keeps child controls anchored while their parent area changes size. Each resize becomes a
 * difference from the last size seen, which moves or stretches the current geometry of each
 * registered control, and Resized goes out after that.
 */
#include "docwindow/Innehall.h"

#include <QResizeEvent>

// The remembered size starts as the size the controls are placed for, so only a departure from it
// moves them.
Innehall::Innehall(QSize storlek, QWidget* parent)
    : QWidget(parent)
    , m_senasteStorlek(storlek)
{
    resize(storlek);
}

void Innehall::setLas(QWidget* control, Las las)
{
    m_las.insert(control, las);
}

namespace
{
// One axis of an anchored control: position and extent after the area grew by delta.
void Folj(int& position, int& extent, bool nearLocked, bool farLocked, int delta)
{
    // With delta 20, an extent of 300 locked at both ends becomes 320; locked at the far end only,
    // a position of 300 becomes 320 and the extent stays. Otherwise neither changes.
    if (farLocked && nearLocked)
        extent += delta;
    else if (farLocked)
        position += delta;
}
} // namespace

void Innehall::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int dx = width() - m_senasteStorlek.width();
    const int dy = height() - m_senasteStorlek.height();
    m_senasteStorlek = size();
    if (dx != 0 || dy != 0) {
        for (auto it = m_las.cbegin(); it != m_las.cend(); ++it) {
            QRect r = it.key()->geometry();
            int x = r.x(), y = r.y(), w = r.width(), h = r.height();
            Folj(x, w, it.value().left, it.value().right, dx);
            Folj(y, h, it.value().top, it.value().bottom, dy);
            it.key()->setGeometry(x, y, std::max(0, w), std::max(0, h));
        }
    }
    // Sent even when the size did not differ from the last one.
    emit Resized();
}
