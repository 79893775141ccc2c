#pragma once

#include <thread>

// Loads the system's OpenGL driver on a thread of its own while the interface
// thread builds the window. On X11 the driver is first asked for when the
// window is shown, and loading it (its libraries, and with a software renderer
// a whole compiler) then held the first frame back by tens of milliseconds.
// Done here first, the window finds the driver ready for its display.
//
// Start it after the window's QML has been read, not before: the QML modules'
// plugins and the driver's libraries load under one lock of the dynamic
// loader, so a driver loading meanwhile only made the reading wait.
//
// Does nothing unless the window will draw with OpenGL through GLX on X11.
class GraphicsWarmUp
{
public:
    GraphicsWarmUp();
    // Waits for the thread.
    ~GraphicsWarmUp();

    GraphicsWarmUp(const GraphicsWarmUp &) = delete;
    GraphicsWarmUp &operator=(const GraphicsWarmUp &) = delete;

private:
    std::thread m_thread;
};
