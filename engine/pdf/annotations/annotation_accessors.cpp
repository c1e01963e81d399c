/*
 * Type-checked readers of annotation entries. They pick an annotation's normal appearance, test
 * whether a box or a transformed /BBox has area, read integers and detect values that do not fit
 * an int, and walk a field's /Parent chain for inherited entries. Every call stands alone and
 * keeps no state.
 */
#include "engine/pdf/annotations/annotation_accessors.h"

#include <qpdf/QPDFMatrix.hh>

#include <climits>
#include <cmath>
#include <set>

bool hasArea(const QPDFObjectHandle::Rectangle& box)
{
    const double width = box.urx - box.llx;
    const double height = box.ury - box.lly;
    // The finiteness test rejects NaN and infinity. An inverted box fails too: urx 0 and llx 10
    // give a width of -10.
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

QPDFObjectHandle normalAppearance(QPDFObjectHandle annotation)
{
    QPDFObjectHandle appearances = annotation.getKey("/AP");
    if (!appearances.isDictionary())
        return QPDFObjectHandle::newNull();
    QPDFObjectHandle normal = appearances.getKey("/N");
    if (normal.isStream())
        return normal;
    // When /N holds states, /AS chooses one: /N {/Yes a /Off b} with /AS /Off gives b.
    QPDFObjectHandle state = annotation.getKey("/AS");
    if (!normal.isDictionary() || !state.isName())
        return QPDFObjectHandle::newNull();
    QPDFObjectHandle chosen = normal.getKey(state.getName());
    return chosen.isStream() ? chosen : QPDFObjectHandle::newNull();
}

bool fitsItsRectangle(QPDFObjectHandle appearance)
{
    QPDFObjectHandle entries = appearance.getDict();
    QPDFObjectHandle box = entries.getKey("/BBox");
    if (!box.isRectangle())
        return false;
    QPDFObjectHandle matrix = entries.getKey("/Matrix");
    // A missing or malformed /Matrix counts as the identity.
    const QPDFMatrix toForm = matrix.isMatrix() ? QPDFMatrix(matrix.getArrayAsMatrix()) : QPDFMatrix();
    return hasArea(toForm.transformRectangle(box.getArrayAsRectangle()));
}

long long integerOf(QPDFObjectHandle value)
{
    return value.isInteger() ? value.getIntValue() : 0;
}

bool exceedsInt(QPDFObjectHandle value)
{
    const long long integer = integerOf(value);
    // For example, 3000000000 is above INT_MAX and gives true. A real or any other non-integer
    // reads as 0 and gives false.
    return integer < INT_MIN || integer > INT_MAX;
}

std::vector<QPDFObjectHandle> fieldChain(QPDFObjectHandle field, bool* whole)
{
    std::vector<QPDFObjectHandle> chain;
    std::set<QPDFObjGen> seen;
    QPDFObjectHandle node = field;
    while (node.isDictionary()) {
        chain.push_back(node);
        seen.insert(node.getObjGen());
        node = node.getKey("/Parent");
        // The walk stops at a missing parent or at one already seen (a loop). node keeps whatever
        // stopped it, and whole is judged from that.
        if (node.isNull() || seen.count(node.getObjGen()))
            break;
    }
    if (whole)
        *whole = !chain.empty() && (node.isNull() || seen.count(node.getObjGen()));
    return chain;
}

QPDFObjectHandle inheritedFieldEntry(QPDFObjectHandle field, const std::string& key)
{
    for (QPDFObjectHandle node : fieldChain(field)) {
        QPDFObjectHandle value = node.getKey(key);
        if (!value.isNull())
            return value;
    }
    return QPDFObjectHandle::newNull();
}
