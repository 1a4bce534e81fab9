// The built program never destroys what it works on: an output path that is
// the test file under any name, a device or a folder is refused; a write
// that fails (a full disk) is reported and the old file stays; a
// write-protected test file or folder can still be looked at and exported.

#include "testing/program_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace boegen::cli {
namespace {

using testsupport::ProgramRun;

// Starts a program in a given working folder and hands back its exit code and output. inChild is
// for steps that belong in the started process: the tests use it to lower a limit or swap standard
// output, which would otherwise hit the test program itself.
ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QString& folder,
                      const std::function<void()>& inChild = {})
{
    return testsupport::RunProgram(program, arguments, {{}, {}, folder, inChild});
}

// A file that cannot be opened gives empty bytes, so a test file that has vanished shows up as a
// difference from examBytes_.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a test file of its own and a copy of its bytes. The tests then run the built
// program as a separate process and compare the file with that copy to show that nothing touched
// it.
class OutputSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        examPath_ = In(QStringLiteral("bio.bogen"));
        const ProgramRun created = Boegen(
            {QStringLiteral("create"), examPath_, QStringLiteral("--title"), QStringLiteral("Biologie 7b"),
             QStringLiteral("--questions"), QStringLiteral("20"), QStringLiteral("--options"), QStringLiteral("4"),
             QStringLiteral("--key"), QStringLiteral("A,B,C,D,A,B,C,D,A,B,C,D,A,B,C,D,A,B,C,D"),
             QStringLiteral("--copies"), QStringLiteral("2")});
        ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
        // Taken after create has succeeded and before a test runs its first command; this is the
        // state the comparisons go back to.
        examBytes_ = Bytes(examPath_);
    }

    QString In(const QString& name) const { return dir_.filePath(name); }
    ProgramRun Boegen(const QStringList& arguments, const std::function<void()>& inChild = {}) const
    {
        // The test folder is the working folder, so relative names such as "alt.pdf" or
        // "./bio.bogen" lead into it.
        return RunProgram(QStringLiteral(BOEGEN_PROGRAM), arguments, dir_.path(), inChild);
    }

    QTemporaryDir dir_;
    QString examPath_;
    QByteArray examBytes_;
};

// Each verb that writes a file, with the option that names it.
const QStringList kWriters[] = {
    {QStringLiteral("sheets"), QStringLiteral("--pdf")},
    {QStringLiteral("marks"), QStringLiteral("--csv")},
    {QStringLiteral("export"), QStringLiteral("--csv")},
    {QStringLiteral("export"), QStringLiteral("--pdf")},
};

QStringList Call(const QStringList& writer, const QString& examPath, const QString& output)
{
    return {writer[0], examPath, writer[1], output};
}

// make prepares the target on disk where needed and returns the name to pass as output, which may
// be relative to the test folder. reason is a part of the message the program must give.
struct BadTarget {
    const char* name;
    std::function<QString(const QString& folder, const QString& examPath)> make;
    const char* reason;
};

// The first four rows are one and the same file. A hard link has a path of its own and nothing to
// resolve, so comparing paths would not find it; the file's identity has to be compared. It is
// made with the system call because QFile::link creates symbolic links.
const BadTarget kBadTargets[] = {
    {"the test file", [](const QString&, const QString& exam) { return exam; }, "geöffnete Testdatei"},
    {"the test file as ./", [](const QString&, const QString&) { return QStringLiteral("./bio.bogen"); },
     "geöffnete Testdatei"},
    {"a link to the test file",
     [](const QString& folder, const QString& exam) {
         QFile::link(exam, folder + QStringLiteral("/x.pdf"));
         return QStringLiteral("x.pdf");
     },
     "geöffnete Testdatei"},
    {"a hard link to the test file",
     [](const QString& folder, const QString& exam) {
         ::link(QFile::encodeName(exam).constData(), QFile::encodeName(folder + QStringLiteral("/h.csv")).constData());
         return QStringLiteral("h.csv");
     },
     "geöffnete Testdatei"},
    {"the device /dev/full", [](const QString&, const QString&) { return QStringLiteral("/dev/full"); }, "ein Gerät"},
    {"a folder",
     [](const QString& folder, const QString&) {
         QDir(folder).mkdir(QStringLiteral("ordner"));
         return QStringLiteral("ordner");
     },
     "ein Ordner"},
    {"an empty name", [](const QString&, const QString&) { return QString(); }, "Bitte einen Namen"},
};

