#pragma once

#include <QString>
#include <exception>

// Tells the user that loading a report screen's figures failed: the error's
// own text on red at the bottom of the window. The screen keeps the figures
// of its previous load.
void showLoadFailure(const std::exception &error, const QString &languageCode);
