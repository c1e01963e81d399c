// The document-number grammar: any typed text is a number, has a successor on either member,
// and reads as a typed number in either locale.

#include "fuzz_input.h"

#include "engine/document_numbering.h"
#include "engine/field_number_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the locale and the member counted; the rest is the typed number.
    useLocale(data[0] & 1);
    const bool second = data[0] & 2;
    const QString typed = textOf(data + 1, size - 1);

    noteTypedNumber(typed);
    if (Incremente(typed, second).isEmpty())
        finding("a number without a successor");
    QString letters = typed;
    incrementeStr(letters);
    if (!typed.isEmpty() && letters.isEmpty())
        finding("the letter counter emptied a text");
    test_isNumeric(typed);
    firstMember(typed);
    readFieldNumber(typed);
    return 0;
}
