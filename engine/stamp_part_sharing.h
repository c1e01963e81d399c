#pragma once

#include "engine/stamp_vocabulary.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

class PdfDocument;

// Stamp parts drawn once per document: what a stamp draws alike on every page is drawn on the
// first page of its kind into a form that the later pages place without drawing it again (see
// PdfDocument::beginSharedPart). Each stamp keys its parts itself, from what they depend on.

// The key of a stamp part: its name, and all its drawing depends on apart from the page's
// geometry, which the PDF layer adds: the settings the stamps read (stamp type, place, offset,
// angle, circle and frame options, widest field), the stamp colour, the texts and sizes of the
// form and the document's page counts, all of which keyStart holds; then the page's top, and
// the measures that the part takes from the page's varying texts (the number's circle, the
// ring's diameter).
QByteArray stampPartKey(const char* part, const QByteArray& keyStart, double top, std::initializer_list<double> measures);

// The start of every stamp part key of a document (StampedDocument::partKeyStart), made once
// per document from the settings the stamps read and the document's colour, texts, sizes and
// page counts.
QByteArray stampPartKeyStart(const std::array<QString, FieldCount>& texts, const std::array<double, FieldCount>& sizes,
                             std::uint32_t colour, int pagesWalked, int pageCount);

// Draws a stamp part: draw runs on the first page with this key and page geometry, and every
// later such page places that drawing without running draw. So what draw uses (colours, font,
// line width) is set by draw itself or before it on every page, never left by another part,
// and what follows the part sets what it uses.
void drawSharedPart(PdfDocument& pdf, const QByteArray& key, const std::function<void()>& draw);
