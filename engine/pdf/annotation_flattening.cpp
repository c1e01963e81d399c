/*
 * Merges chosen annotations into their pages' content through PdfObjects. decide() records each
 * annotation's fate page by page and keeps only the pages from which something leaves.
 * generateAppearances() turns qpdf-generated field appearances into new form XObjects. merge()
 * names each appearance in a page-owned copy of the resources and adds one content stream that
 * draws them, and finish() drops the merged fields and the generator's streams. The calls depend
 * on that order: merge() reads m_generated, and finish() reads the widgets that merge() collected.
 */
#include "engine/pdf/annotation_flattening.h"

#include "engine/pdf/merged_fields.h"
#include "engine/pdf/page_geometry.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <vector>

namespace {

// True when defaults holds a resource that resources lack, which mergeResources would add.
bool lacksDefaults(QPDFObjectHandle resources, QPDFObjectHandle defaults)
{
    // Without a resources dictionary, any non-empty /DR has something to add.
    if (!resources.isDictionary())
        return !defaults.getKeys().empty();
    for (auto [type, entries] : defaults.ditems()) {
        if (!resources.hasKey(type))
            return true;
        QPDFObjectHandle present = resources.getKey(type);
        // A resource type that is not a dictionary on either side is skipped: only named entries
        // inside two dictionaries are compared.
        if (!present.isDictionary() || !entries.isDictionary())
            continue;
        for (const std::string& name : entries.getKeys()) {
            if (!present.hasKey(name))
                return true;
        }
    }
    return false;
}

// A field's appearance may use the form's default resources (/DR), as readers allow for
// widgets; drawn as a form XObject it has only its own, so it gets the ones it lacks. True
// when the appearance's entries changed.
bool addDefaultResources(QPDFObjectHandle entries, QPDFObjectHandle defaults)
{
    QPDFObjectHandle resources = entries.getKey("/Resources");
    if (!defaults.isDictionary() || !lacksDefaults(resources, defaults))
        return false;
    // The merge goes into a copy, so a resources dictionary that other streams may share stays
    // unchanged.
    QPDFObjectHandle own = resources.isDictionary() ? resources.shallowCopy() : QPDFObjectHandle::newDictionary();
    own.mergeResources(defaults);
    entries.replaceKey("/Resources", own);
    return true;
}

// What readers need to draw a stream with Do: a form XObject's type and subtype.
bool markAsForm(QPDFObjectHandle entries)
{
    // A stream already marked as a form is left alone, and false tells the caller there is nothing
    // to record.
    if (entries.getKey("/Subtype").isNameAndEquals("/Form"))
        return false;
    entries.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    entries.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    return true;
}

int rotationOf(QPDFPageObjectHelper& page)
{
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    // A /Rotate that is not a number, or that quarterTurn does not accept, counts as no rotation.
    return rotate.isNumber() ? quarterTurn(rotate.getNumericValue()).value_or(0) : 0;
}

} // namespace

AnnotationFlattening::AnnotationFlattening(PdfObjects& objects)
    : m_objects(objects)
{
}

void AnnotationFlattening::decide()
{
    QPDF& pdf = m_objects.pdf();
    m_form = FormSettings::of(pdf);
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    // With no /AcroForm dictionary, /DR is null and addDefaultResources adds nothing.
    m_defaultResources = form.isDictionary() ? form.getKey("/DR") : QPDFObjectHandle::newNull();
    for (QPDFObjectHandle page : pdf.getAllPages()) {
        QPDFObjectHandle annotations = page.getKey("/Annots");
        if (!annotations.isArray())
            continue;
        PlannedPage planned {page, 0, {}};
        // A page is planned only when some entry is merged or is a pop-up, since a pop-up may
        // leave together with its parent.
        bool touched = false;
        for (QPDFObjectHandle annotation : annotations.aitems()) {
            const AnnotationFate fate = fateOf(annotation, m_form);
            planned.entries.push_back({annotation, fate});
            if (fate == AnnotationFate::Merged || fate == AnnotationFate::MergedGenerated) {
                m_merging.insert(annotation.getObjGen());
                touched = true;
            }
            touched = touched || fate == AnnotationFate::Popup;
        }
        if (!touched)
            continue;
        QPDFPageObjectHelper helper(page);
        // Rotation is read only for planned pages and is read as inherited, not copied.
        planned.rotation = rotationOf(helper);
        m_pages.push_back(std::move(planned));
    }
    // Pages whose only candidates are pop-ups of annotations that stay are left alone.
    std::vector<PlannedPage> changing;
    // This filter runs only after every page has been read: a pop-up's parent may lie on a later
    // page, and leaves() needs m_merging to be complete.
    for (PlannedPage& page : m_pages) {
        const bool changes = std::any_of(page.entries.begin(), page.entries.end(), [this](const Entry& entry) { return leaves(entry); });
        if (changes)
            changing.push_back(std::move(page));
    }
    m_pages = std::move(changing);
}

std::size_t AnnotationFlattening::pageCount() const
{
    return m_pages.size();
}

QPDFObjectHandle AnnotationFlattening::page(std::size_t index) const
{
    return m_pages.at(index).page;
}

