#include "support/ink.h"
#include "support/reader_view.h"
#include "support/stamping_fixture.h"
#include "support/user_unit_pdfs.h"

#include <QDir>
#include <QFile>

#include <ostream>

namespace {

struct UserUnitCase {
    const char* name;
    double userUnit;
    int rotate;
    bool cropped;
};

std::ostream& operator<<(std::ostream& out, const UserUnitCase& c)
{
    return out << c.name;
}

class UserUnitTest : public RedStampFixture, public ::testing::WithParamInterface<UserUnitCase> {
protected:
    // Stamps a page of that user unit and returns it rendered with one pixel per point, as a
    // reader that honours the user unit shows it.
    QImage stampedPage(double userUnit)
    {
        const UserUnitCase& c = GetParam();
        const QString name = QStringLiteral("unit %1.pdf").arg(userUnit);
        const QString scratch = root.filePath(name);
        writeUserUnitPdf(scratch, userUnit, c.rotate, c.cropped);
        QFile generated(scratch);
        EXPECT_TRUE(generated.open(QIODevice::ReadOnly));
        form.setNumberText(QStringLiteral("12"));
        run({addSourceBytes(name, generated.readAll())});
        const QStringList copies = destinationFiles().filter(QStringLiteral("unit %1").arg(userUnit));
        EXPECT_EQ(copies.size(), 1);
        return copies.size() == 1 ? renderPageInColour(copy(copies[0]), 1, 72 * userUnit) : QImage();
    }
};

// Guards against a stamp drawn in user units as if they were points: on a page whose unit is
// 72 points it landed far outside the page. The stamp must have the size and place that it has
// on a page of the same size in points, whatever the rotation and crop box.
TEST_P(UserUnitTest, StampHasItsRealSizeAndPlace)
{
    const UserUnitCase& c = GetParam();
    const QImage page = stampedPage(c.userUnit);
    const QImage reference = stampedPage(1.0);

    // The displayed size in points, as the unit-aware page size gives it.
    const QSizeF box = c.cropped ? QSizeF(535, 762) : QSizeF(595, 842);
    const QSizeF displayed = c.rotate % 180 == 0 ? box : box.transposed();
    EXPECT_NEAR(page.width(), displayed.width(), 1);
    EXPECT_NEAR(page.height(), displayed.height(), 1);

    const QRect ink = inkBounds(page, isRedInk);
    const QRect expected = inkBounds(reference, isRedInk);
    ASSERT_FALSE(ink.isNull());
    ASSERT_FALSE(expected.isNull());
    EXPECT_NEAR(QRectF(ink).center().x(), displayed.width() / 2, 1.5);
    EXPECT_NEAR(ink.top(), 25, 1.5);
    EXPECT_NEAR(ink.width(), expected.width(), 1.5);
    EXPECT_NEAR(ink.height(), expected.height(), 1.5);
    EXPECT_NEAR(ink.left(), expected.left(), 1.5);
    EXPECT_NEAR(ink.top(), expected.top(), 1.5);
}

const UserUnitCase userUnitCases[] = {
    {"Inch", 72, 0, false},
    {"TwoPointsRotatedAndCropped", 2, 90, true},
    {"InchTurnedBackAndCropped", 72, 270, true},
    {"HalfPoint", 0.5, 180, false},
};

INSTANTIATE_TEST_SUITE_P(StampingJob, UserUnitTest, ::testing::ValuesIn(userUnitCases),
    [](const ::testing::TestParamInfo<UserUnitCase>& info) { return std::string(info.param.name); });

} // namespace
