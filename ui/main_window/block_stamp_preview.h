#pragma once

#include "ui/main_window/preview_shapes.h"

// Lays out the block stamp of the preview: the number in a circle, the non-empty lines 1 to 6
// centred under it, and the frame when Globals.fl_withFrame is set. The circle is filled white
// unless Globals.fl_petit_rond_trans is set.
//
// Also sets Globals.ind_Largeur_max, which tells the stamping job whose text gives the block's
// width: 0 when the number is at least as wide as every non-empty line, otherwise the first of
// the widest lines (1 to 6), each text measured at its own size.
StampGroup layoutBlockStampPreview(const StampFields& fields);
