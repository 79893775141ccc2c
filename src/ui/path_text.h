#pragma once

#include <QString>

// A file path as shown on a wrapping line: it may break after a folder
// separator and nowhere else (not at a hyphen or space inside a name).
namespace PathText
{
QString breakable(const QString &path);
} // namespace PathText
