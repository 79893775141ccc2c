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
};
