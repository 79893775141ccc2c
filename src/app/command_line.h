#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

// The program's command line, for scheduled backups and for support:
//   tellivan --backup PATH    a consistent copy of the data file, also while a window is open
//   tellivan --restore PATH   checks PATH and makes it the data file; no window may be open
//   tellivan --use-server CONNINFO   checks the shop's server (a libpq connection string
//                              without a password) and keeps the data there from now on
//   tellivan --use-file       keeps the data in this computer's file again (the default)
//   tellivan --move-to-server CONNINFO   copies the file's rows into the server's empty
//                              database, compares them, then keeps the data there
// Every other command acts on the chosen source.
//   tellivan --help
//   tellivan --version
// No arguments (or only the toolkit's own options) start the window; anything
// else is refused before any window or display is touched. Messages are in
// English; errors go to standard error.
class CommandLine
{
public:
    enum ExitCode {
        Success = 0,
        Failure = 1,     // bad arguments, or the copy could not be written
        FileRefused = 2, // the file to restore failed a check; nothing changed
        WindowOpen = 3,  // a window is open on the data file; nothing changed
    };

    // Whether the arguments (program name first) ask for the command line
    // rather than the window. The window's own Qt options never do.
    static bool isRequested(const QStringList &arguments);

    // Runs the request on the data file the data layer uses; a core
    // application must exist. Returns the exit code.
    static int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

    // main(): runs the command line when it is asked for (with a core
    // application of its own, no window) and yields its exit code.
    static std::optional<int> runIfRequested(int argc, char *argv[]);
};
