#pragma once

#include <gtest/gtest.h>

#include <string>

// Names the cases of a parameterised test after the `name` of their rows, so that ctest and a
// failure say which row ran: INSTANTIATE_TEST_SUITE_P(Table, PlaceTest, Values(...), RowName()).
// A row's PrintTo should print the same name, for the "where GetParam() =" of a failure.
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return info.param.name;
    }
};
