/*
 * Builds a smaller TrueType program with HarfBuzz. The caller's bytes are wrapped in a read-only
 * blob and a face is opened on it. A subset input then lists the glyphs to keep and the tables to
 * drop before the subsetter runs. Each HarfBuzz handle is owned by a unique_ptr with its deleter,
 * so every early return releases whatever was already made.
 */
#include "engine/pdf/fonts/font_subset.h"

#include <hb-subset.h>

#include <memory>

namespace {

struct BlobDeleter {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceDeleter {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct InputDeleter {
    void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};

// Tables for shaping and for other renderers than a PDF reader's.
constexpr hb_tag_t droppedTables[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('k', 'e', 'r', 'n'),
    HB_TAG('g', 'a', 's', 'p'), HB_TAG('D', 'S', 'I', 'G'), HB_TAG('m', 'e', 't', 'a'),
};

} // namespace

QByteArray subsetTrueTypeFont(const QByteArray& fontData, int faceIndex, const std::vector<std::uint16_t>& glyphs)
{
    // The blob refers to fontData's bytes and has no release callback, so fontData must outlive
    // the blob and the face built on it.
    const std::unique_ptr<hb_blob_t, BlobDeleter> blob(hb_blob_create(fontData.constData(),
        static_cast<unsigned int>(fontData.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    // The low 16 bits name the face in a collection; the high ones a variable font's instance.
    const std::unique_ptr<hb_face_t, FaceDeleter> face(hb_face_create(blob.get(), static_cast<unsigned int>(faceIndex) & 0xFFFFu));
    const std::unique_ptr<hb_subset_input_t, InputDeleter> input(hb_subset_input_create_or_fail());
    if (!input)
        return {};

    hb_set_t* glyphSet = hb_subset_input_glyph_set(input.get());
    // Glyph 0 is the .notdef glyph and is kept even when glyphs omits it; a set holds each id
    // once, so duplicates in glyphs are harmless.
    hb_set_add(glyphSet, 0);
    for (const std::uint16_t glyph : glyphs)
        hb_set_add(glyphSet, glyph);
    hb_set_t* dropSet = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t table : droppedTables)
        hb_set_add(dropSet, table);
    // With RETAIN_GIDS, keeping glyphs 0 and 37 gives a font whose glyph 37 is still 37, so the
    // codes already written in content streams still address it.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);

    const std::unique_ptr<hb_face_t, FaceDeleter> subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset)
        return {};
    const std::unique_ptr<hb_blob_t, BlobDeleter> result(hb_face_reference_blob(subset.get()));
    unsigned int length = 0;
    const char* data = hb_blob_get_data(result.get(), &length);
    // The bytes are copied out here, before result's blob is destroyed on return.
    return QByteArray(data, static_cast<qsizetype>(length));
}
