/*
 * Maps the numeric codes held in Globals to a stamp kind and a colour. Unknown codes fall back to
 * the ring stamp and to black.
 */
#include "engine/stamp_vocabulary.h"

#include "core/globals.h"

StampType currentStampType()
{
    return Globals.type_Tampon == 1 ? StampType::Block : StampType::Ring;
}

StampColour stampColourOf(int colourCode)
{
    switch (colourCode) {
    case ColourCode::Red:
        return {255, 0, 0};
    case ColourCode::Green:
        return {0, 255, 0};
    case ColourCode::Blue:
        return {0, 0, 255};
    case ColourCode::Grey:
        return {122, 122, 122};
    default:
        return {0, 0, 0};
    }
}
