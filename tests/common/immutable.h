#pragma once

#include <QString>
#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

// Makes a file or folder immutable (Linux's chattr +i) until the end of the
// scope: as root, plain modes do not stop a write, this does. False where
// the file system or the user's rights do not allow it.
class Immutable
{
public:
    explicit Immutable(const QString &path) : m_path(path) { m_set = flag(true); }
    ~Immutable()
    {
        if (m_set)
            flag(false);
    }
    bool isSet() const { return m_set; }

private:
    bool flag(bool on) const
    {
#ifdef Q_OS_LINUX
        const int fd = ::open(m_path.toUtf8().constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
#else
        Q_UNUSED(on);
        return false;
#endif
    }
    QString m_path;
    bool m_set = false;
};
