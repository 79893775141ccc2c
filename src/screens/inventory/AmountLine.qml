import QtQuick
import Tellivan
import QtQuick.Controls

// "label: amount" as one paragraph, the amount coloured and semi-bold. One
// paragraph keeps Arabic label, digits and currency in reading order; two
// labels side by side would each be laid out on their own. A line too narrow
// for it wraps after the label, never between figures and currency, and its
// card grows.
Label {
    id: line

    property string label
    property string amount
    property color amountColor

    function escaped(s) {
        return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    textFormat: Text.StyledText
    // The amount comes isolated from the formatter, so after an Arabic label
    // "-500 د.ج" keeps its minus in front of the figures.
    text: escaped(label) + "<font color=\"" + amountColor + "\"><b>" + escaped(Amounts.unbroken(amount)) + "</b></font>"
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
    // A screen reader reads the sentence, not the markup.
    Accessible.role: Accessible.StaticText
    Accessible.name: label + amount
}
