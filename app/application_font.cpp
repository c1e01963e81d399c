/*
 * Copies the system's general font, changing only its size to 8 points.
 */
#include "app/application_font.h"

#include <QFontDatabase>

QFont applicationFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}
