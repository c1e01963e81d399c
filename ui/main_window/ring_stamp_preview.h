#pragma once

#include "ui/main_window/preview_shapes.h"

// Lays out the ring stamp of the preview: the outer and the inner circle, the centre block
// (line 3, the number, line 4 with "999" for its "#i" and "#n"), line 1 along the upper arc and
// line 2 along the lower arc. Lines 5 and 6 are not used. The circles are filled white unless
// Globals.fl_grand_rond_trans (outer) and Globals.fl_petit_rond_trans (inner) are set.
// Globals.ind_Largeur_max is left as it is.
StampGroup layoutRingStampPreview(const StampFields& fields);
