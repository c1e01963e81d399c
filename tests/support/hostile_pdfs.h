#pragma once

#include <QByteArray>

#include <vector>

// PDF files as a hostile or careless sender makes them, written byte by byte (a PDF library
// would repair or refuse what they hold). Each has a valid cross-reference table.

// A PDF of these objects, numbered from 1 (the first is the catalog), with extra trailer
// entries. A size above the number of objects leaves the numbers past them free in the
// cross-reference table, as in a file whose last objects were deleted.
QByteArray pdfOfObjects(const std::vector<QByteArray>& objects, const QByteArray& trailerEntries = {}, int size = 0);

// pageCount pages whose /Contents refers to object 4294967295, the top of the range: no
// object can be added to such a file after it.
QByteArray pdfReferringToTopObjectNumber(int pageCount);

// One page under depth nested /Pages nodes, each giving its kid the /MediaBox to inherit.
QByteArray pdfWithDeepPageTree(int depth);

// One page with some text, and a trailer whose /ID is id as it stands ("[null <0102>]").
QByteArray pdfWithTrailerId(const QByteArray& id);

// Two A4 pages sharing content that shows "page text", in a file that refers to an object it
// does not define (which readers take for null), or that is otherwise laid out as the update of
// a copy must respect.
enum class StrayReference {
    ImageBeyondSize,      // the page draws /Im1 25 0 R; the trailer's /Size is 22
    FontBeyondSize,       // the page shows text in /F2 24 0 R; /Size 23
    SignedImageBeyondSize,// the page draws /Im1 +25 0 R; /Size 22
    FontAfterComment,     // /F2 24 0 % comment, a line end and R; /Size 23
    InfoBeyondSize,       // the trailer's /Info is 29 0 R; /Size 29
    InfoFarBeyond,        // the trailer's /Info is 999999 0 R
    InfoNearTheTop,       // the trailer's /Info is 2147483000 0 R
    InfoAtTheTop,         // the trailer's /Info is 2147483647 0 R, the highest number there is
    InheritedWithSizeGap, // the pages inherit /MediaBox and /Resources; /Size 30 above the last object
    OwnTrailerEntry,      // the trailer holds entries of its own: /OmbreloTest (kept) /Custom [1 2 3]
    FarBeyondInPage,      // the first page holds /Foo 5000000 0 R
    ReferenceInLinkText,  // the first page has a link whose address holds "%2819980430%29" and
                          // whose text spells "2819980430 0 R": no reference, but its bytes read as one
};
QByteArray pdfWithStrayReference(StrayReference stray);

// Two pages in the page tree, the first of which is a string, not a page dictionary.
QByteArray pdfWithPageThatIsNoDictionary();
