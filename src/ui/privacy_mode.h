#pragma once

#include <QObject>
#include <QQmlEngine>

// The application-wide privacy flag. Screens read PrivacyMode.hideProfits when
// they draw amounts; only the confirmed toggle writes it.
class PrivacyMode : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hideProfits READ hideProfits WRITE setHideProfits NOTIFY hideProfitsChanged)

public:
    static PrivacyMode *instance();
    static PrivacyMode *create(QQmlEngine *, QJSEngine *);

    bool hideProfits() const { return m_hideProfits; }
    void setHideProfits(bool hide);

    // Exact comparison with the privacy password, no trimming.
    Q_INVOKABLE bool checkPassword(const QString &entered) const;
    // Flips hideProfits and shows its message.
    Q_INVOKABLE void toggle();

signals:
    void hideProfitsChanged();

private:
    explicit PrivacyMode(QObject *parent = nullptr) : QObject(parent) {}
    bool m_hideProfits = false;
};
