#pragma once

class PdfDocument;
struct StampedDocument;
struct StampedPage;

// The block stamp (stamp type 1), drawn on the open page of pdf: the page's number in a small
// circle near the top, the non-empty lines 1 to 6 centred under it, each written first in
// white and then in the stamp colour, and a frame around the whole when Globals.fl_withFrame
// is set. The block's width is the width of the field named by Globals.ind_Largeur_max (plus
// FrameWidening with the frame); it stands at Globals.Position, Globals.delta_Y lower, turned
// clockwise by Globals.angleRot about its centre.
//
// An empty number field draws no circle and no number (the page's number is then "1" and is
// not printed). The circle is transparent when Globals.fl_petit_rond_trans is set, a white disc
// otherwise; its diameter is at least the number's width plus NumberCirclePadding.
void drawBlockStamp(PdfDocument& pdf, const StampedDocument& document, const StampedPage& page);
