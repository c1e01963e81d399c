#pragma once

#include <QIcon>

// The program's icon, the picture of its desktop entry ("ombrelo"): taken from the icon theme,
// where the package puts it in each size of hicolor, else from icons/<size>/ombrelo.png in the
// resources folder (the build tree, which no theme knows). Null when neither has it. Given once
// to the application (QApplication::setWindowIcon), it is every window's icon in the task bar
// and the window switcher.
QIcon applicationIcon();
