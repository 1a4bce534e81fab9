/*
 * Checks that CountText puts the singular after exactly 1 and the plural after anything else, for
 * whole numbers as well as for numbers already written as text.
 */
#include "model/count_text.h"

#include <gtest/gtest.h>

namespace boegen::model {
namespace {

TEST(CountText, OnlyExactlyOneTakesTheSingular)
{
    const QString one = QStringLiteral("Seite");
    const QString many = QStringLiteral("Seiten");
    // 11 and -1 contain the digit 1 but still take the plural.
    const struct {
        long long count;
        const char* text;
    } counts[] = {{0, "0 Seiten"}, {1, "1 Seite"}, {2, "2 Seiten"}, {11, "11 Seiten"}, {-1, "-1 Seiten"}};
    for (const auto& c : counts)
        EXPECT_EQ(CountText(c.count, one, many), QString::fromUtf8(c.text));
    // Points written out: "1,5 Punkte" is plural, "10" is not "1".
    const struct {
        // The text must equal "1" as a whole; a matching first character is not enough.
        const char* number;
        const char* text;
    } written[] = {{"1", "1 Punkt"}, {"1,5", "1,5 Punkte"}, {"0,5", "0,5 Punkte"}, {"10", "10 Punkte"}};
    for (const auto& c : written)
        EXPECT_EQ(CountText(QString::fromUtf8(c.number), QStringLiteral("Punkt"), QStringLiteral("Punkte")),
                  QString::fromUtf8(c.text));
}

} // namespace
} // namespace boegen::model
