#include "model/qr_payload.h"

#include <gtest/gtest.h>

namespace boegen::model {
namespace {

TEST(QrPayload, TextRoundTrips)
{
    const QrPayload payload{QStringLiteral("3f9a2c71d4e8b605"), 500, 12};
    EXPECT_EQ(QrPayloadText(payload), QStringLiteral("BOGEN1;3f9a2c71d4e8b605;500;12"));
    EXPECT_EQ(ParseQrPayload(QrPayloadText(payload)), payload);
}

class ForeignPayloads : public ::testing::TestWithParam<const char*> {};

TEST_P(ForeignPayloads, AreRefused)
{
    EXPECT_EQ(ParseQrPayload(QString::fromUtf8(GetParam())), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Table, ForeignPayloads,
                         ::testing::Values("", "BOGEN2;3f9a2c71d4e8b605;1;1", "BOGEN1;3F9A2C71D4E8B605;1;1",
                                           "BOGEN1;3f9a2c71d4e8b60;1;1", "BOGEN1;3f9a2c71d4e8b605;0;1",
                                           "BOGEN1;3f9a2c71d4e8b605;501;1", "BOGEN1;3f9a2c71d4e8b605;01;1",
                                           "BOGEN1;3f9a2c71d4e8b605;1;0", "BOGEN1;3f9a2c71d4e8b605;1;1;",
                                           " BOGEN1;3f9a2c71d4e8b605;1;1", "BOGEN1;3f9a2c71d4e8b605;1;1\n",
                                           "https://example.invalid/"));

} // namespace
} // namespace boegen::model
