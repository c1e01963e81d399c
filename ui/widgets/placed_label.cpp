/*
 * Creates a QLabel owned by the parent, with its object name, plain-text format, alignment and
 * fixed geometry set in one call.
 */
#include "ui/widgets/placed_label.h"

#include <QLabel>

QLabel* makePlacedLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setGeometry(place);
    return label;
}
