#include "app_look.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickStyle>

void applyAppLook()
{
    // Should a font fail to load, the system's default stands in and the
    // console says which.
    for (const char *font :
         {":/fonts/NotoSansArabic-Regular.ttf", ":/fonts/NotoSansArabic-Bold.ttf", ":/fonts/MaterialIcons-Regular.ttf"})
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(font)) < 0)
            qWarning("Could not load the font %s", font);
    QGuiApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
}
