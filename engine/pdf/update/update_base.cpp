#include "engine/pdf/update/update_base.h"

#include "engine/pdf/pdf_syntax.h"
#include "engine/pdf/source/object_references.h"
#include "engine/pdf/source/object_start.h"
#include "engine/pdf/source/source_file.h"

#include <qpdf/QUtil.hh>

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

// Readers look for startxref in the file's last kilobyte.
constexpr qint64 searchedEnd = 1024;
// The most numbers an update may give its new objects: a run of numbers that the source refers
// to none of (PdfObjects switches to the whole rewrite past it).
constexpr long long span = 1LL << 20;
// How far above the numbers a source defines that run may begin: past it, the update's /Size
// would have readers make room for numbers that no object has.
constexpr long long farthestStart = 1LL << 20;

// The offset that the last startxref gives, when only whitespace and NULs follow its %%EOF.
std::optional<qint64> lastStartxref(const QByteArray& tail)
{
    const qsizetype keyword = tail.lastIndexOf("startxref");
    if (keyword < 0)
        return std::nullopt;
    static const QRegularExpression ending(R"(^startxref[\0\t\n\f\r ]+(\d{1,15})[\0\t\n\f\r ]+%%EOF)");
    const QRegularExpressionMatch match = ending.match(QString::fromLatin1(tail.mid(keyword)));
    if (!match.hasMatch())
        return std::nullopt;
    const QByteArray after = tail.mid(keyword + match.capturedLength());
    if (!std::all_of(after.begin(), after.end(), [](char c) { return isPdfWhiteSpace(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return match.captured(1).toLongLong();
}

// Whether the cross-reference section at offset is a stream, read as qpdf reads it there:
// after white space, "xref" and white space begin a table; anything else is read as the stream
// object. Nothing when it is neither.
std::optional<bool> isXrefStreamAt(SourceFile& source, qint64 offset)
{
    const QByteArray bytes = source.bytes(source.headerOffset() + offset, searchedEnd);
    qsizetype at = 0;
    while (at < bytes.size() && QUtil::is_space(bytes[at]))
        ++at;
    if (bytes.mid(at, 4) == "xref" && at + 4 < bytes.size() && QUtil::is_space(bytes[at + 4]))
        return false;
    if (objectStartAt(source, offset))
        return true;
    return std::nullopt;
}

} // namespace

std::optional<UpdateBase> updateBaseOf(SourceFile& source, QPDF& pdf, ReferenceCount& references)
{
    if (pdf.isEncrypted())
        return std::nullopt;
    const qint64 size = source.size();
    UpdateBase base;
    base.source = &source;
    const std::optional<qint64> startxref = lastStartxref(source.bytes(std::max<qint64>(0, size - searchedEnd), searchedEnd));
    if (source.headerOffset() < 0 || !startxref)
        return std::nullopt;
    base.startxref = *startxref;
    const std::optional<bool> xrefStream = isXrefStreamAt(source, base.startxref);
    if (!xrefStream)
        return std::nullopt;
    base.xrefStream = *xrefStream;
    QPDFObjectHandle sizeEntry = pdf.getTrailer().getKey("/Size");
    long long first = sizeEntry.isInteger() ? sizeEntry.getIntValue() : 1;
    const std::map<QPDFObjGen, QPDFXRefEntry> table = pdf.getXRefTable();
    if (!everyObjectStartsAtItsOffset(source, table))
        return std::nullopt;
    if (!table.empty())
        first = std::max<long long>(first, table.rbegin()->first.getObj() + 1LL);
    ReferencedNumbers referenced;
    try {
        referenced = references.referenced(pdf, table);
    } catch (const std::exception&) {
        return std::nullopt;  // a file or object stream that cannot be read: the whole rewrite reports it if it matters
    }
    // The lowest run of span numbers from first up that the source refers to none of. A
    // reference above it leads nowhere, in the copy as in the source.
    long long gap = first;
    for (long long next = referenced.nextFrom(gap); next >= 0 && next < gap + span; next = referenced.nextFrom(gap)) {
        gap = next + 1;
        if (gap > first + farthestStart)
            return std::nullopt;
    }
    // Numbers near the top leave no room for the update's objects: such a file is written whole,
    // where qpdf says so.
    if (gap < 1 || gap > std::numeric_limits<int>::max() / 2 - span)
        return std::nullopt;
    base.firstNumber = int(gap);
    base.endNumber = int(gap + span);
    return base;
}