TEST_F(OutputSafety, EveryOutputRefusesTheTestFileDevicesAndFoldersAndChangesNothing)
{
    for (const BadTarget& target : kBadTargets) {
        // Called once per target, before the inner loop, so that all four writers meet the same
        // link or folder.
        const QString output = target.make(dir_.path(), examPath_);
        for (const QStringList& writer : kWriters) {
            // Names the target and the writer in a failure message; without it the 28 runs could
            // not be told apart.
            SCOPED_TRACE(std::string(target.name) + ", " + writer.join(QLatin1Char(' ')).toStdString());
            const ProgramRun run = Boegen(Call(writer, examPath_, output));
            EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(target.reason))) << run.err.toStdString();
            EXPECT_FALSE(run.out.contains(QStringLiteral("geschrieben"))) << run.out.toStdString();
            // Compared after each run, so a damaged file is reported with the writer that did it.
            EXPECT_EQ(Bytes(examPath_), examBytes_);
        }
    }
    // A writer that puts a finished file in place by renaming would replace the device or the link
    // itself. The bytes of the test file would not show that, so the kinds of the targets are
    // checked here.
    struct stat status {};
    ASSERT_EQ(::stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << "/dev/full was replaced";
    EXPECT_TRUE(QFileInfo(In(QStringLiteral("x.pdf"))).isSymLink());
    EXPECT_TRUE(QFileInfo(In(QStringLiteral("ordner"))).isDir());
}

TEST_F(OutputSafety, FailedWriteKeepsTheOldFileAndExitsWithAGermanReason)
{
    // Writes beyond 64 bytes fail in the program, as on a full disk.
    const auto limitFileSize = [] {
        // By default this signal ends the process at the limit. Ignored, it lets the write fail
        // with an error that the program can report; an ignored signal stays ignored when the
        // program is started.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // Reads the present limits first, so that the hard limit is passed back unchanged and just
        // the soft one drops.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    // Two calls share each name. That works because the loop writes the old content anew before
    // each call.
    const QString calls[][3] = {
        {QStringLiteral("sheets"), QStringLiteral("--pdf"), QStringLiteral("alt.pdf")},
        {QStringLiteral("marks"), QStringLiteral("--csv"), QStringLiteral("alt.csv")},
        {QStringLiteral("export"), QStringLiteral("--csv"), QStringLiteral("alt.csv")},
        {QStringLiteral("export"), QStringLiteral("--pdf"), QStringLiteral("alt.pdf")},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call[0].toStdString() + " " + call[1].toStdString());
        // At 23 bytes the old text differs from any output cut off at the 64-byte limit. The test
        // writes it itself, without the limit.
        const QByteArray old = "die Fassung von gestern";
        QFile file(In(call[2]));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        const ProgramRun run = Boegen({call[0], examPath_, call[1], call[2]}, limitFileSize);
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
        // The message must repeat the name as it was typed, here the relative one.
        EXPECT_TRUE(run.err.contains(QStringLiteral("„%1“ kann nicht geschrieben werden").arg(call[2])))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("zu groß"))) << run.err.toStdString();
        EXPECT_EQ(Bytes(In(call[2])), old);
        // Hidden files are listed too, since a leftover temporary file may have a name starting
        // with a dot.
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(name == QStringLiteral("bio.bogen") || name == QStringLiteral("alt.csv")
                        || name == QStringLiteral("alt.pdf"))
                << "left behind: " << name.toStdString();
    }
}

