#pragma once

class PdfDocument;
struct StampedDocument;
struct StampedPage;

// The ring stamp (every stamp type but 1), drawn on the open page of pdf: two concentric
// circles whose outer one touches the stamp's top; inside the inner circle line 3, the page's
// number and line 4 (with "#i" and "#n" replaced by the page's index and the page count); line 1
// written character by character over the top of the ring between the circles, line 2 under its
// bottom. Lines 5 and 6 are not used. The ring is as wide as the larger of the sizes of lines 1
// and 2, plus RingGap. The stamp stands at Globals.Position, Globals.delta_Y lower, turned clockwise by
// Globals.angleRot about its centre; each circle is transparent or a white disc by
// Globals.fl_grand_rond_trans and Globals.fl_petit_rond_trans.
//
// The page's number is always printed ("1" when the number field is empty). An empty line 3 is
// laid out and written as one blank; an empty line 4 takes no room.
void drawRingStamp(PdfDocument& pdf, const StampedDocument& document, const StampedPage& page);
