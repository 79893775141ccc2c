#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

// The colours that carry a meaning on every screen (done or sell green, repair
// or pending orange, edit blue, delete or refund red), readable in both themes.
// The short message's backgrounds are Messages' own.
class ToneColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor green READ green NOTIFY changed)
    Q_PROPERTY(QColor orange READ orange NOTIFY changed)
    Q_PROPERTY(QColor blue READ blue NOTIFY changed)
    Q_PROPERTY(QColor red READ red NOTIFY changed)
    // Filled buttons with white text: the same in both themes.
    Q_PROPERTY(QColor greenFill READ greenFill CONSTANT)
    Q_PROPERTY(QColor orangeFill READ orangeFill CONSTANT)
    Q_PROPERTY(QColor redFill READ redFill CONSTANT)
    // The report figures (dashboard and profits): repairs, profit, revenue.
    Q_PROPERTY(QColor repairsFigure READ repairsFigure NOTIFY changed)
    Q_PROPERTY(QColor profitFigure READ green NOTIFY changed)
    Q_PROPERTY(QColor revenueFigure READ revenueFigure NOTIFY changed)
    // Text on a filled button of one of the theme colours above.
    Q_PROPERTY(QColor onFilled READ onFilled NOTIFY changed)

public:
    explicit ToneColors(QObject *parent = nullptr);

    QColor green() const;
    QColor orange() const;
    QColor blue() const;
    QColor red() const;
    QColor greenFill() const { return QColor(0x2E, 0x7D, 0x32); }
    QColor orangeFill() const { return QColor(0xEF, 0x6C, 0x00); }
    QColor redFill() const { return QColor(0xC6, 0x28, 0x28); }
    QColor onFilled() const;
    QColor repairsFigure() const;
    QColor revenueFigure() const;

    // A light wash of `colour` for the squares behind icons and note boxes.
    Q_INVOKABLE QColor tint(const QColor &colour) const;
    // Text on a button filled with `fill`: white or black, whichever
    // contrasts more (a pale fill takes dark text).
    Q_INVOKABLE QColor textOn(const QColor &fill) const;

signals:
    void changed();
};
