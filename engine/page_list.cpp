#include "engine/page_list.h"

#include "engine/typed_number.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double LastPage = std::numeric_limits<int>::max();

// The entry of a part that a range starts after: the text after its last "-".
QString lastEntry(const QString& part)
{
    return part.mid(part.lastIndexOf(u'-') + 1);
}

// The entry of a part that a range ends before: the text before its first "-".
QString firstEntry(const QString& part)
{
    const qsizetype dash = part.indexOf(u'-');
    return dash < 0 ? part : part.left(dash);
}

// Appends "-v" for every whole page strictly between the two ends of a range, at most
// MaxExpandedRange of them. Pages below 1 do not exist and are not written: a negative number
// written out would read back as an empty entry and a positive page.
void appendPagesBetween(QString& part, double start, double end)
{
    const double from = std::max(1.0, std::floor(start) + 1);
    const double to = std::min(LastPage, std::ceil(end) - 1);
    if (from > to)
        return;
    const auto first = static_cast<qint64>(from);
    const auto last = first + std::min<qint64>(static_cast<qint64>(to) - first, MaxExpandedRange - 1);
    for (qint64 page = first; page <= last; ++page) {
        part += u'-';
        part += QString::number(page);
    }
}

}  // namespace

QString expandPageList(const QString& text)
{
    QStringList parts = text.split(u'>');
    if (parts.size() < 2)
        return text;
    // Range k appends to part k only, after reading it: every range reads its two ends from
    // parts as they were split.
    for (qsizetype k = 0; k + 1 < parts.size(); ++k)
        appendPagesBetween(parts[k], readTypedNumber(lastEntry(parts[k])),
                           readTypedNumber(firstEntry(parts[k + 1])));
    return parts.join(u'-');
}

PageList::PageList(const QString& text)
{
    for (const QString& entry : text.split(u'-')) {
        const double value = readTypedNumber(entry);
        if (value >= 1 && value <= LastPage && value == std::floor(value))
            m_pages.push_back(static_cast<int>(value));
    }
    std::sort(m_pages.begin(), m_pages.end());
    m_pages.erase(std::unique(m_pages.begin(), m_pages.end()), m_pages.end());
}

bool PageList::contains(int page) const
{
    return std::binary_search(m_pages.begin(), m_pages.end(), page);
}
