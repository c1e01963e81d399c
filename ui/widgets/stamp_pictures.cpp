/*
 * Serves the stamp pictures from the resources folder through static CachedPicture objects, each
 * loading its file once, when first found, and then handing out the same pixmap.
 */
#include "ui/widgets/stamp_pictures.h"

#include "core/resources_folder.h"

#include <QDir>

CachedPicture::CachedPicture(QString fileName)
    : m_fileName(std::move(fileName))
{
}

const QPixmap* CachedPicture::get(const QString& folder)
{
    // A failed or skipped load leaves m_picture empty, so the next call tries again.
    if (!m_picture && !folder.isEmpty()) {
        const QString path = QDir(folder).filePath(m_fileName);
        QPixmap picture;
        if (picture.load(path)) {
            qCDebug(resourcesLog).noquote() << "picture loaded:" << path;
            m_picture = std::move(picture);
        }
    }
    return m_picture ? &*m_picture : nullptr;
}

namespace StampPictures {

const QPixmap* type1()
{
    static CachedPicture picture(QStringLiteral("type1.png"));
    return picture.get(resourcesFolder());
}

const QPixmap* type2()
{
    static CachedPicture picture(QStringLiteral("type2.png"));
    return picture.get(resourcesFolder());
}

}  // namespace StampPictures
