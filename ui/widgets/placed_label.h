#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// A single-line plain-text label at a fixed place of a dialog, named after its control
// (Label1, ...) so that tests and callers can find it by name.
QLabel* makePlacedLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
