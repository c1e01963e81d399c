#include "engine/pdf/update/update_writer.h"

#include "engine/pdf/source/source_file.h"
#include "engine/pdf/update/pdf_objects.h"
#include "engine/pdf/update/trailer_id.h"

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

// Dictionaries per object stream of the update.
constexpr std::size_t objectsPerStream = 100;

// The trailer entries that each cross-reference section has of its own, or that the update
// writes anew; every other entry of the source's trailer carries over.
bool isSectionEntry(const std::string& key)
{
    static const std::set<std::string> own {"/Size", "/Prev", "/Root", "/Info", "/ID", "/XRefStm", "/Encrypt",
        "/Type", "/W", "/Index", "/Length", "/Filter", "/DecodeParms", "/F", "/FFilter", "/FDecodeParms", "/DL"};
    return own.count(key) != 0;
}

void appendValueText(std::string& out, QPDFObjectHandle value);

// The entries of a dictionary, as qpdf writes them, but for the key left out. A null is left
// out as qpdf does; a reference is written without reading its object, even where the object
// is null: readers take a reference to null as null.
void appendEntriesText(std::string& out, QPDFObjectHandle dictionary, const std::string& leftOut = std::string())
{
    // The map as it is: ditems() and getKeys() read each referenced object, to leave out nulls.
    for (auto [key, value] : dictionary.getDictAsMap()) {
        if (key == leftOut || (!value.isIndirect() && value.isNull()))
            continue;
        out += QPDFObjectHandle::newName(key).unparse();
        out += ' ';
        appendValueText(out, value);
        out += ' ';
    }
}

// The text of a direct object, or of an indirect one's body, as qpdf's unparseResolved gives
// it, without reading the objects it refers to: qpdf's own reads each one (to leave out the
// entries whose value is null) and keeps it in the document, so that writing an update took
// memory in proportion to what its objects refer to, for the rest of the document's life.
std::string bodyText(QPDFObjectHandle object)
{
    std::string out;
    if (object.isDictionary()) {
        out += "<< ";
        appendEntriesText(out, object);
        out += ">>";
    } else if (object.isArray()) {
        out += "[ ";
        for (QPDFObjectHandle item : object.aitems()) {
            appendValueText(out, item);
            out += ' ';
        }
        out += ']';
    } else {
        out += object.unparseResolved();
    }
    return out;
}

void appendValueText(std::string& out, QPDFObjectHandle value)
{
    if (value.isIndirect())
        out += value.getObjGen().unparse(' ') + " R";
    else
        out += bodyText(value);
}

std::string binaryString(const std::string& bytes)
{
    return QPDFObjectHandle::newString(bytes).unparse();
}

// The new /ID: the source's first element stays (the file's permanent identifier), the second
// is new for this revision.
std::string idArray(QPDFObjectHandle trailer)
{
    std::array<char, 16> random {};
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / sizeof(quint32));
    const std::string changing(random.data(), random.size());
    QPDFObjectHandle id = trailer.getKey("/ID");
    const bool valid = isWellFormedTrailerId(id) && !id.getArrayItem(0).getStringValue().empty();
    const std::string permanent = valid ? id.getArrayItem(0).getStringValue() : changing;
    return "[" + binaryString(permanent) + " " + binaryString(changing) + "]";
}

// One cross-reference entry: in the file at an offset (type 1) or in an object stream (type 2).
struct XrefEntry {
    int number = 0;
    int generation = 0;
    int type = 1;
    qint64 field = 0;  // the offset, or the object stream's number
    int index = 0;     // the place in the object stream
};

class UpdateWriter {
public:
    UpdateWriter(const UpdateBase& base, PdfObjects& objects, Pipeline& out)
        : m_base(base)
        , m_objects(objects)
        , m_out(out)
        , m_next(objects.nextNumber())
    {
    }