// Runs script in a mount namespace of its own (needs root or user
// namespaces); false when this machine offers neither.
bool RunIsolated(const QString& script, ProgramRun& run)
{
    // Tries both steps a script needs, a new mount namespace and a mount inside it. The mount on
    // /mnt exists in that namespace alone and goes away with the shell.
    const ProgramRun probe = RunProgram(QStringLiteral("unshare"),
                                        {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                                         QStringLiteral("mount -t tmpfs -o size=64k tmpfs /mnt")},
                                        QDir::tempPath());
    if (probe.exitCode != 0)
        return false;
    // run is filled just when the probe succeeded. The true returned then says that the script was
    // started; how it ended is in run.exitCode.
    run = RunProgram(QStringLiteral("unshare"),
                     {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script}, QDir::tempPath());
    return true;
}

TEST_F(OutputSafety, FullFileSystemKeepsTheOldFilesAndSaysSo)
{
    // A 256 KiB file system filled to the last byte, holding last week's
    // outputs; the test file stays beside the test.
    const QString disk = In(QStringLiteral("platte"));
    // The folder must exist before the script can mount on it.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("platte")));
    const QString program = QStringLiteral(BOEGEN_PROGRAM);
    // Exit code 99 tells a failed mount from the program's own exit codes. cd comes after the
    // mount, as the shell would otherwise stand in the folder underneath. The small files are
    // written before dd uses up the remaining space; dd ends with an error when the disk is full,
    // and its message is dropped.
    QString script = QStringLiteral("set -u; mount -t tmpfs -o size=256k tmpfs '%1' || exit 99; cd '%1';"
                                    "printf alt > e.csv; printf alt > m.csv; printf alt > s.pdf; printf alt > b.pdf;"
                                    "dd if=/dev/zero of=voll bs=4k 2>/dev/null;")
                         .arg(disk);
    // The second text goes into the script without quotes, so the shell splits it into option and
    // file name.
    const QString runs[][2] = {{QStringLiteral("export"), QStringLiteral("--csv e.csv")},
                               {QStringLiteral("marks"), QStringLiteral("--csv m.csv")},
                               {QStringLiteral("sheets"), QStringLiteral("--pdf s.pdf")},
                               {QStringLiteral("export"), QStringLiteral("--pdf b.pdf --student-pages")}};
    // The exit code is printed directly after each call because $? holds that of the last command
    // alone.
    for (const auto& call : runs)
        script += QStringLiteral("'%1' %2 '%3' %4; echo \"exit=$?\";").arg(program, call[0], examPath_, call[1]);
    // Prints the content of the old files and, as the last line, the number of directory entries,
    // which the check for 7 relies on.
    script += QStringLiteral("for f in e.csv m.csv s.pdf b.pdf; do echo \"$f=$(cat $f)\"; done; ls -a | wc -l");
    ProgramRun run;
    if (!RunIsolated(script, run))
        GTEST_SKIP() << "no mount namespace with tmpfs on this machine; the file size limit test covers the writers";
    ASSERT_NE(run.exitCode, 99) << run.err.toStdString();
    // Counts instead of searching, so that one writer reporting success cannot hide behind the
    // other three.
    EXPECT_EQ(run.out.count(QStringLiteral("exit=1")), 4) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.err.count(QStringLiteral("Der Datenträger ist voll.")), 4) << run.err.toStdString();
    for (const char* file : {"e.csv=alt", "m.csv=alt", "s.pdf=alt", "b.pdf=alt"})
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(file))) << run.out.toStdString();
    // ., .., four old outputs and the filler: no temporary file left.
    EXPECT_TRUE(run.out.trimmed().endsWith(QStringLiteral("\n7"))) << run.out.toStdString();
    EXPECT_EQ(Bytes(examPath_), examBytes_);
}

