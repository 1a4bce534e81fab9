// The README's way from a Moodle export to grades, run as it is written
// there: its commands taken from the README itself, in a folder holding a
// Moodle export under the name it uses, with the scans the README's scan
// maker line makes. So the README stays true.

#include "command_line_runner.h"

#include "cli/exit_codes.h"
#include "store/exam_file.h"
#include "testing/strict_csv_reader.h"

#include <poppler-qt6.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace boegen::cli {
namespace {

using testing::RunBoegen;

QString ReadmeText()
{
    QFile file(QStringLiteral(README_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << README_FILE;
    return QString::fromUtf8(file.readAll());
}

// A command line as the shell splits it: quotes kept together, a comment
// after " #" left out.
QStringList Arguments(const QString& line)
{
    bool quoted = false;
    qsizetype end = line.size();
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (!quoted && line[i] == u'#' && i > 0 && line[i - 1].isSpace()) {
            end = i;
            break;
        }
    }
    return QProcess::splitCommand(line.left(end));
}

// The lines of the shell block after the paragraph that begins with heading.
QStringList CommandsAfter(const QString& readme, const QString& heading)
{
    const qsizetype at = readme.indexOf(heading);
    EXPECT_GE(at, 0) << heading.toStdString();
    const qsizetype open = readme.indexOf(QStringLiteral("```sh\n"), at);
    const qsizetype close = readme.indexOf(QStringLiteral("\n```"), open + 6);
    EXPECT_TRUE(open >= 0 && close > open);
    QStringList commands;
    for (const QString& line : readme.mid(open + 6, close - open - 6).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            commands << line;
    }
    return commands;
}

// The working folder of the commands while they run.
class InFolder {
public:
    explicit InFolder(const QString& folder) : before_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~InFolder() { QDir::setCurrent(before_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    QString before_;
};

TEST(ReadmePath, FromAMoodleExportToGradesInTheCommandsTheReadmeShows)
{
    const QString readme = ReadmeText();
    const QStringList commands = CommandsAfter(readme, QStringLiteral("**Von Moodle zur Note.**"));
    ASSERT_EQ(commands.size(), 5) << commands.join(u'\n').toStdString();
    // "Zum Ausprobieren ohne Scanner macht `build/bin/boegen_make_scans …`"
    const QString tryIntro = QStringLiteral("Zum Ausprobieren ohne Scanner macht `");
    const qsizetype tryAt = readme.indexOf(tryIntro);
    ASSERT_GE(tryAt, 0);
    const qsizetype tryEnd = readme.indexOf(u'`', tryAt + tryIntro.size());
    QStringList makeScans = Arguments(readme.mid(tryAt + tryIntro.size(), tryEnd - tryAt - tryIntro.size()));
    ASSERT_EQ(makeScans.value(0), QStringLiteral("build/bin/boegen_make_scans"));

    QTemporaryDir dir;
    const InFolder folder(dir.path());
    const QStringList first = Arguments(commands[0]);
    const qsizetype from = first.indexOf(QStringLiteral("--questions-from"));
    ASSERT_GE(from, 0);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUESTION_FILES_DATA "/biologie.xml"), first.value(from + 1)));

    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        QStringList arguments = Arguments(command);
        ASSERT_EQ(arguments.takeFirst(), QStringLiteral("boegen"));
        if (arguments.first() == QStringLiteral("read")) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(MAKE_SCANS_PROGRAM), makeScans.mid(1));
            ASSERT_TRUE(process.waitForFinished(120000));
            ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        }
        const auto ran = RunBoegen(arguments);
        ASSERT_EQ(ran.exitCode, kExitDone) << ran.out.toStdString() << ran.err.toStdString();
        if (arguments.first() == QStringLiteral("read")) {
            EXPECT_TRUE(ran.out.contains(QStringLiteral("12 Seiten gelesen und gespeichert"))) << ran.out.toStdString();
        } else if (arguments.first() == QStringLiteral("grade")) {
            EXPECT_TRUE(ran.out.startsWith(QStringLiteral("Biologie 7b (bio.bogen)"))) << ran.out.toStdString();
        }
    }

    // The Moodle bank's four questions with their texts, for 28 pupils.
    const store::ExamFile file =
        store::ExamFile::Open(QStringLiteral("bio.bogen"), store::ExamFile::OpenMode::ReadOnly);
    EXPECT_EQ(file.Definition().questionCount, 4);
    EXPECT_EQ(file.Definition().copies, 28);
    EXPECT_TRUE(file.HasQuestionTexts());
    EXPECT_EQ(file.ReadPageCount(), 12);
    // Each pupil's question paper before the answer sheet.
    const std::unique_ptr<Poppler::Document> stack = Poppler::Document::load(QStringLiteral("stapel.pdf"));
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->numPages(), 2 * 28);
    const std::unique_ptr<Poppler::Document> report = Poppler::Document::load(QStringLiteral("bericht.pdf"));
    ASSERT_TRUE(report);
    EXPECT_GT(report->numPages(), 12) << "the pupils' pages";
    QFile items(QStringLiteral("fragen.csv"));
    ASSERT_TRUE(items.open(QIODevice::ReadOnly));
    const auto csv = exporting::csvcheck::ReadStrictCsv(items.readAll());
    ASSERT_TRUE(csv.ok) << csv.error.toStdString();
    ASSERT_EQ(csv.rows.size(), 5u);
    EXPECT_EQ(csv.rows[1].value(1), QStringLiteral("Welche Organelle enthält die Erbinformation?"));
}

} // namespace
} // namespace boegen::cli
