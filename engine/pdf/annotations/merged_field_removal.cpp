/*
 * Removes merged widgets from the form's field tree. FieldTreePruning walks /Fields and each
 * field's /Kids depth first. It drops each merged widget and each field whose kids all left, and
 * records every indirect item it drops. removeMergedFields then rewrites /Fields and filters /CO
 * by that record, or takes the form from the catalog when no field is left. An indirect object
 * that changes is reported through objects.changed; a direct one is written with whatever holds
 * it.
 */
#include "engine/pdf/annotations/merged_field_removal.h"

#include <qpdf/QPDF.hh>

#include <optional>
#include <vector>

namespace {

// Below this depth a field tree (never more than a few levels in real forms) is left as it is.
constexpr int deepestField = 100;

class FieldTreePruning {
public:
    FieldTreePruning(PdfObjects& objects, const std::set<QPDFObjGen>& merged)
        : m_objects(objects)
        , m_merged(merged)
    {
    }

    // The items of a /Fields or /Kids array that stay; nothing when the array stays as it is.
    std::optional<std::vector<QPDFObjectHandle>> prune(QPDFObjectHandle array, int depth)
    {
        std::vector<QPDFObjectHandle> kept;
        bool pruned = false;
        for (QPDFObjectHandle item : array.aitems()) {
            if (item.isIndirect() && m_merged.count(item.getObjGen())) {
                m_removed.insert(item.getObjGen());
                pruned = true;
                continue;
            }
            QPDFObjectHandle kids = item.isDictionary() ? item.getKey("/Kids") : QPDFObjectHandle::newNull();
            // m_visited keeps a field reached twice (shared by two parents, or on a loop) from
            // being walked again; a direct item has no number, so it is always walked.
            const bool unseen = !item.isIndirect() || m_visited.insert(item.getObjGen()).second;
            if (kids.isArray() && depth < deepestField && unseen) {
                if (const std::optional<std::vector<QPDFObjectHandle>> keptKids = prune(kids, depth + 1)) {
                    // Fields [A] with A's /Kids [w1 w2], both merged: the inner call returns an
                    // empty list, so A leaves too, the top level keeps nothing, and the form goes.
                    if (keptKids->empty()) {
                        m_removed.insert(item.getObjGen());
                        pruned = true;
                        continue;
                    }
                    item.replaceKey("/Kids", QPDFObjectHandle::newArray(*keptKids));
                    // A direct field is written with the array that holds it.
                    if (item.isIndirect())
                        m_objects.changed(item);
                    else
                        pruned = true;
                }
            }
            kept.push_back(item);
        }
        // Returning nothing lets the caller leave an untouched array, and its owner, unmarked.
        if (!pruned)
            return std::nullopt;
        return kept;
    }

    // Only indirect items are recorded, so a direct /CO entry is never taken as removed.
    bool wasRemoved(QPDFObjectHandle item) const { return item.isIndirect() && m_removed.count(item.getObjGen()); }

private:
    PdfObjects& m_objects;
    const std::set<QPDFObjGen>& m_merged;
    std::set<QPDFObjGen> m_visited;
    std::set<QPDFObjGen> m_removed;
};

} // namespace

void removeMergedFields(PdfObjects& objects, const std::set<QPDFObjGen>& mergedWidgets)
{
    QPDFObjectHandle root = objects.pdf().getRoot();
    QPDFObjectHandle form = root.getKey("/AcroForm");
    QPDFObjectHandle fields = form.isDictionary() ? form.getKey("/Fields") : QPDFObjectHandle::newNull();
    if (!fields.isArray())
        return;
    FieldTreePruning pruning(objects, mergedWidgets);
    const std::optional<std::vector<QPDFObjectHandle>> kept = pruning.prune(fields, 0);
    if (!kept)
        return;
    if (kept->empty()) {
        QPDFObjectHandle signatureFlags = form.getKey("/SigFlags");
        // A nonzero /SigFlags survives in a form with an empty /Fields; a zero or missing one lets
        // the form go whole.
        if (signatureFlags.isInteger() && signatureFlags.getIntValue() != 0) {
            root.replaceKey("/AcroForm",
                QPDFObjectHandle::newDictionary({{"/Fields", QPDFObjectHandle::newArray()}, {"/SigFlags", signatureFlags}}));
        } else {
            root.removeKey("/AcroForm");
        }
        objects.changed(root);
        return;
    }
    // A direct form is written with the catalog that holds it, so the root is marked instead.
    objects.changed(form.isIndirect() ? form : root);
    form.replaceKey("/Fields", QPDFObjectHandle::newArray(*kept));
    QPDFObjectHandle order = form.getKey("/CO");
    if (order.isArray()) {
        std::vector<QPDFObjectHandle> calculated;
        for (QPDFObjectHandle item : order.aitems()) {
            if (!pruning.wasRemoved(item))
                calculated.push_back(item);
        }
        form.replaceKey("/CO", QPDFObjectHandle::newArray(calculated));
    }
}