// A verb whose report cannot be written (standard output on a full disk)
// has not done what was asked: exit 1 with the reason on standard error.
TEST_F(OutputSafety, ReportThatCannotBeWrittenIsNoSuccess)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this machine";
    // Makes a one-page scan of this very test file, so that read finds a page that belongs to it.
    QProcess scanMaker;
    scanMaker.start(QStringLiteral(MAKE_SCANS_PROGRAM),
                    {QStringLiteral("--pages"), QStringLiteral("1"), QStringLiteral("--dpi"), QStringLiteral("150"),
                     QStringLiteral("--no-photos"), examPath_, In(QStringLiteral("scan.pdf")),
                     In(QStringLiteral("wahrheit.csv"))});
    // Waits up to two minutes; the default of 30 seconds could be short for drawing the scan on a
    // slow machine.
    ASSERT_TRUE(scanMaker.waitForFinished(120000));
    ASSERT_EQ(scanMaker.exitCode(), 0) << scanMaker.readAllStandardError().toStdString();
    // Writes to /dev/full fail with "no space left". Standard error is left alone, so the reason
    // can still reach the test.
    const auto toFullDisk = [] {
        const int full = ::open("/dev/full", O_WRONLY);
        ::dup2(full, STDOUT_FILENO);
        ::close(full);
    };
    const QString scan = In(QStringLiteral("scan.pdf"));
    // read first, so that it stores the page; then the same verbs to a real output.
    for (const QStringList& verb :
         {QStringList{QStringLiteral("read"), examPath_, scan}, QStringList{QStringLiteral("info"), examPath_},
          QStringList{QStringLiteral("grade"), examPath_}}) {
        const ProgramRun failed = Boegen(verb, toFullDisk);
        EXPECT_EQ(failed.exitCode, 1) << verb.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(failed.err.contains(QStringLiteral("Die Ausgabe ließ sich nicht vollständig schreiben")))
            << failed.err.toStdString();
        // The same call with a working output must succeed, which shows that the failure above
        // came from the output and not from the verb or the file.
        const ProgramRun written = Boegen(verb);
        EXPECT_EQ(written.exitCode, 0) << verb.join(QLatin1Char(' ')).toStdString() << ": " << written.err.toStdString();
        EXPECT_FALSE(written.out.isEmpty());
    }
}

