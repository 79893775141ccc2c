// tellivan-set-password: sets the privacy password of Tellivan for the
// current user. Reads the new password from the first line of standard input,
// so that it never shows in the process list or the shell's history.
#include "privacy_password.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream in(stdin);
    QTextStream err(stderr);
    err << "New privacy password (one line): " << Qt::flush;
    // Taken exactly as typed: the dialog compares without trimming.
    const QString password = in.readLine();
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
