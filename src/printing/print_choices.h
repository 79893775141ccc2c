#pragma once

#include <QObject>
#include <QQmlEngine>

// The owner's choices for printing, which the receipt offer remembers and
// QML reads as PrintChoice.Roll80mm, PrintChoice.A4Sheet and so on.
namespace PrintChoice
{
Q_NAMESPACE
QML_ELEMENT

// The two papers a receipt is laid out for.
enum class ReceiptPaper {
    Roll80mm, // a receipt printer's roll: 80 mm wide, as long as the receipt
    A5,
};
Q_ENUM_NS(ReceiptPaper)

// The two ways labels come on paper.
enum class LabelLayout {
    A4Sheet, // an A4 sheet of 3 x 8 labels, 70 x 37.125 mm each, edge to edge
    Roll,    // a label printer's roll: one 50 x 30 mm label per page
};
Q_ENUM_NS(LabelLayout)

} // namespace PrintChoice

using PrintChoice::LabelLayout;
using PrintChoice::ReceiptPaper;
