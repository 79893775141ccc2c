#include "window_snapshot.h"

#include <QPainter>
#include <QQuickWindow>

WindowSnapshot::WindowSnapshot(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void WindowSnapshot::capture()
{
    QQuickWindow *w = window();
    if (!w)
        return;
    // Hidden while the window is grabbed, so an earlier picture is not in the new one.
    const bool wasVisible = isVisible();
    setVisible(false);
    const QImage whole = w->grabWindow();
    setVisible(wasVisible);
    const qreal ratio = whole.devicePixelRatio();
    const QRectF area = mapRectToScene(boundingRect());
    m_image = whole.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
    m_image.setDevicePixelRatio(ratio);
    emit imageChanged();
    update();
}

void WindowSnapshot::clear()
{
    if (m_image.isNull())
        return;
    m_image = QImage();
    emit imageChanged();
    update();
}

QColor WindowSnapshot::pixel(qreal x, qreal y) const
{
    const qreal ratio = m_image.devicePixelRatio();
    const QPoint p(int(x * ratio), int(y * ratio));
    if (!m_image.valid(p))
        return {};
    return m_image.pixelColor(p);
}

void WindowSnapshot::paint(QPainter *painter)
{
    if (!m_image.isNull())
        painter->drawImage(boundingRect(), m_image);
}
