// The reference count against qpdf's parser on the same bytes: every object number that qpdf
// reads as a reference ("N G R" inside an array or a dictionary) must be among the count's
// numbers, whether qpdf starts at the first byte (an object after "obj") or anywhere else (an
// object stream's offsets point where they like): a new object would otherwise take it. The
// count must also be the same whatever pieces the bytes come in.

#include "fuzz_input.h"

#include "engine/pdf/source/object_references.h"

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace {

// The numbers of the references a parsed object holds, read without resolving them.
void addReferencesIn(QPDFObjectHandle object, std::set<long long>& numbers)
{
    if (object.isIndirect()) {
        numbers.insert(object.getObjectID());
    } else if (object.isArray()) {
        for (const QPDFObjectHandle& item : object.aitems())
            addReferencesIn(item, numbers);
    } else if (object.isDictionary()) {
        for (const auto& [key, value] : object.ditems())
            addReferencesIn(value, numbers);
    }
}

// The objects qpdf parses one after the other from offset, as from an object stream's data.
std::set<long long> referencesQpdfReads(const std::string& bytes, qpdf_offset_t offset)
{
    QPDF context;
    context.emptyPDF();
    context.setSuppressWarnings(true);
    auto input = std::make_shared<BufferInputSource>("fuzz input", bytes);
    input->seek(offset, SEEK_SET);
    std::set<long long> numbers;
    for (int objects = 0; objects < 100 && input->tell() < qpdf_offset_t(bytes.size()); ++objects) {
        QPDFTokenizer tokenizer;
        bool empty = false;
        try {
            addReferencesIn(QPDFObjectHandle::parse(input, "fuzz input", tokenizer, empty, nullptr, &context), numbers);
        } catch (const std::exception&) {
            break;  // an object qpdf gives up on holds no reference it uses
        }
        if (empty)
            break;
    }
    return numbers;
}

ReferencedNumbers counted(const std::string& bytes, std::size_t split)
{
    ReferenceScanner scanner;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    scanner.write(data, split);
    scanner.write(data + split, bytes.size() - split);
    scanner.finish();
    return scanner.referenced();
}

// Whether both counts hold the same numbers.
bool sameNumbers(const ReferencedNumbers& a, const ReferencedNumbers& b)
{
    if (a.highest() != b.highest())
        return false;
    for (long long number = a.nextFrom(0); number >= 0 && number < ReferencedNumbers::exactLimit; number = a.nextFrom(number + 1)) {
        if (b.nextFrom(number) != number)
            return false;
    }
    for (long long number = b.nextFrom(0); number >= 0 && number < ReferencedNumbers::exactLimit; number = b.nextFrom(number + 1)) {
        if (a.nextFrom(number) != number)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t elsewhere = data[0] % size;
    const ReferencedNumbers count = counted(bytes, 0);
    if (!sameNumbers(counted(bytes, elsewhere), count))
        finding("the count depends on where the bytes are split");
    for (const qpdf_offset_t start : {qpdf_offset_t(0), qpdf_offset_t(elsewhere)}) {
        for (const long long number : referencesQpdfReads(bytes, start)) {
            // A negative number ("-9 0 R", which qpdf reads as null) is no new object's.
            if (number >= 0 && !count.contains(number))
                finding("qpdf reads a reference to a number that the count does not hold");
        }
    }
    return 0;
}
