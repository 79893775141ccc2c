#pragma once

#include <QImage>
#include <QQuickItem>

// Draws a still picture of its window, taken by capture(). The theme fade lays
// it over the window and lets the new look show through. Without a picture it
// draws nothing and holds no texture: it covers the whole window, and a
// window-sized buffer kept for nothing would cost memory from the first frame.
class WindowSnapshot : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    explicit WindowSnapshot(QQuickItem *parent = nullptr);

    bool hasImage() const { return !m_image.isNull(); }
    // Renders the window as it stands now (synchronously, on the interface
    // thread) and keeps the picture of this item's area.
    Q_INVOKABLE void capture();
    Q_INVOKABLE void clear();
    // The colour of the picture at a point of this item (C++ tests look;
    // QML has no use for it).
    QColor pixel(qreal x, qreal y) const;

signals:
    void imageChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QImage m_image;
    // Set when the picture changes; read while the scene is synchronised.
    bool m_newImage = false;
};
