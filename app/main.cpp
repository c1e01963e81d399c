#include "core/translation.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(Translation::dc_title_window());
    window.show();
    return application.exec();
}
