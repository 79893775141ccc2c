#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// The interface language of the run, in one place. The root sets `language`;
// QML reads texts with I18n.t(key) and I18n.controlName(key), which bindings
// re-evaluate when the language changes; C++ reads I18n::current().
// Lives on the interface thread.
class I18n : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    // Functions handed out as properties, so that a binding that calls them
    // depends on the language: I18n.t("products").
    Q_PROPERTY(QJSValue t READ translateFunction NOTIFY languageChanged)
    Q_PROPERTY(QJSValue controlName READ controlNameFunction NOTIFY languageChanged)

public:
    static I18n *instance();
    static I18n *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // The language code of the interface ("ar" at start).
    static QString current() { return instance()->language(); }

    QString language() const { return m_language; }
    void setLanguage(const QString &language);

    // The text of `key` in the interface language.
    Q_INVOKABLE QString translate(const QString &key) const;
    // The name of an icon-only control in the interface language.
    Q_INVOKABLE QString nameOfControl(const QString &key) const;

signals:
    void languageChanged();

private:
    explicit I18n(QObject *parent = nullptr);
    QJSValue translateFunction() const { return method("translate"); }
    QJSValue controlNameFunction() const { return method("nameOfControl"); }
    QJSValue method(const char *name) const;

    QString m_language = QStringLiteral("ar");
    QJSEngine *m_engine = nullptr;
};
