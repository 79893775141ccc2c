#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

// How the outcome of something the owner asked for is told: a text in the
// short message at the bottom of the window, in a tone the window turns into
// the message's colour. A state declares
//     void outcome(Outcome::Tone tone, const QString &text);
// among its signals and hands itself to Outcome::relay() once; it never
// reaches the window itself.
namespace Outcome
{
Q_NAMESPACE
QML_ELEMENT

enum Tone {
    Plain,   // the default look
    Success, // green: a backup written, a restore done
    Caution, // orange: done, but not as a sale counts (a return, a part for a repair)
    Failure, // red
};
Q_ENUM_NS(Tone)

// Says `text` in the short message; for states that have gone before their
// flow ended (the owner left the page while a write ran).
void say(Tone tone, const QString &text);

// Sends every outcome `state` reports to the short message.
template <typename State> void relay(State *state)
{
    QObject::connect(state, &State::outcome, state, [](Tone tone, const QString &text) { say(tone, text); });
}

// Reports through `state` while it lives, else says it directly: a write
// that ends after its page was left is still told.
template <typename State> void report(const QPointer<State> &state, Tone tone, const QString &text)
{
    if (state)
        emit state->outcome(tone, text);
    else
        say(tone, text);
}

} // namespace Outcome
