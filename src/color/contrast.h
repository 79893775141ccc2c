#pragma once

// WCAG contrast ratios (1..21) between tones, and the tones that reach a
// given ratio against another.
namespace Contrast
{

double ratioOfTones(double toneA, double toneB);
// The lightest/darkest tone that reaches `ratio` with `tone`, or -1 when
// none does.
double lighter(double tone, double ratio);
double darker(double tone, double ratio);
// As above, but 100 or 0 when the ratio cannot be reached.
double lighterUnsafe(double tone, double ratio);
double darkerUnsafe(double tone, double ratio);

} // namespace Contrast
