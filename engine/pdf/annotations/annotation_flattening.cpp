#include "engine/pdf/annotations/annotation_flattening.h"

#include "engine/pdf/annotations/annotation_accessors.h"
#include "engine/pdf/annotations/merged_field_removal.h"
#include "engine/pdf/drawing/page_geometry.h"
#include "engine/pdf/drawing/resource_names.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <vector>

namespace {

// True when defaults holds a resource that resources lack, which mergeResources would add.
bool lacksDefaults(QPDFObjectHandle resources, QPDFObjectHandle defaults)
{
    if (!resources.isDictionary())
        return !defaults.getKeys().empty();
    for (auto [type, entries] : defaults.ditems()) {
        if (!resources.hasKey(type))
            return true;
        QPDFObjectHandle present = resources.getKey(type);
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
    QPDFObjectHandle own = resources.isDictionary() ? resources.shallowCopy() : QPDFObjectHandle::newDictionary();
    own.mergeResources(defaults);
    entries.replaceKey("/Resources", own);
    return true;
}

// What readers need to draw a stream with Do: a form XObject's type and subtype.
bool markAsForm(QPDFObjectHandle entries)
{
    if (entries.getKey("/Subtype").isNameAndEquals("/Form"))
        return false;
    entries.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    entries.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    return true;
}

// The annotation's own opacity and blend mode, which readers apply to its appearance, as a
// graphics state; a null object when it has neither.
QPDFObjectHandle graphicsStateOf(QPDFObjectHandle annotation)
{
    QPDFObjectHandle opacity = annotation.getKey("/CA");
    QPDFObjectHandle blend = annotation.getKey("/BM");
    const bool translucent = opacity.isNumber() && opacity.getNumericValue() < 1;
    const bool blended = blend.isName() && !blend.isNameAndEquals("/Normal");
    if (!translucent && !blended)
        return QPDFObjectHandle::newNull();
    QPDFObjectHandle state = QPDFObjectHandle::newDictionary({{"/Type", QPDFObjectHandle::newName("/ExtGState")}});
    if (translucent) {
        state.replaceKey("/CA", opacity);
        state.replaceKey("/ca", opacity);
    }
    if (blended)
        state.replaceKey("/BM", blend);
    return state;
}

// Resources of a page's own, to which the merged appearances add what they draw with: the
// resources the page had (its own, shared with other pages, or inherited) stay as they are.
class OwnResources {
public:
    explicit OwnResources(QPDFPageObjectHelper& page)
    {
        QPDFObjectHandle found = page.getAttribute("/Resources", false);
        m_resources = found.isDictionary() ? found.shallowCopy() : QPDFObjectHandle::newDictionary();
        m_kinds = resourceKinds(m_resources);
    }

    // The name of value in the subdictionary type, added under a new name beginning with stem
    // the first time; values with the same key are the same.
    std::string nameOf(const std::string& type, const std::string& stem, const std::string& key, QPDFObjectHandle value)
    {
        std::string& name = m_known[type + " " + key];
        if (!name.empty())
            return name;
        QPDFObjectHandle entries = m_resources.getKey(type);
        if (!m_copied.count(type)) {
            entries = m_resources.replaceKeyAndGetNew(type, entries.isDictionary() ? entries.shallowCopy() : QPDFObjectHandle::newDictionary());
            m_copied.insert(type);
        }
        name = newResourceName(stem, m_kinds, m_names, m_suffix);
        entries.replaceKey(name, value);
        return name;
    }

    QPDFObjectHandle dictionary() const { return m_resources; }

private:
    QPDFObjectHandle m_resources;
    std::vector<QPDFObjectHandle> m_kinds;  // the page's resources of each kind
    std::set<std::string> m_names;          // the names added
    std::set<std::string> m_copied;  // the subdictionaries that are the page's own
    std::map<std::string, std::string> m_known;
    int m_suffix = 1;  // where the next name's number starts
};

} // namespace

AnnotationFlattening::AnnotationFlattening(PdfObjects& objects, SourceFile* source)
    : m_objects(objects)
{
    if (source)
        m_rawSubtypes.emplace(*source, objects.pdf());
}

AnnotationFate AnnotationFlattening::fateOfEntry(QPDFObjectHandle annotation)
{
    // Most annotations are decided by their subtype: qpdf need not parse them at all.
    if (m_rawSubtypes && annotation.isIndirect()) {
        if (const std::optional<std::string> subtype = m_rawSubtypes->subtypeOf(annotation.getObjGen())) {
            const std::optional<AnnotationFate> fate = fateOfSubtype(*subtype);
            if (fate && *fate == AnnotationFate::Stays)
                return *fate;
        }
    }
    return fateOf(annotation, m_form);
}

void AnnotationFlattening::decide()
{
    QPDF& pdf = m_objects.pdf();
    m_form = FormSettings::of(pdf);
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    m_defaultResources = form.isDictionary() ? form.getKey("/DR") : QPDFObjectHandle::newNull();
    for (QPDFObjectHandle page : pdf.getAllPages()) {
        QPDFObjectHandle annotations = page.getKey("/Annots");
        if (!annotations.isArray())
            continue;
        PlannedPage planned {page, 0, {}};
        bool touched = false;
        for (QPDFObjectHandle annotation : annotations.aitems()) {
            const AnnotationFate fate = fateOfEntry(annotation);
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
        planned.rotation = PageGeometry::ofPage(helper, false).rotation();
        m_pages.push_back(std::move(planned));
    }
    // Pages whose only candidates are pop-ups of annotations that stay are left alone.
    std::vector<PlannedPage> changing;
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
            if (entry.fate == AnnotationFate::MergedGenerated && !m_generated.count(entry.annotation.getObjGen()))
                m_generated[entry.annotation.getObjGen()].drawn = generateFieldAppearance(entry.annotation);
        }
    }
    if (m_generated.empty())
        return;
    // The generator's streams carry numbers that qpdf chose: the layer's own come after them.
    m_objects.adoptObjectsMadeByQpdf();
    for (auto& [widget, generated] : m_generated) {
        QPDFObjectHandle entries = entriesOfDecoded(generated.drawn.stream);
        markAsForm(entries);
        addDefaultResources(entries, m_defaultResources);
        generated.form = m_objects.addStream(entries, generated.drawn.data);
    }
}

