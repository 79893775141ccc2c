// tellivan-set-password: sets the privacy password of Tellivan for the
// current user. Reads the new password from the first line of standard input,
// so that it never shows in the process list or the shell's history.
#include "privacy_password.h"
#include "windows_api.h"

#include <QCoreApplication>
#include <QTextStream>

#include <iterator>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace
{
// Keeps the typed password off the screen while it is read from a terminal.
class HiddenInput
{
public:
    HiddenInput()
    {
#ifdef Q_OS_UNIX
        m_active = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (m_active) {
            termios quiet = m_saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
#elif defined(Q_OS_WIN)
        // GetConsoleMode fails when standard input is a pipe or a file: then
        // there is nothing to hide and the mode is left alone.
        m_input = GetStdHandle(STD_INPUT_HANDLE);
        m_active = m_input != INVALID_HANDLE_VALUE && m_input != nullptr && GetConsoleMode(m_input, &m_saved) != 0;
        if (m_active)
            m_active = SetConsoleMode(m_input, m_saved & ~DWORD(ENABLE_ECHO_INPUT)) != 0;
#endif
    }
    ~HiddenInput()
    {
#ifdef Q_OS_UNIX
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
#elif defined(Q_OS_WIN)
        if (m_active)
            SetConsoleMode(m_input, m_saved);
#endif
    }
    bool active() const
    {
        return m_active;
    }

private:
    bool m_active = false;
#ifdef Q_OS_UNIX
    termios m_saved{};
#elif defined(Q_OS_WIN)
    HANDLE m_input = nullptr;
    DWORD m_saved = 0;
#endif
};

// One line of standard input without its line end. A Windows console is read
// as UTF-16, whatever its code page, so that the password's characters are
// those the window's dialog would get; pipes and files are read as UTF-8.
QString readLine(QTextStream &in)
{
#ifdef Q_OS_WIN
    const HANDLE console = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
        QString line;
        wchar_t chunk[256];
        DWORD read = 0;
        while (ReadConsoleW(console, chunk, DWORD(std::size(chunk)), &read, nullptr) && read > 0) {
            line += QString::fromWCharArray(chunk, int(read));
            if (line.endsWith(u'\n'))
                break;
        }
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        return line;
    }
#endif
    return in.readLine();
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream in(stdin);
    QTextStream err(stderr);
    err << "New privacy password (one line): " << Qt::flush;
    // Taken exactly as typed: the dialog compares without trimming.
    QString password;
    {
        const HiddenInput hidden;
        password = readLine(in);
        if (hidden.active())
            err << "\n";
    }
    if (password.isEmpty()) {
        err << "No password given; nothing changed.\n";
        return 1;
    }
    if (!PrivacyPassword::store(password)) {
        err << "Could not write the settings store; nothing changed.\n";
        return 1;
    }
    err << "Privacy password changed.\n";
    return 0;
}
