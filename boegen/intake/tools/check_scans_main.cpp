// boegen_check_scans: reads a scanned PDF into its test file with the
// reading job and compares every stored box with the truth CSV written by
// boegen_make_scans. Shows on the command line that clear marks are read
// right and doubtful drawings are flagged.

#include "intake/scan_read_job.h"

#include "model/box_decision.h"
#include "store/exam_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <tuple>

namespace {

using Key = std::tuple<int, int, int, int>; // scan page, question, option, id column

// The drawn text is only printed when a box was read differently; the counting rests on the
// expected decision alone.
struct Truth {
    QString drawn;
    boegen::model::BoxDecision expected = boegen::model::BoxDecision::Empty;
};

// Fields 0, 3, 4 and 5 form the key, 6 is the drawing and 7 the expected decision; fields 1 and 2
// are not used. Of two lines with the same key, the later one counts.
std::map<Key, Truth> ReadTruth(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Die CSV-Datei „%1“ lässt sich nicht öffnen.").arg(path).toStdString());
    QTextStream in(&file);
    in.readLine();
    std::map<Key, Truth> truth;
    int lineNumber = 1;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u';');
        ++lineNumber;
        Truth box;
        // The size is tested first, so field 7 is read only where it exists. DecisionFromName also
        // fills in box.expected.
        if (fields.size() != 8 || !boegen::model::DecisionFromName(fields[7], box.expected))
            throw std::runtime_error(
                QStringLiteral("„%1“, Zeile %2: keine Zeile der Wahrheit.").arg(path).arg(lineNumber).toStdString());
        box.drawn = fields[6];
        truth[{fields[0].toInt(), fields[3].toInt(), fields[4].toInt(), fields[5].toInt()}] = box;
    }
    return truth;
}

} // namespace

// Exit codes: 0 when the checked boxes were all read as expected, 1 when at least one was not, 2
// for a wrong call or an exception.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "Aufruf: boegen_check_scans TESTDATEI SCAN.pdf WAHRHEIT.csv\n");
        return 2;
    }
    try {
        // Read before the job runs, so that a bad CSV file ends the program before any scan is
        // read.
        const std::map<Key, Truth> truth = ReadTruth(arguments[3]);
        boegen::intake::ScanReadJob job(arguments[1], {arguments[2]});
        // The carriage return rewrites one line on stderr; the results go to stdout and can be
        // redirected without the progress.
        job.SetProgressCallback([](const boegen::intake::ReadProgress& progress) {
            std::fprintf(stderr, "\r%d von %d Seiten", progress.done, progress.total);
        });
        QElapsedTimer timer;
        timer.start();
        const boegen::intake::ScanReadSummary summary = job.Run();
        const double seconds = timer.elapsed() / 1000.0;
        std::fprintf(stderr, "\n");

        // Opened after the run, so the check compares what was really stored, not what the job
        // reports.
        const boegen::store::ExamFile examFile = boegen::store::ExamFile::Open(arguments[1]);
        int clearRight = 0;
        int clearWrong = 0;
        int doubtfulFlagged = 0;
        int doubtfulMissed = 0;
        int pagesChecked = 0;
        for (const boegen::intake::PageResult& result : summary.pages) {
            if (result.outcome == boegen::store::PageOutcome::Rejected) {
                std::printf("%s\n", qPrintable(boegen::intake::PageResultText(result)));
                continue;
            }
            // The file may hold another scan of the same sheet, for example after a conflict. Its
            // boxes must not be compared with the truth for this scan page.
            const auto stored = examFile.PageOf(result.copy, result.page);
            if (!stored || stored->page.sourcePage != result.sourcePage) {
                std::printf("%s (nicht geprüft: ein anderer Scan ist gespeichert)\n",
                            qPrintable(boegen::intake::PageResultText(result)));
                continue;
            }
            ++pagesChecked;
            for (const boegen::model::ReadBox& box : stored->page.boxes) {
                // The truth is looked up by the page in the PDF, not by copy and sheet page. A box
                // without an entry ends the run with exit code 2.
                const auto found = truth.find({result.sourcePage, box.question, box.option, box.idColumn});
                if (found == truth.end())
                    throw std::runtime_error("Die Wahrheit passt nicht zum PDF.");
                // The expected decision picks the pair of counters, not the one read: a clear
                // cross read as doubtful counts as clearWrong, a doubtful drawing read as marked
                // as doubtfulMissed.
                const bool doubtful = found->second.expected == boegen::model::BoxDecision::Doubtful;
                const bool right = box.decision == found->second.expected;
                (doubtful ? (right ? doubtfulFlagged : doubtfulMissed) : (right ? clearRight : clearWrong))++;
                if (!right) {
                    std::printf("Seite %d, Frage %d, Antwort %d, Spalte %d: gelesen %s, gezeichnet %s (%s)\n",
                                result.sourcePage, box.question, box.option, box.idColumn,
                                qPrintable(boegen::model::DecisionName(box.decision)),
                                qPrintable(boegen::model::DecisionName(found->second.expected)),
                                qPrintable(found->second.drawn));
                }
            }
        }
        // The time covers only the job's run, and the speed counts all its pages, including those
        // skipped in the check.
        std::printf("%d Seiten geprüft in %.1f s (%.1f Seiten/s); klare Kästchen richtig: %d, falsch: %d; "
                    "unsichere Zeichnungen als unsicher markiert: %d, anders gelesen: %d\n",
                    pagesChecked, seconds, summary.pages.size() / seconds, clearRight, clearWrong, doubtfulFlagged,
                    doubtfulMissed);
        return clearWrong == 0 && doubtfulMissed == 0 ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 2;
    }
}