void AnnotationFlattening::prepareAppearance(QPDFObjectHandle appearance, bool widget)
{
    QPDFObjectHandle entries = appearance.getDict();
    const bool marked = markAsForm(entries);
    const bool completed = widget && addDefaultResources(entries, m_defaultResources);
    if (marked || completed)
        m_objects.changed(appearance);
}

void AnnotationFlattening::merge(std::size_t index, const std::string& closing)
{
    const PlannedPage& planned = m_pages.at(index);
    QPDFObjectHandle page = planned.page;
    QPDFPageObjectHelper helper(page);
    OwnResources resources(helper);
    std::string content = closing;
    std::vector<QPDFObjectHandle> kept;
    for (const Entry& entry : planned.entries) {
        if (!leaves(entry)) {
            kept.push_back(entry.annotation);
            continue;
        }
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
            prepareAppearance(form, widget);
        }
        const std::string name = resources.nameOf("/XObject", "/Fxo", form.getObjGen().unparse(' '), form);
        const std::string drawing = QPDFAnnotationObjectHelper(drawn).getPageContentForAppearance(name, planned.rotation, 0, 0);
        QPDFObjectHandle state = graphicsStateOf(annotation);
        if (state.isDictionary())
            content += "q " + resources.nameOf("/ExtGState", "/FxGS", state.unparse(), state) + " gs\n" + drawing + "Q\n";
        else
            content += drawing;
        if (widget && annotation.isIndirect())
            m_mergedWidgets.insert(annotation.getObjGen());
    }

    page.replaceKey("/Resources", resources.dictionary());
    if (kept.empty())
        page.removeKey("/Annots");
    else
        page.replaceKey("/Annots", QPDFObjectHandle::newArray(kept));
    m_objects.changed(page);
    m_objects.addContent(page, m_objects.addStream(QPDFObjectHandle::newNull(), content), false);
}

void AnnotationFlattening::finish()
{
    if (!m_mergedWidgets.empty())
        removeMergedFields(m_objects, m_mergedWidgets);
    // The generator's own streams were only drawn into: the copy holds the forms made of them.
    for (auto& [widget, generated] : m_generated)
        m_objects.pdf().replaceObject(generated.drawn.stream.getObjGen(), QPDFObjectHandle::newNull());
}