    void write()
    {
        copySource();
        m_entries.push_back({0, 65535, 0, 0, 0});  // the head of the free list, as every section has it
        std::vector<std::pair<int, std::string>> packed;  // dictionaries for an object stream
        const auto writeObject = [&](QPDFObjGen id) {
            QPDFObjectHandle object = m_objects.pdf().getObject(id);
            // A new stream's dictionary gains its filter here, as it is written for the last time.
            if (const std::optional<std::string> data = m_objects.newStreamData(id.getObj(), object))
                writeStream(id, object, *data);
            else if (object.isStream())
                writeStream(id, object.getDict(), streamBytes(object));
            else if (m_base.xrefStream && id.getGen() == 0) {
                packed.emplace_back(id.getObj(), bodyText(object));
                // Written as each stream fills, so that the update is never held whole.
                if (packed.size() == objectsPerStream)
                    writeObjectStream(packed);
            } else
                writeIndirect(id, bodyText(object));
        };
        for (const QPDFObjGen& id : m_objects.changedObjects())
            writeObject(id);
        for (int number = m_objects.firstNumber(); number < m_objects.nextNumber(); ++number) {
            if (!m_objects.pdf().getObject(number, 0).isNull())
                writeObject(QPDFObjGen(number, 0));
        }
        if (!packed.empty())
            writeObjectStream(packed);
        if (m_base.xrefStream)
            writeXrefStream();
        else
            writeXrefTable();
    }

private:
    void put(std::string_view bytes)
    {
        m_out.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        m_position += qint64(bytes.size());
    }
    // Offsets in the file count from its header.
    qint64 offset() const { return m_position - m_base.source->headerOffset(); }

    void copySource()
    {
        SourceFile& sourceFile = *m_base.source;
        QFile& source = sourceFile.file();
        const std::string path = sourceFile.path().toStdString();
        if (!source.seek(0))
            throw QPDFExc(qpdf_e_system, path, "", 0, "cannot read: " + source.errorString().toStdString());
        constexpr qint64 chunk = 1 << 20;
        std::string buffer(std::size_t(chunk), '\0');
        char last = '\n';
        for (;;) {
            const qint64 read = source.read(buffer.data(), chunk);
            if (read < 0)
                throw QPDFExc(qpdf_e_system, path, "", 0, "cannot read: " + source.errorString().toStdString());
            if (read == 0)
                break;
            put(std::string_view(buffer.data(), std::size_t(read)));
            last = buffer[std::size_t(read - 1)];
        }
        if (last != '\n' && last != '\r')
            put("\n");
    }

