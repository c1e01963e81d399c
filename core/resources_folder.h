#pragma once

#include <QString>

// The application's resources folder (stamp pictures, translations): "resources" next to the
// executable or one level up (build tree), or "../share/ombrelo" (installed). Empty when none
// of them exists. Needs a QCoreApplication.
QString resourcesFolder();
