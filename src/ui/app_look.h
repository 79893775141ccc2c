#pragma once

// The Material style, the embedded fonts (Noto Sans Arabic for all text,
// Material Icons for icons) and text drawn as the system draws it. Call once
// the application object exists and before the first QML engine is made; the
// program and the Qt Quick tests share it so that tests see what a person sees.
void applyAppLook();

// The two halves of applyAppLook(), for the program's start-up, which adds
// the fonts on another thread while it claims the data file and reads the
// window's QML.
//
// Adds the embedded fonts to the font database. Any thread, once the
// application object exists; finish before the first text is laid out.
void loadAppFonts();
// The style, the application's font and the way text is drawn. The interface
// thread, before the first QML engine is made.
void applyAppStyle();
