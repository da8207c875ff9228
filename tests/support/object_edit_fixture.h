// The fixture of the Object Edit window's tests: each starts from a fresh
// world with a new Object Edit window.
#pragma once

#include <gtest/gtest.h>

#include "editor_support.h"

class ObjectEdit : public testing::Test {
protected:
    void SetUp() override
    {
        fresh_editor();
    }
};
