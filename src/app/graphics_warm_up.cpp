#include "graphics_warm_up.h"

#include <QGuiApplication>
#include <QQuickWindow>

#ifdef TELLIVAN_GLX
// Last: Xlib's macros (None, Bool, Status...) clash with Qt's names.
#include <GL/glx.h>
#include <X11/Xlib.h>
#endif

namespace
{

#ifdef TELLIVAN_GLX
// The display the window will be drawn on, where that is X11 with GLX.
Display *glxDisplay()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return nullptr;
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        return nullptr;
    // Qt's X11 platform may be told to reach OpenGL through EGL instead.
    const QByteArray integration = qgetenv("QT_XCB_GL_INTEGRATION");
    if (!integration.isEmpty() && integration != "xcb_glx")
        return nullptr;
    return x11->display();
}
#endif

} // namespace

GraphicsWarmUp::GraphicsWarmUp()
{
#ifdef TELLIVAN_GLX
    if (Display *display = glxDisplay()) {
        // The first GLX call on a display loads the driver and sets up the
        // display's screens. The GLX library guards that set-up, so the
        // window asking for GLX before this thread is done stays safe: it
        // only does part of the work again.
        m_thread = std::thread([display] {
            int count = 0;
            if (GLXFBConfig *configs = glXGetFBConfigs(display, DefaultScreen(display), &count))
                XFree(configs);
        });
    }
#endif
}

GraphicsWarmUp::~GraphicsWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}
