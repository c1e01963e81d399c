#pragma once

#include <QPixmap>
#include <QString>

#include <optional>

// One picture file of a folder, loaded on first need and kept for the run. While the file
// cannot be loaded (missing folder, missing file, not a picture) there is no picture, and the
// file is looked for again at the next call; once loaded it is never loaded again.
class CachedPicture {
public:
    explicit CachedPicture(QString fileName);

    // The picture from `folder`, or null while it cannot be loaded. The pointer stays valid
    // for the life of this object.
    const QPixmap* get(const QString& folder);

private:
    QString m_fileName;
    std::optional<QPixmap> m_picture;
};

// The pictures of the two kinds of stamp, "type1.png" (block stamp) and "type2.png" (ring
// stamp) of the resources folder, drawn by the main window's type choosers and the About
// window. Null while a file cannot be loaded: the caller then draws nothing.
namespace StampPictures {
const QPixmap* type1();
const QPixmap* type2();
}  // namespace StampPictures
