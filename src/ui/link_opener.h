#pragma once

#include <QCoroTask>
#include <QUrl>

// Hands links to the desktop: asks first whether anything on the system
// handles the link's scheme, and opens the link only then.
class LinkOpener
{
public:
    LinkOpener() = delete;

    // Whether the system has a handler for the link's scheme, or a file
    // manager for a local folder. Linux asks xdg-mime for the default
    // x-scheme-handler (inode/directory for a folder); Windows looks for the
    // scheme's registered "URL Protocol" (the Folder class's "open" verb for a
    // folder). An invalid link and a local file that is no folder have none.
    static QCoro::Task<bool> canOpen(QUrl link);
    // Opens the link with the system's default handler.
    static bool open(const QUrl &link);
    // canOpen, then open when it can; false when nothing was opened.
    static QCoro::Task<bool> openIfPossible(QUrl link);

    // The same rule for a file of ours: whether the system names a default
    // program for files of `mimeType` (Linux: xdg-mime's default for the type;
    // Windows: a program registered for the file name's `suffix`, e.g. "pdf").
    static QCoro::Task<bool> canOpenDocument(QString mimeType, QString suffix);
    // canOpenDocument, then opens the local file `path` when it can.
    static QCoro::Task<bool> openDocumentIfPossible(QString path, QString mimeType);
};
