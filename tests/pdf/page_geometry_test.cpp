#include "engine/pdf/drawing/page_geometry.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <gtest/gtest.h>

// Guards against a /Rotate from a bad file (negative, over 360, not a quarter turn) that turns
// the stamp away from the top of the page as readers display it.
TEST(PageGeometryTest, RotationsAreReadAsReadersReadThem)
{
    const struct {
        double degrees;
        std::optional<int> turn;
    } rows[] = {{0, 0}, {90, 90}, {-90, 270}, {-270, 90}, {450, 90}, {720, 0}, {-360, 0}, {45, std::nullopt},
        {90.5, std::nullopt}};
    for (const auto& row : rows)
        EXPECT_EQ(quarterTurn(row.degrees), row.turn) << row.degrees;
}

// Guards against a user unit read where a reader would not honour it (zero, negative, not a
// number) and against page sizes given in units rather than points.
TEST(PageGeometryTest, UserUnitMakesSizesPoints)
{
    const struct {
        const char* userUnit;
        double width;
    } rows[] = {{"72", 612}, {"0.5", 4.25}, {"0", 8.5}, {"-2", 8.5}, {"/Big", 8.5}};
    QPDF pdf;
    pdf.emptyPDF();
    for (const auto& row : rows) {
        QPDFObjectHandle page = QPDFObjectHandle::parse(
            std::string("<< /Type /Page /MediaBox [0 0 8.5 11] /Rotate 90 /UserUnit ") + row.userUnit + " >>");
        QPDFPageObjectHelper helper(pdf.makeIndirectObject(page));
        PageGeometry geometry = PageGeometry::ofPage(helper, true);
        geometry.setOrientation(geometry.rotation());
        EXPECT_DOUBLE_EQ(geometry.height(), row.width) << row.userUnit;
        EXPECT_DOUBLE_EQ(geometry.width(), row.width * 11 / 8.5) << row.userUnit;
    }
}
