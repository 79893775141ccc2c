#pragma once

// The Material style, the embedded fonts (Noto Sans Arabic for all text,
// Material Icons for icons) and text drawn as the system draws it. Call once
// the application object exists and before the first QML engine is made; the
// program and the Qt Quick tests share it so that tests see what a person sees.
void applyAppLook();