    static std::string streamBytes(QPDFObjectHandle stream)
    {
        const std::shared_ptr<Buffer> raw = stream.getRawStreamData();
        return std::string(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
    }

    void begin(QPDFObjGen id, int type = 1, qint64 field = 0, int index = 0)
    {
        m_entries.push_back({id.getObj(), id.getGen(), type, type == 1 ? offset() : field, index});
    }

    void writeIndirect(QPDFObjGen id, const std::string& body)
    {
        begin(id);
        put(std::to_string(id.getObj()) + " " + std::to_string(id.getGen()) + " obj\n");
        put(body);
        put("\nendobj\n");
    }

    // The stream's dictionary with the length of data, written without copying the dictionary.
    void writeStream(QPDFObjGen id, QPDFObjectHandle dictionary, std::string_view data)
    {
        std::string entries = "<< ";
        appendEntriesText(entries, dictionary, "/Length");
        entries += "/Length " + std::to_string(data.size()) + " >>";
        begin(id);
        put(std::to_string(id.getObj()) + " " + std::to_string(id.getGen()) + " obj\n");
        put(entries);
        put("\nstream\n");
        put(data);
        put("\nendstream\nendobj\n");
    }

    // One object stream of the dictionaries packed, which are then written.
    void writeObjectStream(std::vector<std::pair<int, std::string>>& packed)
    {
        const int number = m_next++;
        std::string header;
        std::string bodies;
        for (std::size_t i = 0; i < packed.size(); ++i) {
            header += std::to_string(packed[i].first) + " " + std::to_string(bodies.size()) + " ";
            bodies += packed[i].second;
            bodies += '\n';
            m_entries.push_back({packed[i].first, 0, 2, number, int(i)});
        }
        const std::string data = m_objects.deflater().compress(header + bodies);
        const std::string dictionary = "<< /Type /ObjStm /N " + std::to_string(packed.size()) + " /First "
            + std::to_string(header.size()) + " /Filter /FlateDecode >>";
        writeStream(QPDFObjGen(number, 0), QPDFObjectHandle::parse(dictionary), data);
        packed.clear();
    }

    // The entries in runs of consecutive numbers, for /Index and the table's subsections.
    std::vector<std::pair<int, int>> subsections()
    {
        std::sort(m_entries.begin(), m_entries.end(), [](const XrefEntry& a, const XrefEntry& b) { return a.number < b.number; });
        std::vector<std::pair<int, int>> runs;
        for (const XrefEntry& entry : m_entries) {
            if (!runs.empty() && runs.back().first + runs.back().second == entry.number)
                ++runs.back().second;
            else
                runs.emplace_back(entry.number, 1);
        }
        return runs;
    }

    // The trailer's entries; /Size counts every number used.
    std::string trailerEntries()
    {
        QPDFObjectHandle trailer = m_objects.pdf().getTrailer();
        std::string entries = "/Size " + std::to_string(m_next) + " /Root " + trailer.getKey("/Root").unparse();
        if (trailer.hasKey("/Info"))
            entries += " /Info " + trailer.getKey("/Info").unparse();
        for (const std::string& key : trailer.getKeys()) {
            if (!isSectionEntry(key))
                entries += " " + QPDFObjectHandle::newName(key).unparse() + " " + trailer.getKey(key).unparse();
        }
        entries += " /ID " + idArray(trailer) + " /Prev " + std::to_string(m_base.startxref);
        return entries;
    }

    void writeXrefTable()
    {
        const qint64 start = offset();
        std::string table = "xref\n";
        std::size_t at = 0;
        for (const auto& [first, count] : subsections()) {
            table += std::to_string(first) + " " + std::to_string(count) + "\n";
            for (int i = 0; i < count; ++i, ++at) {
                std::array<char, 21> line {};
                std::snprintf(line.data(), line.size(), "%010lld %05d %c\r\n", static_cast<long long>(m_entries[at].field),
                    m_entries[at].generation, m_entries[at].type == 0 ? 'f' : 'n');
                table += line.data();
            }
        }
        put(table);
        put("trailer\n<< " + trailerEntries() + " >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n");
    }

    void writeXrefStream()
    {
        const int number = m_next++;
        const qint64 start = offset();
        m_entries.push_back({number, 0, 1, start, 0});
        int width = 1;
        for (const XrefEntry& entry : m_entries) {
            while (width < 8 && (entry.field >> (8 * width)) != 0)
                ++width;
        }
        std::string rows;
        std::string index;
        const std::vector<std::pair<int, int>> runs = subsections();
        for (const auto& [first, count] : runs)
            index += std::to_string(first) + " " + std::to_string(count) + " ";
        for (const XrefEntry& entry : m_entries) {
            rows += char(entry.type);
            for (int byte = width - 1; byte >= 0; --byte)
                rows += char((entry.field >> (8 * byte)) & 0xFF);
            const int last = entry.type == 2 ? entry.index : entry.generation;
            rows += char((last >> 8) & 0xFF);
            rows += char(last & 0xFF);
        }
        const std::string data = m_objects.deflater().compress(rows);
        const std::string dictionary = "<< /Type /XRef " + trailerEntries() + " /W [1 " + std::to_string(width)
            + " 2] /Index [" + index + "] /Filter /FlateDecode /Length " + std::to_string(data.size()) + " >>";
        put(std::to_string(number) + " 0 obj\n" + dictionary + "\nstream\n");
        put(data);
        put("\nendstream\nendobj\nstartxref\n" + std::to_string(start) + "\n%%EOF\n");
    }

    const UpdateBase& m_base;
    PdfObjects& m_objects;
    Pipeline& m_out;
    qint64 m_position = 0;
    int m_next;
    std::vector<XrefEntry> m_entries;
};

} // namespace

void writeAppendedUpdate(PdfObjects& objects, Pipeline& out)
{
    UpdateWriter(*objects.updateBase(), objects, out).write();
}
