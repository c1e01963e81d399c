#pragma once

// The words that the stamps drawn into documents (engine/block_stamp.*, engine/ring_stamp.*)
// and the stamps of the preview (ui/main_window/block_stamp_preview.*, ring_stamp_preview.*)
// share. The two lay a stamp out by their own rules, the copy in points with y up, the preview
// in pixels with y down; what is here means the same on both sides and is defined only here.
//
// The letters of the layouts, as the stamps' comments use them:
//   g  the stamp's width: the block's width, or the ring's outer diameter
//   h  the x of the stamp's centre
//   l  the y of the stamp's centre, about which the stamp turns
//   m  the block stamp's vertical cursor, moving down from the stamp's top
//   t  the ring's thickness: the larger of the font sizes of lines 1 and 2

// The kinds of stamp that Globals.type_Tampon holds.
enum class StampType { Block = 1, Ring = 2 };

// The stamp that Globals.type_Tampon selects: 1 the block stamp, any other value the ring stamp.
StampType currentStampType();

// The stamp's fields DataTF(i) and their sizes SizeTF(i): 0 the number, 1 to 6 the lines.
constexpr int FieldCount = 7;
constexpr int LineCount = FieldCount - 1;
// The ring stamp draws lines 1 to 4 only: 1 and 2 on its arcs, 3 and 4 in its centre block.
constexpr int RingLineCount = 4;

// A colour by its red, green and blue, each 0 to 255.
struct StampColour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The codes of Globals.NBCouleur.
namespace ColourCode {
enum : int { Black = 0, Red = 1, Green = 2, Blue = 3, Grey = 4 };
}

// The stamp colour of a Globals.NBCouleur code: 1 red, 2 green, 3 blue, 4 grey, any other
// value black.
StampColour stampColourOf(int colourCode);

// The fill of a circle that is not transparent, and the first writing of a block-stamp line.
constexpr StampColour White{255, 255, 255};

// Margins, in points in the copy and in pixels in the preview.

// A line of the block stamp takes its font size plus this.
constexpr double LineSpacing = 2;
// The number's circle is at least this much wider than the number.
constexpr double NumberCirclePadding = 10;
// The framed block is this much wider than its widest text.
constexpr double FrameWidening = 20;
// The ring's inner circle is this much wider than the widest text of its centre block.
constexpr double CentreBlockPadding = 20;
// The ring between the two circles is this much wider than t.
constexpr double RingGap = 6;
// Copy only: the stamp keeps this much from the page's top edge, and from the side edge at
// the places -2 and 2.
constexpr double PageMargin = 25;
// Copy only: the tops of line 1's characters keep this much inside the outer circle.
constexpr double UpperArcInset = 4;
// The gap between an arc and its circle: in the copy line 2's descent keeps it inside the
// outer circle, in the preview both arcs keep it outside the inner circle.
constexpr double ArcInset = 3;
