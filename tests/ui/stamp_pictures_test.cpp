#include "ui/widgets/stamp_pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void makePicture(const QString& path, QColor colour)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(path, "PNG"));
}

}  // namespace

// A picture missing at the first use must be found once the file is there, and a loaded one
// must be kept for the run even when its file changes or goes away.
TEST(CachedPicture, LooksAgainUntilLoadedThenKeepsIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("type1.png"));
    CachedPicture picture(QStringLiteral("type1.png"));

    EXPECT_EQ(picture.get(QString()), nullptr);
    EXPECT_EQ(picture.get(folder.path()), nullptr);

    QFile notAPicture(path);
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    EXPECT_EQ(picture.get(folder.path()), nullptr);

    ASSERT_TRUE(QFile::remove(path));
    makePicture(path, Qt::red);
    const QPixmap* loaded = picture.get(folder.path());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->size(), QSize(4, 3));

    ASSERT_TRUE(QFile::remove(path));
    makePicture(path, Qt::blue);
    EXPECT_EQ(picture.get(folder.path()), loaded);
    EXPECT_EQ(loaded->toImage().pixelColor(0, 0), QColor(Qt::red));
}
