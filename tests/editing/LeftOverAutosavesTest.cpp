#include "editing/LeftOverAutosaves.h"

#include <gtest/gtest.h>

TEST(LeftOverAutosaves, TitleWithoutThePrefix)
{
    EXPECT_EQ(RecoveredTitle("/d/autosaved_ELVOR-data_2026121293001.qorh"), "2026121293001");
    EXPECT_EQ(RecoveredTitle("/d/Autosaved_elvor-data_20261212_2.qorh"), "20261212_2");
    EXPECT_EQ(RecoveredTitle("/d/autosaved_ELVOR-data_.qorh"), "");
    EXPECT_TRUE(ListLeftOverAutosaves("").isEmpty());
    EXPECT_TRUE(ListLeftOverAutosaves("/nonexistent/folder").isEmpty());
}
