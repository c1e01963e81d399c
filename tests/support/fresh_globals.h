#pragma once

#include "core/globals.h"

#include <gtest/gtest.h>

// A fixture whose tests start and end with every setting at its initial value, so that no test
// sees what another one left in Globals.
class FreshGlobals : public ::testing::Test {
protected:
    void SetUp() override { Globals = GlobalsState{}; }
    void TearDown() override { Globals = GlobalsState{}; }
};
