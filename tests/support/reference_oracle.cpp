/*
 * Compares the indirect references of PDF files as qpdf parses them. referencesOf walks every
 * object and the trailer, mapping each referenced object to the type it resolves to.
 * referencesResolveAsInSource checks the copy's map against the source's, and referencesQpdfReads
 * reduces a map to object numbers.
 */
#include "reference_oracle.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QFile>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Every indirect reference that the objects and the trailer of a file hold, with the type of
// what it resolves to.
std::map<QPDFObjGen, qpdf_object_type_e> referencesOf(const QString& path)
{
    QPDF pdf;
    // Only silences qpdf's warnings; the walk and its result are unaffected.
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    // Starts from every object in the file plus the trailer, and uses the vector as a stack, so
    // the walk is depth-first.
    std::vector<QPDFObjectHandle> pending = pdf.getAllObjects();
    pending.push_back(pdf.getTrailer());
    std::set<QPDFObjGen> walked;
    std::map<QPDFObjGen, qpdf_object_type_e> references;
    const auto walkChildren = [&pending](QPDFObjectHandle object) {
        // A stream's references live in its dictionary; its data is not searched.
        if (object.isStream())
            object = object.getDict();
        if (object.isArray()) {
            for (const QPDFObjectHandle& item : object.aitems())
                pending.push_back(item);
        } else if (object.isDictionary()) {
            for (const auto& [key, value] : object.ditems())
                pending.push_back(value);
        }
    };
    while (!pending.empty()) {
        QPDFObjectHandle object = pending.back();
        pending.pop_back();
        // An indirect handle is recorded each time it is met, but its children are walked only
        // once, which stops cycles such as a page and its parent pages tree from looping.
        if (object.isIndirect()) {
            const QPDFObjGen id = object.getObjGen();
            references.emplace(id, object.getTypeCode());
            if (!walked.insert(id).second)
                continue;
        }
        walkChildren(object);
    }
    return references;
}

} // namespace

::testing::AssertionResult referencesResolveAsInSource(const QString& source, const QString& copy)
{
    const std::map<QPDFObjGen, qpdf_object_type_e> before = referencesOf(source);
    std::string faults;
    for (const auto& [id, type] : referencesOf(copy)) {
        const auto known = before.find(id);
        // Two kinds of fault: a reference whose target changed type, and a reference only the copy
        // holds that resolves to null, so the copy defines no object of that number. A reference
        // that was null in the source and is still null passes.
        if (known != before.end() && known->second != type)
            faults += id.unparse(' ') + " R: type " + std::to_string(known->second) + " in the source, " + std::to_string(type) + " in the copy; ";
        else if (known == before.end() && type == ::ot_null)
            faults += id.unparse(' ') + " R: only in the copy, and it leads to no object; ";
    }
    if (faults.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults;
}

std::set<long long> referencesQpdfReads(const QString& path)
{
    std::set<long long> numbers;
    // Generations are dropped, so two references that differ only in generation give one number.
    for (const auto& [id, type] : referencesOf(path))
        numbers.insert(id.getObj());
    return numbers;
}
