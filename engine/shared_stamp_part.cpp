/*
 * Builds byte keys that identify a stamp part from its name, the global stamp settings, the page,
 * every form field's data and size, and the measured values. drawSharedPart passes the key to the
 * PDF document, which decides from it whether the part must be drawn.
 */
#include "engine/shared_stamp_part.h"

#include "core/globals.h"
#include "engine/pdf/pdf_document.h"
#include "engine/stamp_drawing.h"
#include "engine/stamp_form.h"
#include "engine/stamp_vocabulary.h"

namespace {

// Values written one after the other, each in a form of fixed length or with its length first,
// so that two different lists of values never give the same bytes.
class KeyWriter {
public:
    // Appends the double's bytes as they lie in memory, so a key matches only within one machine's
    // byte order.
    void add(double value) { m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void add(const QString& text)
    {
        // The length, stored as a double, comes first so that "ab" followed by "c" and "a"
        // followed by "bc" give different keys.
        add(double(text.size()));
        m_bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

}  // namespace

QByteArray stampPartKey(const char* part, const StampForm& form, const StampedPage& page,
                        std::initializer_list<double> measures)
{
    KeyWriter key;
    key.add(QString::fromLatin1(part));
    for (const double setting :
         {double(Globals.type_Tampon), double(Globals.Position), double(Globals.delta_Y), Globals.angleRot,
          double(Globals.fl_petit_rond_trans), double(Globals.fl_grand_rond_trans), double(Globals.fl_withFrame),
          double(Globals.ind_Largeur_max), double(page.colour), page.top, double(page.pagesWalked),
          double(page.pageCount)})
        key.add(setting);
    for (int i = 0; i < FieldCount; ++i) {
        key.add(form.dataText(i));
        key.add(form.sizeText(i));
    }
    // The count keeps a short list of measures from matching the start of a longer one.
    key.add(double(measures.size()));
    for (const double measure : measures)
        key.add(measure);
    return key.bytes();
}

void drawSharedPart(PdfDocument& pdf, const QByteArray& key, const std::function<void()>& draw)
{
    if (pdf.beginSharedPart(key))
        draw();
    // Ended whether or not the part was drawn.
    pdf.endSharedPart();
}
