/*
 * Keeps no scroll position of its own: the two borrowed scroll bars hold it.
 */
#include "docview/DocumentView.h"

#include <QScrollBar>

// Only binds the references: HandelseFonster passes m_document before that member is constructed,
// so nothing here may use it.
DocumentView::DocumentView(QWidget& window, AnalysisDocument& document)
    : window_(window)
    , document_(document)
{
}

void DocumentView::showPictureIn(QWidget& pane, QScrollBar& horizontal, QScrollBar& vertical)
{
    picturePane_ = &pane;
    horizontal_ = &horizontal;
    vertical_ = &vertical;
}

QWidget& DocumentView::picturePane()
{
    Q_ASSERT(picturePane_);
    return *picturePane_;
}

QPoint DocumentView::scrollPosition() const
{
    return { horizontal_->value(), vertical_->value() };
}

void DocumentView::scrollPictureTo(int x, int y)
{
    vertical_->setValue(y);
    horizontal_->setValue(x);
}
