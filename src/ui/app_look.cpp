#include "app_look.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QResource>

Q_LOGGING_CATEGORY(lcLook, "tellivan.ui.look")

void loadAppFonts()
{
    // Should a font fail to load, the system's default stands in and the
    // console says which. The fonts are stored uncompressed in the program
    // and read where they lie rather than copied.
    for (const char *font : {":/fonts/NotoSansArabic-Regular.ttf", ":/fonts/NotoSansArabic-Bold.ttf",
                             ":/fonts/MaterialIcons-Regular.ttf"}) {
        const QResource resource(QString::fromLatin1(font));
        const QByteArray data =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
                : resource.uncompressedData();
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0)
            qCWarning(lcLook, "Could not load the font %s", font);
    }
}

void applyAppStyle()
{
    // Latin text falls back on Noto Sans rather than on the system's first
    // sans-serif face: one look, and one face fewer to load. The window and
    // its controls take this font.
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans")});
    QGuiApplication::setFont(font);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Text as the system draws it: glyphs rasterised once at their size cost
    // less to prepare and to draw than distance fields.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
}

void applyAppLook()
{
    loadAppFonts();
    applyAppStyle();
}
