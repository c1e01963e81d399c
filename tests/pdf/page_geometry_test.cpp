#include "engine/pdf/page_geometry.h"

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
