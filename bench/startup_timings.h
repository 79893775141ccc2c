#pragma once

#include <QString>

// Start-up of the program against the toolkit's floor, run after run in turn
// (bare window, program, bare window, ...), so that a busy moment of the
// machine weighs on both alike. Each needs a display (DISPLAY set).
struct StartupTiming {
    double programMs = 0; // median: start to the first frame after the dashboard's figures arrived
    double bareMs = 0;    // median: start to the bare window's first frame
    double programMb = 0; // median of the peak resident memory up to that frame
    double bareMb = 0;
    int runs = 0;
};

namespace StartupTimings
{
// `home` becomes HOME and holds the program's data folder, where the caller
// has put the large file.
StartupTiming run(const QString &program, const QString &bare, const QString &home, int runs);
} // namespace StartupTimings
