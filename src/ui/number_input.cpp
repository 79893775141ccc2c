/*
 * Fixes an input's direction by sending it a made-up direction key press, delivered before the
 * call returns.
 */
#include "number_input.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

void NumberInput::runLeftToRight(QQuickItem *input) const
{
    if (!input)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &press);
}
