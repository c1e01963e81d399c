#pragma once

#include <QIcon>

// The program's icon, the picture of its desktop entry ("ombrelo"), in every size drawn: the
// pictures it was built or installed with, so that the windows show this version's picture
// whatever another installed version or the icon theme holds. Built, they are in the resources
// folder (icons/<size>/ombrelo.png); installed, in the hicolor folders beside the program
// (../share/icons/hicolor/<size>/apps/ombrelo.png), where the package puts them for the desktop
// entry. The icon theme's only when neither is there; null when it has none either. Each file
// taken is logged ("ombrelo.resources"). Given once to the application
// (QApplication::setWindowIcon), it is every window's icon in the task bar and the window switcher.
QIcon applicationIcon();
