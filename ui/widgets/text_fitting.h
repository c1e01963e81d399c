#pragma once

class QWidget;

// The windows place their controls at fixed places and sizes, measured for the English texts
// at the application's font. Another language's text, or another font, may need more room:
// fitTextsIntoFreeRoom gives it from the free space beside the control.
//
// For every label and button that is a direct child of parent and whose text is wider than
// the control: the control widens over the free space on its row (up to the nearest other
// child beside it, or the window's margin of 20 pixels), growing away from the side its text
// is aligned to (a left-aligned text to the right, a right-aligned one to the left, a centred
// one on both sides). A label that is still too narrow wraps its text, and grows down into the
// free space below it. Controls whose text fits keep their places and sizes; nothing shrinks.
// Run it again after the texts change.
void fitTextsIntoFreeRoom(QWidget* parent);

// The width a label or a button needs to show its text on one line, with what its style
// draws around the text (a check box's box, a push button's frame).
int widthForText(const QWidget* control);
