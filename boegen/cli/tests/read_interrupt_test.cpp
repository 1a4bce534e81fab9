// `boegen read` of a PDF whose page would be drawn for hours: the first
// Ctrl+C stops it within a second, while the page is still being drawn,
// with the program's own word on it.

#include "hostile_pdfs.h"
#include "reading_test_support.h"

#include "testing/program_run.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace boegen::cli {
namespace {

TEST(ReadInterrupt, CtrlCStopsAPageWhileItIsDrawn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString examFile = dir.filePath(QStringLiteral("klasse.bogen"));
    const testsupport::ProgramRun created = testsupport::RunProgram(
        QStringLiteral(BOEGEN_PROGRAM),
        {QStringLiteral("create"), examFile, QStringLiteral("--title"), QStringLiteral("Physik"),
         QStringLiteral("--questions"), QStringLiteral("5"), QStringLiteral("--options"), QStringLiteral("4"),
         QStringLiteral("--key"), QStringLiteral("A,B,C,D,A")});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    const QString scan = dir.filePath(QStringLiteral("verschachtelt.pdf"));
    reading::testing::WriteBytes(scan, reading::testing::NestedFormsPdf(9));

    QProcess read;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    read.setProcessEnvironment(environment);
    read.start(QStringLiteral(BOEGEN_PROGRAM), {QStringLiteral("read"), examFile, scan});
    ASSERT_TRUE(read.waitForStarted());
    // Long enough to be drawing the page (it would take hours).
    QThread::msleep(2000);
    ASSERT_EQ(read.state(), QProcess::Running);
    QElapsedTimer sinceInterrupt;
    sinceInterrupt.start();
    ASSERT_EQ(::kill(static_cast<pid_t>(read.processId()), SIGINT), 0);
    ASSERT_TRUE(read.waitForFinished(30000));
    EXPECT_LT(sinceInterrupt.elapsed(), 1000) << "ms from Ctrl+C to the end";
    EXPECT_EQ(read.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(read.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(read.readAllStandardError()).contains(QStringLiteral("Abgebrochen")));
}

} // namespace
} // namespace boegen::cli
