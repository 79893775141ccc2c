import QtQuick
import Tellivan
import QtQuick.Controls
import QtQuick.Layouts

// The name of a field, kept above it once it holds text (the placeholder
// that names an empty field goes away then). The space stays reserved, so
// typing the first letter does not move the field.
Label {
    property bool shown

    Layout.fillWidth: true
    opacity: shown ? 1 : 0
    font.pixelSize: 12
    color: Theme.onSurfaceVariant
    horizontalAlignment: Text.AlignLeft
    wrapMode: Text.Wrap
    Accessible.ignored: true
}
