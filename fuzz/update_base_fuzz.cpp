// Differential: the checks that accept a source for an appended update against qpdf's own
// reading of the same bytes. Wherever the source is accepted (qpdf read it without a repair and
// updateBaseOf gives a base), qpdf, told not to repair anything, must find every object of the
// cross-reference sections at the offset it has for it, counted from the header where this
// layer found it; else an update appended to the source would leave damage that only the whole
// rewrite repairs.

#include "fuzz_input.h"

#include "engine/pdf/source/object_references.h"
#include "engine/pdf/source/source_file.h"
#include "engine/pdf/source/source_input.h"
#include "engine/pdf/update/update_base.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <QFile>

#include <memory>
#include <optional>
#include <regex>
#include <string>

namespace {

// What qpdf says when the bytes at an object's offset are not that object.
bool isMisplacedObject(const QPDFExc& error)
{
    static const std::regex misplaced("expected n n obj|expected -?[0-9]+ -?[0-9]+ obj|object with ID 0|object has offset 0");
    return std::regex_match(error.getMessageDetail(), misplaced);
}

// Whether the source held by source is accepted for an appended update, as the document decides.
bool acceptedForAppending(const std::shared_ptr<SourceFile>& source)
{
    ReferenceCount references(source);
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    try {
        pdf.processInputSource(std::make_shared<SourceInput>(source));
        const bool accepted = pdf.getWarnings().empty() && updateBaseOf(*source, pdf, references).has_value();
        return accepted && pdf.getWarnings().empty();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = scratchFolder().filePath(QStringLiteral("source.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        finding("the source cannot be written");
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    auto source = std::make_shared<SourceFile>(path);
    if (!source->open())
        finding("the source cannot be opened");
    if (!acceptedForAppending(source))
        return 0;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.setAttemptRecovery(false);
    try {
        pdf.processMemoryFile("source", bytes.data(), bytes.size());
    } catch (const std::exception&) {
        finding("a source accepted for appending is one that qpdf reads only by repairing it");
    }
    // The header is where qpdf read the version.
    const std::string version = pdf.getPDFVersion();
    if (bytes.compare(std::size_t(source->headerOffset()), 5 + version.size(), "%PDF-" + version) != 0)
        finding("the header of a source accepted for appending is not where qpdf found it");
    for (const auto& [id, entry] : pdf.getXRefTable()) {
        try {
            pdf.getObject(id).getTypeCode();  // reads the object where qpdf has it
        } catch (const QPDFExc& error) {
            if (isMisplacedObject(error))
                finding("an object of a source accepted for appending is not at the offset qpdf uses");
        } catch (const std::exception&) {
            // Damage inside an object is not the offsets' concern.
        }
    }
    for (const QPDFExc& warning : pdf.getWarnings()) {
        if (isMisplacedObject(warning))
            finding("an object of a source accepted for appending is not at the offset qpdf uses");
    }
    return 0;
}
