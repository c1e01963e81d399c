// The reference count against qpdf's parser on the same bytes: every object number that qpdf
// reads as a reference ("N G R" inside an array or a dictionary) must be at most the count's
// highest, whether qpdf starts at the first byte (an object after "obj") or anywhere else (an
// object stream's offsets point where they like). The count must also be the same whatever
// pieces the bytes come in.

#include "fuzz_input.h"

#include "engine/pdf/source/object_references.h"

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The highest number of the references a parsed object holds, read without resolving them.
long long highestReferenceIn(QPDFObjectHandle object)
{
    if (object.isIndirect())
        return object.getObjectID();
    long long highest = 0;
    if (object.isArray()) {
        for (const QPDFObjectHandle& item : object.aitems())
            highest = std::max(highest, highestReferenceIn(item));
    } else if (object.isDictionary()) {
        for (const auto& [key, value] : object.ditems())
            highest = std::max(highest, highestReferenceIn(value));
    }
    return highest;
}

// The objects qpdf parses one after the other from offset, as from an object stream's data.
long long highestQpdfReads(const std::string& bytes, qpdf_offset_t offset)
{
    QPDF context;
    context.emptyPDF();
    context.setSuppressWarnings(true);
    auto input = std::make_shared<BufferInputSource>("fuzz input", bytes);
    input->seek(offset, SEEK_SET);
    long long highest = 0;
    for (int objects = 0; objects < 100 && input->tell() < qpdf_offset_t(bytes.size()); ++objects) {
        QPDFTokenizer tokenizer;
        bool empty = false;
        try {
            highest = std::max(highest, highestReferenceIn(QPDFObjectHandle::parse(input, "fuzz input", tokenizer, empty, nullptr, &context)));
        } catch (const std::exception&) {
            break;  // an object qpdf gives up on holds no reference it uses
        }
        if (empty)
            break;
    }
    return highest;
}

long long counted(const std::string& bytes, std::size_t split)
{
    ReferenceScanner scanner;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    scanner.write(data, split);
    scanner.write(data + split, bytes.size() - split);
    scanner.finish();
    return scanner.highest();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t elsewhere = data[0] % size;
    const long long count = counted(bytes, 0);
    if (counted(bytes, elsewhere) != count)
        finding("the count depends on where the bytes are split");
    if (highestQpdfReads(bytes, 0) > count || highestQpdfReads(bytes, qpdf_offset_t(elsewhere)) > count)
        finding("qpdf reads a reference to a number above the count");
    return 0;
}
