#include <gtest/gtest.h>

#include "model/model.h"

TEST(ProgramRecordTest, LayoutIsFixed) { EXPECT_EQ(sizeof(ProgramRecord), 8408u); }
