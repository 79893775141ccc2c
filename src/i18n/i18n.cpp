#include "i18n.h"

#include "control_names.h"
#include "translations.h"

I18n::I18n(QObject *parent) : QObject(parent) {}

I18n *I18n::instance()
{
    static I18n *const theOne = [] {
        auto *i18n = new I18n;
        // The same object serves every engine and C++; no engine may delete it.
        QJSEngine::setObjectOwnership(i18n, QJSEngine::CppOwnership);
        return i18n;
    }();
    return theOne;
}

I18n *I18n::create(QQmlEngine *, QJSEngine *jsEngine)
{
    I18n *i18n = instance();
    // The engine that reads the functions below; tests build engines one
    // after another, and the newest is the one in use.
    i18n->m_engine = jsEngine;
    QObject::connect(jsEngine, &QObject::destroyed, i18n, [i18n, jsEngine] {
        if (i18n->m_engine == jsEngine)
            i18n->m_engine = nullptr;
    });
    return i18n;
}

void I18n::setLanguage(const QString &language)
{
    if (m_language == language)
        return;
    m_language = language;
    emit languageChanged();
}

QString I18n::translate(const QString &key) const
{
    return getTranslation(key, m_language);
}

QString I18n::nameOfControl(const QString &key) const
{
    return ::controlName(key, m_language);
}

QJSValue I18n::method(const char *name) const
{
    if (!m_engine)
        return {};
    return m_engine->newQObject(const_cast<I18n *>(this)).property(QString::fromLatin1(name));
}
