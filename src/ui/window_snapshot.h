#pragma once

#include <QImage>
#include <QQuickPaintedItem>

// Draws a still picture of its window, taken by capture(). The theme fade lays
// it over the window and lets the new look show through.
class WindowSnapshot : public QQuickPaintedItem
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
    // The colour of the picture at a point of this item, for tests.
    Q_INVOKABLE QColor pixel(qreal x, qreal y) const;

    void paint(QPainter *painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};
