/*
 * Builds byte keys for stamp parts and draws a part only when the PDF layer asks for it.
 * stampPartKeyStart serializes the document-wide values once. stampPartKey appends a part's name,
 * page top and measures to that start. drawSharedPart runs the drawing between beginSharedPart and
 * endSharedPart.
 */
#include "engine/stamp_part_sharing.h"

#include "core/globals.h"
#include "engine/pdf/pdf_document.h"
#include "engine/stamp_vocabulary.h"

#include <cstring>

namespace {

// Values appended one after the other, each in a form of fixed length or with its length
// first, so that two different lists of values never give the same bytes.
class KeyWriter {
public:
    explicit KeyWriter(const QByteArray& start = QByteArray())
        : m_bytes(start)
    {
    }
    // These are the raw bytes of the double, so 0.0 and -0.0 give different keys even though they
    // compare equal.
    void add(double value) { m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void add(const QString& text)
    {
        // The length comes first, so "ab" followed by "c" and "a" followed by "bc" give different
        // bytes.
        add(double(text.size()));
        // Each UTF-16 unit takes two bytes, so the byte count is twice text.size().
        m_bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    }
    void add(const char* text)
    {
        const qsizetype length = qsizetype(std::strlen(text));
        add(double(length));
        m_bytes.append(text, length);
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

}  // namespace

QByteArray stampPartKeyStart(const std::array<QString, FieldCount>& texts, const std::array<double, FieldCount>& sizes,
                             std::uint32_t colour, int pagesWalked, int pageCount)
{
    KeyWriter key;
    // Each setting is widened to a double. A 32-bit colour or an int count fits a double exactly,
    // so no two settings collide.
    for (const double setting :
         {double(Globals.type_Tampon), double(Globals.Position), double(Globals.delta_Y), Globals.angleRot,
          double(Globals.fl_petit_rond_trans), double(Globals.fl_grand_rond_trans), double(Globals.fl_withFrame),
          double(Globals.ind_Largeur_max), double(colour), double(pagesWalked), double(pageCount)})
        key.add(setting);
    for (int i = 0; i < FieldCount; ++i) {
        key.add(texts[std::size_t(i)]);
        key.add(sizes[std::size_t(i)]);
    }
    return key.bytes();
}

QByteArray stampPartKey(const char* part, const QByteArray& keyStart, double top, std::initializer_list<double> measures)
{
    KeyWriter key(keyStart);
    key.add(part);
    key.add(top);
    // The count is written before the measures, so keys for parts with different numbers of
    // measures cannot run together.
    key.add(double(measures.size()));
    for (const double measure : measures)
        key.add(measure);
    return key.bytes();
}

void drawSharedPart(PdfDocument& pdf, const QByteArray& key, const std::function<void()>& draw)
{
    if (pdf.beginSharedPart(key))
        draw();
    // endSharedPart runs whether or not draw ran, so every beginSharedPart is paired with an end.
    pdf.endSharedPart();
}
