#include "engine/pdf/source/object_start.h"

#include "engine/pdf/source/source_file.h"
#include "engine/pdf/source/source_window.h"

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The bytes read at first, and the most read before giving up: white space and comments
// before the object may be long, but never in a file worth appending to.
constexpr qint64 firstLook = 64;
constexpr qint64 longestLook = 16384;
std::optional<QPDFObjGen> objectStartIn(SourceWindow& window, qint64 offset)
{
    if (offset <= 0)
        return std::nullopt;  // qpdf reads an object at offset 0 as null
    const qint64 at = std::max<qint64>(0, window.source().headerOffset()) + offset;
    for (qint64 length = firstLook; length <= longestLook; length *= 4) {
        const QByteArray bytes = window.bytes(at, length);
        const bool wholeRest = bytes.size() < length;
        auto input = std::make_shared<BufferInputSource>("object start", bytes.toStdString());
        QPDFTokenizer tokenizer;
        const QPDFTokenizer::Token number = tokenizer.readToken(input, "", true);
        const QPDFTokenizer::Token generation = tokenizer.readToken(input, "", true);
        const QPDFTokenizer::Token keyword = tokenizer.readToken(input, "", true);
        // A token that reaches the end of what was read may go on after it.
        if (input->tell() >= bytes.size() && !wholeRest)
            continue;
        if (!number.isInteger() || !generation.isInteger() || !keyword.isWord("obj"))
            return std::nullopt;
        try {
            const long long object = QUtil::string_to_ll(number.getValue().c_str());
            const long long generationNumber = QUtil::string_to_ll(generation.getValue().c_str());
            if (object < 1 || object > std::numeric_limits<int>::max() || generationNumber < 0
                || generationNumber > std::numeric_limits<int>::max())
                return std::nullopt;
            return QPDFObjGen(int(object), int(generationNumber));
        } catch (const std::exception&) {
            return std::nullopt;  // beyond the range of numbers
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QPDFObjGen> objectStartAt(SourceFile& source, qint64 offset)
{
    SourceWindow window(source);
    return objectStartIn(window, offset);
}

bool everyObjectStartsAtItsOffset(SourceFile& source, const std::map<QPDFObjGen, QPDFXRefEntry>& table)
{
    std::vector<std::pair<qint64, QPDFObjGen>> placed;  // read in the file's order
    for (const auto& [id, entry] : table) {
        if (entry.getType() == 2) {
            const auto stream = table.find(QPDFObjGen(entry.getObjStreamNumber(), 0));
            if (stream == table.end() || stream->second.getType() != 1)
                return false;
        } else if (entry.getType() == 1) {
            placed.emplace_back(entry.getOffset(), id);
        } else {
            return false;
        }
    }
    std::sort(placed.begin(), placed.end());
    SourceWindow window(source);
    return std::all_of(placed.begin(), placed.end(), [&window](const auto& object) {
        return objectStartIn(window, object.first) == object.second;
    });
}
