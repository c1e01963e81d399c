#include "engine/pdf/annotation_flattening.h"

#include <qpdf/QPDFAnnotationObjectHelper.hh>

#include <algorithm>

bool hasAppearanceToMerge(QPDFPageObjectHelper& page)
{
    for (QPDFAnnotationObjectHelper& annotation : page.getAnnotations()) {
        if (annotation.getAppearanceStream("/N").isStream())
            return true;
    }
    return false;
}

std::vector<UndrawnAnnotations> undrawnAnnotations(QPDF& pdf)
{
    std::vector<UndrawnAnnotations> kept;
    for (const QPDFObjectHandle& page : pdf.getAllPages()) {
        UndrawnAnnotations undrawn {page, {}};
        for (QPDFAnnotationObjectHelper& annotation : QPDFPageObjectHelper(page).getAnnotations()) {
            const std::string subtype = annotation.getSubtype();
            if (!annotation.getAppearanceStream("/N").isStream() && subtype != "/Widget" && subtype != "/Popup")
                undrawn.annotations.push_back(annotation.getObjectHandle());
        }
        if (!undrawn.annotations.empty())
            kept.push_back(std::move(undrawn));
    }
    return kept;
}

void restoreAnnotations(const std::vector<UndrawnAnnotations>& kept)
{
    for (const UndrawnAnnotations& undrawn : kept) {
        QPDFObjectHandle page = undrawn.page;
        QPDFObjectHandle current = page.getKey("/Annots");
        // A new array of the page's own: the old one may be shared.
        QPDFObjectHandle annotations = current.isArray() ? current.shallowCopy() : QPDFObjectHandle::newArray();
        const std::vector<QPDFObjectHandle> present = annotations.getArrayAsVector();
        for (const QPDFObjectHandle& annotation : undrawn.annotations) {
            const bool isPresent = std::any_of(present.begin(), present.end(), [&annotation](const QPDFObjectHandle& item) {
                return item.isSameObjectAs(annotation);
            });
            if (!isPresent)
                annotations.appendItem(annotation);
        }
        page.replaceKey("/Annots", annotations);
    }
}
