/*
 * Keeps the stamp form's fields in arrays indexed by field number. For an index outside 0 to
 * FieldCount - 1, reads return empty text and writes are ignored.
 */
#include "engine/plain_stamp_form.h"

PlainStampForm::PlainStampForm()
    : m_sizes{QStringLiteral("20"), QStringLiteral("14"), QStringLiteral("12"), QStringLiteral("10"),
              QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10")}
{
}

QString PlainStampForm::dataText(int index) const
{
    return isField(index) ? m_data[static_cast<std::size_t>(index)] : QString();
}

void PlainStampForm::setDataText(int index, const QString& text)
{
    if (isField(index))
        m_data[static_cast<std::size_t>(index)] = text;
}

QString PlainStampForm::sizeText(int index) const
{
    return isField(index) ? m_sizes[static_cast<std::size_t>(index)] : QString();
}

void PlainStampForm::setSizeText(int index, const QString& text)
{
    if (isField(index))
        m_sizes[static_cast<std::size_t>(index)] = text;
}

void PlainStampForm::selectSizeField(int index)
{
    // Stored as given, with no range check.
    m_selectedSizeField = index;
}

void PlainStampForm::setResultText(const QString& text)
{
    m_resultText = text;
    // Set on every call, even with empty text, so reported() tells that the job reported, not what
    // it reported.
    m_reported = true;
}
