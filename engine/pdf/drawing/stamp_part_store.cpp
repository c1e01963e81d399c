#include "engine/pdf/drawing/stamp_part_store.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The page's visible box in user space, from two of its corners in drawing coordinates.
QPDFObjectHandle visibleBox(const PageGeometry& geometry)
{
    const QPointF a = geometry.toUserSpace({0.0, 0.0});
    const QPointF b = geometry.toUserSpace({geometry.width(), geometry.height()});
    return QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(
        std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

std::string StampPartStore::keyFor(const QByteArray& stampKey, const PageGeometry& geometry)
{
    const QPointF origin = geometry.toUserSpace({0.0, 0.0});
    const QPointF xAxis = geometry.toUserSpace({1.0, 0.0});
    const QPointF yAxis = geometry.toUserSpace({0.0, 1.0});
    std::string key(stampKey.constData(), std::size_t(stampKey.size()));
    // The mapping has a fixed length at the end, so no two pairs of stamp key and mapping
    // give the same key.
    for (const double value : {origin.x(), origin.y(), xAxis.x(), xAxis.y(), yAxis.x(), yAxis.y(), geometry.width(),
             geometry.height(), geometry.toUserAngle(0.0)})
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    return key;
}

bool StampPartStore::has(const std::string& key) const
{
    return m_forms.count(key) != 0;
}

QPDFObjectHandle StampPartStore::form(const std::string& key) const
{
    const auto found = m_forms.find(key);
    return found != m_forms.end() ? found->second : QPDFObjectHandle();
}

QPDFObjectHandle StampPartStore::addForm(
    PdfObjects& objects, const OpenPart& part, QPDFObjectHandle fonts, const PageGeometry& geometry)
{
    QPDFObjectHandle form;
    if (!part.content.isEmpty()) {
        const QByteArray& content = part.content.data();
        form = objects.addStream(QPDFObjectHandle::newDictionary({{"/Type", QPDFObjectHandle::newName("/XObject")},
                                     {"/Subtype", QPDFObjectHandle::newName("/Form")}, {"/BBox", visibleBox(geometry)},
                                     {"/Resources", QPDFObjectHandle::newDictionary({{"/Font", fonts}})}}),
            std::string_view(content.constData(), std::size_t(content.size())));
    }
    m_forms[part.key] = form;
    return form;
}

QPDFObjectHandle StampPartStore::pageStream(PdfObjects& objects, const std::string& bytes)
{
    const std::size_t hash = std::hash<std::string>()(bytes);
    const auto [first, last] = m_pageStreams.equal_range(hash);
    for (auto candidate = first; candidate != last; ++candidate) {
        // Streams with the same hash are read back only then, so the bytes are not kept twice.
        if (objects.decodedData(candidate->second) == bytes)
            return candidate->second;
    }
    QPDFObjectHandle stream = objects.addStream(QPDFObjectHandle::newNull(), bytes);
    m_pageStreams.emplace(hash, stream);
    return stream;
}
