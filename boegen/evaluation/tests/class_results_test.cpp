#include "evaluation/class_results.h"

#include <gtest/gtest.h>

namespace boegen::evaluation {
namespace {

TEST(ChanceTexts, StayReadableAndNeverRoundTinyChancesToZero)
{
    EXPECT_EQ(ChanceText(0.775), QStringLiteral("77,5 %"));
    EXPECT_EQ(ChanceText(1.0), QStringLiteral("100 %"));
    EXPECT_EQ(ChanceText(0.0), QStringLiteral("0 %"));
    EXPECT_NE(ChanceText(1e-12), QStringLiteral("0 %"));
    EXPECT_TRUE(ChanceText(1e-12).contains(QStringLiteral("E-10"))) << ChanceText(1e-12).toStdString();
}

} // namespace
} // namespace boegen::evaluation
