#pragma once

#include <QLoggingCategory>
#include <QString>

// The application's resources folder (stamp pictures, translations): "resources" next to the
// executable or one level up (build tree), or "../share/ombrelo" (installed). Empty when none
// of them exists. Needs a QCoreApplication.
QString resourcesFolder();

// The log of the resource files ("ombrelo.resources"): which pictures and translations were
// loaded from where, and which translation was missing. Silent unless turned on, as with
// QT_LOGGING_RULES="ombrelo.resources.debug=true".
Q_DECLARE_LOGGING_CATEGORY(resourcesLog)