bool AnnotationFlattening::leaves(const Entry& entry) const
{
    switch (entry.fate) {
    case AnnotationFate::Merged:
    case AnnotationFate::MergedGenerated:
        return true;
    case AnnotationFate::Popup: {
        QPDFObjectHandle annotation = entry.annotation;
        QPDFObjectHandle parent = annotation.getKey("/Parent");
        // A parent can be matched only by its object number, so only an indirect parent counts. A
        // pop-up whose parent stays, stays too.
        return parent.isIndirect() && m_merging.count(parent.getObjGen());
    }
    case AnnotationFate::Stays:
        break;
    }
    return false;
}

void AnnotationFlattening::generateAppearances()
{
    for (const PlannedPage& page : m_pages) {
        for (const Entry& entry : page.entries) {
            // An annotation listed on several pages, or twice on one, is generated only once.
            if (entry.fate == AnnotationFate::MergedGenerated && !m_generated.count(entry.annotation.getObjGen()))
                m_generated[entry.annotation.getObjGen()].drawn = generateFieldAppearance(entry.annotation);
        }
    }
    if (m_generated.empty())
        return;
    // The generator's streams carry numbers that qpdf chose: the layer's own come after them.
    m_objects.adoptObjectsMadeByQpdf();
    for (auto& [widget, generated] : m_generated) {
        QPDFObjectHandle entries = generated.drawn.stream.getDict().shallowCopy();
        // The new stream is built from drawn.data, so the entries describing how the original's
        // bytes were stored would be wrong for it.
        for (const char* key : {"/Length", "/Filter", "/DecodeParms", "/DL"})
            entries.removeKey(key);
        markAsForm(entries);
        addDefaultResources(entries, m_defaultResources);
        generated.form = m_objects.addStream(entries, generated.drawn.data);
    }
}

void AnnotationFlattening::prepareAppearance(QPDFObjectHandle appearance, bool widget)
{
    QPDFObjectHandle entries = appearance.getDict();
    const bool marked = markAsForm(entries);
    // Default resources are added only to widgets, and m_objects is told of the stream only when
    // its entries actually changed.
    const bool completed = widget && addDefaultResources(entries, m_defaultResources);
    if (marked || completed)
        m_objects.changed(appearance);
}

void AnnotationFlattening::merge(std::size_t index, const std::string& closing)
{
    const PlannedPage& planned = m_pages.at(index);
    QPDFObjectHandle page = planned.page;
    // Resources of the page's own: the ones it shares with other pages or inherits stay.
    QPDFPageObjectHelper helper(page);
    // The page's own copy of its resources, and of their /XObject, takes the new names, so
    // dictionaries shared with other pages or inherited stay as they were.
    QPDFObjectHandle inherited = helper.getAttribute("/Resources", false);
    QPDFObjectHandle resources = inherited.isDictionary() ? inherited.shallowCopy() : QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    std::set<std::string> names = resources.getResourceNames();
    // The same appearance stream drawn by several annotations gets one name and is prepared only
    // once.
    std::map<QPDFObjGen, std::string> formNames;  // by appearance stream
    int suffix = 1;

    std::string content = closing;
    std::vector<QPDFObjectHandle> kept;
    for (const Entry& entry : planned.entries) {
        if (!leaves(entry)) {
            kept.push_back(entry.annotation);
            continue;
        }
        // A pop-up that leaves is only dropped from /Annots; it is never drawn.
        if (entry.fate == AnnotationFate::Popup)
            continue;
        QPDFObjectHandle annotation = entry.annotation;
        const bool widget = annotation.getKey("/Subtype").isNameAndEquals("/Widget");
        QPDFObjectHandle drawn = annotation;
        QPDFObjectHandle form;
        if (entry.fate == AnnotationFate::MergedGenerated) {
            const Generated& generated = m_generated.at(annotation.getObjGen());
            drawn = generated.drawn.annotation;
            form = generated.form;
        } else {
            form = normalAppearance(annotation);
        }
        std::string& name = formNames[form.getObjGen()];
        if (name.empty()) {
            // Generated forms were already prepared in generateAppearances().
            if (entry.fate == AnnotationFate::Merged)
                prepareAppearance(form, widget);
            // suffix moves past each number used, so later searches start there; inserting the
            // name stops a later search from returning it again.
            name = resources.getUniqueResourceName("/Fxo", suffix, &names);
            names.insert(name);
            xobjects.replaceKey(name, form);
        }
        // Flags 0 and 0: no annotation flag is required or forbidden. Each drawing is appended
        // after closing, in the order of /Annots.
        content += QPDFAnnotationObjectHelper(drawn).getPageContentForAppearance(name, planned.rotation, 0, 0);
        // Only an indirect widget can be found again by number when finish() removes its field.
        if (widget && annotation.isIndirect())
            m_mergedWidgets.insert(annotation.getObjGen());
    }

    page.replaceKey("/Resources", resources);
    // With nothing kept, /Annots is removed rather than left as an empty array.
    if (kept.empty())
        page.removeKey("/Annots");
    else
        page.replaceKey("/Annots", QPDFObjectHandle::newArray(kept));
    m_objects.changed(page);
    m_objects.addContent(page, m_objects.addStream(QPDFObjectHandle::newNull(), content), false);
}

void AnnotationFlattening::finish()
{
    // The form is touched only when some widget was merged.
    if (!m_mergedWidgets.empty())
        removeMergedFields(m_objects, m_mergedWidgets);
    // The generator's own streams were only drawn into: the copy holds the forms made of them.
    for (auto& [widget, generated] : m_generated)
        m_objects.pdf().replaceObject(generated.drawn.stream.getObjGen(), QPDFObjectHandle::newNull());
}
