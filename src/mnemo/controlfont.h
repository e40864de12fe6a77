#pragma once

class QWidget;

// The font of a caption as the operator set it: the file ".\config\" + the
// name of the caption's parent window + ".INI", the section named after the
// caption, the keys "FontColor", "FontSize", "FontName". A control without
// a published Font has nothing to read or write.

// Each key defaults to the current value. False when the file is there but
// cannot be read.
bool LoadControlFont(QWidget &control);
// False when the file cannot be written.
bool SaveControlFont(const QWidget &control);
