// The system's reasons come out in German whatever the locale: the C
// library's English texts (read from it under the C locale, as on a system
// without a German locale), Qt's texts for the same error and the error
// numbers all give the German sentence; a reason of none of them is quoted.

#include "files/system_reason.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale.h>

namespace {

QString CLocaleText(int error)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const QString text = QString::fromLocal8Bit(strerror_l(error, c));
    freelocale(c);
    return text;
}

TEST(SystemReason, EveryKnownErrorIsGermanFromItsNumberItsEnglishAndQtsText)
{
    for (const auto& known : common::system_reason_detail::kKnownReasons) {
        SCOPED_TRACE(known.english);
        const QString german = common::SystemReason(known.error);
        EXPECT_EQ(german, QString::fromUtf8(known.german));
        EXPECT_TRUE(german.endsWith(u'.'));
        EXPECT_FALSE(german.contains(CLocaleText(known.error), Qt::CaseInsensitive));
        EXPECT_EQ(common::SystemReasonText(CLocaleText(known.error)), german) << CLocaleText(known.error).toStdString();
        EXPECT_EQ(common::SystemReasonText(qt_error_string(known.error)), german);
    }
}

TEST(SystemReason, AnUnknownReasonIsQuotedAsItCame)
{
    EXPECT_EQ(common::SystemReasonText(QStringLiteral("Quantum flux inverted")),
              QStringLiteral("Das System meldet: Quantum flux inverted"));
    EXPECT_EQ(common::SystemReasonText(QStringLiteral("Unknown error")),
              QStringLiteral("Das System nennt keinen Grund."));
    EXPECT_TRUE(common::SystemReason(EHWPOISON).startsWith(QStringLiteral("Das System meldet: ")));
}

// What QFile says of a missing file and of a folder opened for writing.
TEST(SystemReason, QtsFileErrorsComeOutGerman)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile missing(QDir(folder.path()).filePath(QStringLiteral("fehlt/liste.csv")));
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(common::SystemReasonText(missing.errorString()), common::SystemReason(ENOENT))
        << missing.errorString().toStdString();
    QFile folderAsFile(folder.path());
    ASSERT_FALSE(folderAsFile.open(QIODevice::WriteOnly));
    EXPECT_EQ(common::SystemReasonText(folderAsFile.errorString()), common::SystemReason(EISDIR))
        << folderAsFile.errorString().toStdString();
}

} // namespace
