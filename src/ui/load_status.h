#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <exception>

// Whether a screen's last load failed, and the sentence that says why. A
// screen whose load failed shows this in place of its list or figures, never
// "No data" or zeros that the file may not hold; a load that succeeds clears it.
class LoadStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each screen state owns its load status")
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit LoadStatus(QObject *parent = nullptr) : QObject(parent) {}

    bool failed() const { return !m_text.isEmpty(); }
    QString text() const { return m_text; }

    // Says so in the interface language, here and once as a red message.
    void fail(const std::exception &error);
    void succeed();

signals:
    void changed();

private:
    QString m_text;
};