// Permission bits do not stop root, so the folder is made read-only by a mount. It is first bound
// onto itself to become a mount of its own, which can then be remounted read-only inside the
// namespace without changing the real folder.
TEST_F(OutputSafety, WriteProtectedFolderStillAllowsLookingAndExporting)
{
    // Lies outside the protected folder, so exports have a place to go.
    const QTemporaryDir outputFolder;
    const QString outputs = outputFolder.path();
    const QString program = QStringLiteral(BOEGEN_PROGRAM);
    // The test file's folder becomes read-only for everyone, root included.
    QString script =
        QStringLiteral("mount --bind '%1' '%1' && mount -o remount,ro,bind '%1' '%1' || exit 99;").arg(dir_.path());
    // The order matters twice: the third call writes b.pdf, which the read calls take as their
    // scan, and the checks below pick the exit codes by position.
    const QStringList calls = {
        QStringLiteral("info '%1'"),
        QStringLiteral("grade '%1'"),
        QStringLiteral("sheets '%1' --pdf '%2/b.pdf'"),
        QStringLiteral("marks '%1' --csv '%2/m.csv'"),
        QStringLiteral("export '%1' --csv '%2/e.csv' --pdf '%2/e.pdf'"),
        QStringLiteral("read '%1' '%2/b.pdf'"),
        // Through a link in a writable folder: the journal would go beside the file itself.
        QStringLiteral("info '%2/verweis.bogen'"),
        QStringLiteral("read '%2/verweis.bogen' '%2/b.pdf'"),
        // Listing the second scans only looks; deciding one changes the file.
        QStringLiteral("resolve '%1'"),
        QStringLiteral("resolve '%1' --keep-first alle"),
    };
    // The placeholders of a call are filled by replace() first; the finished text then goes in as
    // one argument. The arg() with two texts replaces both in one pass, so a percent sign in a
    // path is not taken for a placeholder.
    for (const QString& call : calls)
        script +=
            QStringLiteral("'%1' %2; echo \"exit=$?\";")
                .arg(program,
                     QString(call).replace(QStringLiteral("%1"), examPath_).replace(QStringLiteral("%2"), outputs));
    ASSERT_TRUE(QFile::link(examPath_, outputs + QStringLiteral("/verweis.bogen")));
    ProgramRun run;
    if (!RunIsolated(script, run))
        GTEST_SKIP() << "no mount namespace on this machine to make a folder read-only for root";
    ASSERT_NE(run.exitCode, 99) << run.err.toStdString();
    // Keeps one line per call in the order of calls, so exits[i] belongs to calls[i]. The count of
    // ten guards the indexing that follows.
    const QStringList exits = run.out.split(QLatin1Char('\n')).filter(QStringLiteral("exit="));
    ASSERT_EQ(exits.size(), 10) << run.out.toStdString() << run.err.toStdString();
    // The calls that look at the file or export from it: info, grade, sheets, marks, export, info
    // through the link, and the listing of second scans.
    for (const int i : {0, 1, 2, 3, 4, 6, 8})
        EXPECT_EQ(exits[i], QStringLiteral("exit=0")) << calls[i].toStdString() << "\n" << run.err.toStdString();
    // Reading stores pages: it needs to write and says why it cannot, also
    // through the link.
    EXPECT_EQ(exits[5], QStringLiteral("exit=1"));
    EXPECT_EQ(exits[7], QStringLiteral("exit=1"));
    // Deciding second scans is refused although none is open here, as the listing confirms.
    EXPECT_EQ(exits[9], QStringLiteral("exit=1"));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Keine offenen zweiten Scans."))) << run.out.toStdString();
    // The program names the file as it was given: once by its own path, once by the link.
    EXPECT_TRUE(run.err.contains(QStringLiteral("bio.bogen“ ist schreibgeschützt"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("verweis.bogen“ ist schreibgeschützt"))) << run.err.toStdString();
    EXPECT_EQ(Bytes(examPath_), examBytes_);
    // Written by the fifth call, which asks for a CSV and a PDF at once.
    EXPECT_TRUE(QFile::exists(outputs + QStringLiteral("/e.pdf")));
}

TEST_F(OutputSafety, WritableFileInAWriteProtectedFolderIsNotOpenedForChangesThroughALink)
{
    // The file stays writable, its folder does not: the journal of a change
    // could not be written beside it, though the link's own folder is writable.
    const QTemporaryDir linkFolder;
    const QString link = linkFolder.filePath(QStringLiteral("verweis.bogen"));
    ASSERT_TRUE(QFile::link(examPath_, link));
    // The folder is made read-only first, then the file is bound onto itself and set back to
    // writable; bound the other way round, the folder's mount would cover the file's. read gets
    // the link as its scan too, since the expected error concerns the folder and not the scan. The
    // output of info is thrown away, so that the two exit lines follow each other directly.
    const QString script =
        QStringLiteral("mount --bind '%1' '%1' && mount -o remount,ro,bind '%1' '%1' && mount --bind '%2' '%2' "
                       "&& mount -o remount,rw,bind '%2' '%2' || exit 99; '%3' read '%4' '%4'; echo \"exit=$?\"; "
                       "'%3' info '%4' > /dev/null; echo \"exit=$?\"")
            .arg(dir_.path(), examPath_, QStringLiteral(BOEGEN_PROGRAM), link);
    ProgramRun run;
    if (!RunIsolated(script, run))
        GTEST_SKIP() << "no mount namespace on this machine to make a folder read-only for root";
    ASSERT_NE(run.exitCode, 99) << run.err.toStdString();
    // Changing is refused, while looking through the same link still works.
    EXPECT_TRUE(run.out.contains(QStringLiteral("exit=1\nexit=0"))) << run.out.toStdString();
    // The message speaks of the link as typed, though the protected folder is the one holding the
    // file it leads to.
    EXPECT_TRUE(run.err.contains(QStringLiteral("Der Ordner der Datei „%1“ ist schreibgeschützt").arg(link)))
        << run.err.toStdString();
    EXPECT_EQ(Bytes(examPath_), examBytes_);
}

} // namespace
} // namespace boegen::cli
