/*
 * Grabs the whole window, cuts out this item's area and shows it as a texture. capture() and
 * clear() change m_image, set m_newImage and request an update; updatePaintNode() then replaces or
 * drops the node and resets the flag.
 */
#include "window_snapshot.h"

#include <QQuickWindow>
#include <QSGImageNode>

WindowSnapshot::WindowSnapshot(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents, true);
}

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
    // The item is measured in logical units, the grab in device pixels: at ratio 1.5 an area at
    // (10, 20) of 200 by 100 is cut from (15, 30) as 300 by 150.
    m_image = whole.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
    m_image.setDevicePixelRatio(ratio);
    m_newImage = true;
    emit imageChanged();
    update();
}

void WindowSnapshot::clear()
{
    if (m_image.isNull())
        return;
    m_image = QImage();
    m_newImage = true;
    emit imageChanged();
    update();
}

QColor WindowSnapshot::pixel(qreal x, qreal y) const
{
    const qreal ratio = m_image.devicePixelRatio();
    // At ratio 2 the point (10.5, 3) reads pixel (21, 6). Points outside the picture, or no
    // picture at all, yield an invalid colour.
    const QPoint p(int(x * ratio), int(y * ratio));
    if (!m_image.valid(p))
        return {};
    return m_image.pixelColor(p);
}

QSGNode *WindowSnapshot::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    // A new picture gets a new texture; no picture, no node.
    if (m_newImage || m_image.isNull()) {
        delete node;
        node = nullptr;
    }
    m_newImage = false;
    if (m_image.isNull())
        return nullptr;
    if (!node) {
        node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(m_image));
        // The node now deletes its texture with itself, so deleting the node above frees both.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    // Set on every pass, so after a resize the same picture is stretched to the new size.
    node->setRect(boundingRect());
    return node;
}

void WindowSnapshot::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}
