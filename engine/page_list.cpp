#include "engine/page_list.h"

#include "engine/field_number_reading.h"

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

// Appends "-v" for every whole page strictly between the two ends of a range, as long as the
// entry fits in room characters, which it uses up; once a page does not fit, room becomes 0
// and no later range adds anything. Pages below 1 do not exist and are not written: a
// negative number written out would read back as an empty entry and a positive page.
void appendPagesBetween(QString& part, double start, double end, qsizetype& room)
{
    const double from = std::max(1.0, std::floor(start) + 1);
    const double to = std::min(LastPage, std::ceil(end) - 1);
    if (from > to)
        return;
    for (auto page = static_cast<qint64>(from); page <= static_cast<qint64>(to); ++page) {
        const QString entry = u'-' + QString::number(page);
        if (entry.size() > room) {
            room = 0;
            return;
        }
        part += entry;
        room -= entry.size();
    }
}

}  // namespace

QString expandPageList(const QString& text)
{
    QStringList parts = text.split(u'>');
    if (parts.size() < 2)
        return text;
    // Joining turns each ">" into one "-": the expanded text is the text plus what is added.
    qsizetype room = std::max<qsizetype>(0, MaxPageListLength - text.size());
    // Range k appends to part k only, after reading it: every range reads its two ends from
    // parts as they were split.
    for (qsizetype k = 0; k + 1 < parts.size(); ++k)
        appendPagesBetween(parts[k], readFieldNumber(lastEntry(parts[k])),
                           readFieldNumber(firstEntry(parts[k + 1])), room);
    return parts.join(u'-');
}

PageList::PageList(const QString& text)
{
    for (const QString& entry : text.split(u'-')) {
        const double value = readFieldNumber(entry);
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
