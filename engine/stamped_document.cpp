/*
 * Reads the form once per document into a StampedDocument and derives the part key start from
 * those values. Any change of text or size therefore changes every part key.
 */
#include "engine/stamped_document.h"

#include "engine/field_number_reading.h"
#include "engine/stamp_form.h"
#include "engine/stamp_part_sharing.h"

StampedDocument::StampedDocument(const StampForm& form, std::uint32_t colour, int pagesWalked, int pageCount)
    : colour(colour)
    , pagesWalked(pagesWalked)
    , pageCount(pageCount)
{
    for (int i = 0; i < FieldCount; ++i) {
        texts[std::size_t(i)] = form.dataText(i);
        sizes[std::size_t(i)] = fieldSize(form, i);
    }
    // This must follow the loop, because the key start reads the texts and sizes the loop fills.
    partKeyStart = stampPartKeyStart(texts, sizes, colour, pagesWalked, pageCount);
}

double fieldSize(const StampForm& form, int index)
{
    return readFieldNumber(form.sizeText(index));
}
