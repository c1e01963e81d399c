// The preference file reader: whatever the file holds, reading it and applying what it gives,
// as the opening does, computes nothing that overflows.

#include "fuzz_input.h"

#include "core/globals.h"
#include "ui/main_window/preference_file.h"

#include <QFile>
#include <QRect>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader finds the file in the application-data folder, here the scratch folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratchFolder().path()));
    if (!scratchFolder().mkpath(QStringLiteral("Ombrelo2")))
        finding("no folder for the preference file");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(scratchFolder().filePath(QStringLiteral("Ombrelo2/OmbreloPref")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        finding("the preference file cannot be written");
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    Globals = GlobalsState{};
    StoredWindowValues values;
    if (!PreferenceFile::read(values, false, [](const QString&) {}))
        finding("the preference file was not found");

    // What the opening computes from the values: the segment shown for the position and the
    // list window's rectangle.
    if (Globals.Position < -2 || Globals.Position + 2 > 4)
        Globals.Position = 0;
    if (values.listHeight >= 1 && values.listWidth >= 1) {
        const QRect place(values.listLeft, values.listTop, values.listWidth, values.listHeight);
        if (place.isEmpty())
            finding("a list window place with no area");
    }
    return 0;
}
