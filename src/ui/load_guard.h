#pragma once

#include <QtGlobal>

// Newest load wins. Every load takes a ticket when it starts; when its awaited
// data arrives, only the holder of the newest ticket may store it, so a slow
// earlier load can never overwrite what a later one showed. Interface thread.
class LoadGuard
{
public:
    quint64 begin() { return ++m_newest; }
    bool isNewest(quint64 ticket) const { return ticket == m_newest; }

private:
    quint64 m_newest = 0;
};
