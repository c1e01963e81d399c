#pragma once

#include <QIcon>

// The program's icon, the picture of its desktop entry ("ombrelo"), in every size drawn. Its own
// first: icons/<size>/ombrelo.png in the resources folder, where the build puts the pictures it
// was built with, so that a build run beside an installed older version shows its own picture.
// Installed, the resources folder has no icons (the package puts them in each size of hicolor,
// where the desktop entry finds them): the icon theme's, which a user's theme may replace for the
// menu and the window alike. Null when neither has it. Given once to the application
// (QApplication::setWindowIcon), it is every window's icon in the task bar and the window switcher.
QIcon applicationIcon();
