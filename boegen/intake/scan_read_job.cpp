/*
 * Reads a batch of scan files into a test file and puts the results into German sentences. RunWith
 * plans the files and pages, sets aside the program's own PDFs, has the pages read on several
 * threads and passes each reading to one ScanPageStorer, whose PageResult goes into the summary
 * and to the progress callback. The text functions work on those finished results alone, for one
 * page or for a whole run. The callback has to be set before Run, as it is a plain member;
 * cancelling goes through an atomic flag and may come from another thread.
 */
#include "scan_read_job.h"

#include "model/count_text.h"

#include "printed_sheets.h"
#include "scan_page_storer.h"

#include "reading/ordered_page_reading.h"

#include "output/protected_files.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <map>
#include <optional>

namespace boegen::intake {

// The parts of the line are built first, then the outcome picks the sentence that uses them; a
// rejected page shows its reason instead.
QString PageResultText(const PageResult& result)
{
    QString where = QStringLiteral("„%1“").arg(QFileInfo(result.sourceFile).fileName());
    // A file refused as a whole has page 0 and is named without a page.
    if (result.sourcePage > 0)
        where += QStringLiteral(", Seite %1").arg(result.sourcePage);
    // The placeholders of the master text stand in reverse order: copy 4, page 2 gives
    // "Kopiervorlage Seite 2 (Person 4)".
    const QString found = result.master
        ? QStringLiteral("Kopiervorlage Seite %2 (Person %1)").arg(result.copy).arg(result.page)
        : QStringLiteral("Bogen %1, Seite %2").arg(result.copy).arg(result.page);
    QString doubtful;
    // The order of the cases matters: many pale crosses must come before the plain plural, which
    // would match as well. Five doubtful boxes with three pale ones on a grey scan give "5
    // unsichere Kästchen, davon 3 blasse Kreuze" and the hint to scan in colour.
    if (result.doubtfulBoxes == 1)
        doubtful = QStringLiteral(" (1 unsicheres Kästchen)");
    else if (HasManyPaleCrosses(result))
        doubtful = QStringLiteral(" (%1 unsichere Kästchen, davon %2 blasse Kreuze%3)")
                       .arg(result.doubtfulBoxes)
                       .arg(result.paleCrosses)
                       .arg(result.colourScan ? QString()
                                              : QStringLiteral("; in Farbe gescannt zählen orange und helle Tinte"));
    else if (result.doubtfulBoxes > 1)
        doubtful = QStringLiteral(" (%1 unsichere Kästchen)").arg(result.doubtfulBoxes);
    const QString from = result.keptSource.isEmpty() ? QString() : QStringLiteral(" aus %1").arg(result.keptSource);
    const QString join = result.joinNote.isEmpty() ? QString() : QStringLiteral(" ") + result.joinNote;
    switch (result.outcome) {
    case store::PageOutcome::Stored:
        // One call puts in the five texts together, so a percent sign in a file name is not taken
        // for a placeholder.
        return QStringLiteral("%1: %2 gelesen%3%4.%5")
            .arg(where, found, doubtful, result.noMark ? QStringLiteral(", ohne ein einziges Kreuz") : QString(), join);
    case store::PageOutcome::Unchanged:
        // The pupil with the same marks is named first, because then the match is with another
        // copy and not with the page stored under this one.
        if (result.sameMarksCopy > 0)
            return QStringLiteral("%1: %2 war schon mit denselben Kreuzen als Bogen %3 gespeichert (ein früherer "
                                  "zweiter Scan, als eigene Person gezählt); nichts geändert.")
                .arg(where, found)
                .arg(result.sameMarksCopy);
        // Its marks are those of the second scan kept, not of the stored page.
        if (!result.sameMarksSecondScan.isEmpty())
            return QStringLiteral("%1: %2 hat dieselben Kreuze wie der zweite Scan aus %3, der schon aufbewahrt ist; "
                                  "gespeichert bleibt die Lesung%4 mit anderen Kreuzen, bis die Lehrkraft "
                                  "entscheidet. Nichts geändert.")
                .arg(where, found, result.sameMarksSecondScan, from);
        return QStringLiteral("%1: %2 war schon mit denselben Kreuzen%3 gespeichert; nichts geändert.")
            .arg(where, found, from);
    case store::PageOutcome::Replaced:
        return QStringLiteral("%1: %2 gelesen%3; ersetzt die frühere Lesung%4.").arg(where, found, doubtful, from);
    case store::PageOutcome::Conflict:
        // Replacing was asked for here but would have lost marks to a blank page, so the text says
        // why it did not happen and where it can still be done.
        if (result.blankNotReplacing)
            return QStringLiteral("%1: %2 ist schon%3 gespeichert, mit Kreuzen; dieser Scan hat kein einziges Kreuz "
                                  "und ersetzt sie deshalb nicht. Er ist als zweiter Scan aufbewahrt und lässt sich "
                                  "unter „Zweite Scans entscheiden“ trotzdem nehmen.")
                .arg(where, found, from);
        return QStringLiteral("%1: %2 ist schon%3 gespeichert, mit anderen Kreuzen. Gespeichert bleibt die frühere "
                              "Lesung; dieser Scan ist als zweiter Scan aufbewahrt, bis die Lehrkraft entscheidet.")
            .arg(where, found, from);
    case store::PageOutcome::Rejected:
        break;
    }
    return QStringLiteral("%1: %2").arg(where, result.reason);
}

bool HasManyPaleCrosses(const PageResult& result)
{
    // The limit itself counts: three pale crosses are many, two are not. Pages in conflict,
    // unchanged or rejected are left out, since this scan did not become the stored page.
    return result.paleCrosses >= kManyPaleCrosses
        && (result.outcome == store::PageOutcome::Stored || result.outcome == store::PageOutcome::Replaced);
}

QString PaleCrossesText(const std::vector<PageResult>& pages)
{
    // The outer lambda fixes the colour and returns the test for count_if, so a page with many
    // pale crosses falls into exactly one of the two counts.
    const auto many = [](bool colour) {
        return [colour](const PageResult& page) { return HasManyPaleCrosses(page) && page.colourScan == colour; };
    };
    const auto grey = std::count_if(pages.begin(), pages.end(), many(false));
    const auto colour = std::count_if(pages.begin(), pages.end(), many(true));
    auto pagesText = [](long long count) {
        return model::CountText(count, QStringLiteral("Seite"), QStringLiteral("Seiten"));
    };
    QStringList sentences;
    if (grey > 0)
        sentences.append(
            QStringLiteral("Viele blasse Kreuze auf %1 eines Graustufen-Scans: orange oder helle Tinte ist "
                           "dort so blass wie ein leichter Bleistift und geht zur Durchsicht. In Farbe "
                           "gescannt wird sie so sicher gelesen wie ein Kugelschreiber.")
                .arg(pagesText(grey)));
    if (colour > 0)
        sentences.append(QStringLiteral("Viele blasse Kreuze auf %1 eines Farbscans: zu hell, um von selbst zu zählen "
                                        "(ein harter Bleistift, ein halb radiertes Kreuz); die Lehrkraft entscheidet.")
                             .arg(pagesText(colour)));
    return sentences.join(u' ');
}

namespace {

QString PrintedSheetsText(const std::vector<PageResult>& pages)
{
    // The list keeps the files in the order they first came; the map alone would sort them by
    // path.
    QStringList files;
    std::map<QString, int> refused;
    for (const PageResult& page : pages) {
        if (page.refusal != reading::RefusalKind::PrintedSheets)
            continue;
        // The map starts a new file at 0, and the old value 0 marks its first page. Three pages of
        // a.pdf and one of b.pdf list both files once, with the counts 3 and 1.
        if (refused[page.sourceFile]++ == 0)
            files.append(page.sourceFile);
    }
    if (files.isEmpty())
        return {};
    QStringList named;
    for (const QString& file : files) {
        const int count = refused[file];
        named.append(QStringLiteral("„%1“ (%2)")
                         .arg(QFileInfo(file).fileName(),
                              model::CountText(count, QStringLiteral("Seite"), QStringLiteral("Seiten"))));
    }
    // The program is the subject: it "hat" written one file or several.
    return QStringLiteral("Das sind die gedruckten Bögen, keine Scans: %1 hat das Programm selbst als Bögen "
                          "geschrieben, ohne ein einziges Kreuz. Diese Seiten sind nicht gespeichert; bitte die "
                          "Scans der ausgefüllten Bögen wählen.")
        .arg(named.join(QStringLiteral(", ")));
}

// A class's PDFs to hand back are many: three are named, the others counted.
QString ResultsPdfsText(const std::vector<PageResult>& pages)
{
    QStringList files;
    for (const PageResult& page : pages)
        if (page.refusal == reading::RefusalKind::ResultsPdf && !files.contains(page.sourceFile))
            files.append(page.sourceFile);
    if (files.isEmpty())
        return {};
    constexpr qsizetype kNamed = 3;
    QStringList named;
    // With five files three are named and "und 2 weitere" follows; with exactly three nothing is
    // added.
    for (qsizetype i = 0; i < std::min(files.size(), kNamed); ++i)
        named.append(QStringLiteral("„%1“").arg(QFileInfo(files[i]).fileName()));
    QString list = named.join(QStringLiteral(", "));
    if (files.size() > kNamed)
        list += QStringLiteral(" und %1 weitere").arg(files.size() - kNamed);
    if (files.size() == 1)
        return QStringLiteral("Das ist eine Auswertung, kein Scan: %1 hat das Programm selbst aus schon gelesenen "
                              "Bögen geschrieben (den Bericht oder das PDF eines Schülers zum Zurückgeben). Nichts "
                              "davon ist gespeichert; bitte die Scans der ausgefüllten Bögen wählen.")
            .arg(list);
    return QStringLiteral("Das sind Auswertungen, keine Scans: %1 hat das Programm selbst aus schon gelesenen "
                          "Bögen geschrieben (den Bericht oder die PDFs der Schüler zum Zurückgeben). Nichts davon "
                          "ist gespeichert; bitte die Scans der ausgefüllten Bögen wählen.")
        .arg(list);
}

} // namespace

QString OwnPdfsText(const std::vector<PageResult>& pages)
{
    QStringList sentences;
    // Empty texts are skipped, so that a single kind of refusal leaves no blank line.
    for (const QString& text : {PrintedSheetsText(pages), ResultsPdfsText(pages)})
        if (!text.isEmpty())
            sentences.append(text);
    return sentences.join(u'\n');
}

QString StoredWithoutMarkText(const std::vector<PageResult>& pages, const QString& howToRemove)
{
    QStringList named;
    // Just newly stored pages count: a blank scan that was unchanged, or kept as a second scan,
    // added no sheet that would have to be removed.
    for (const PageResult& page : pages)
        if (page.outcome == store::PageOutcome::Stored && page.noMark)
            named.append(page.master ? QStringLiteral("Person %1 Seite %2").arg(page.copy).arg(page.page)
                                     : QStringLiteral("Bogen %1 Seite %2").arg(page.copy).arg(page.page));
    if (named.isEmpty())
        return {};
    if (named.size() == 1)
        return QStringLiteral("Ohne ein einziges Kreuz gespeichert: %1. Hat ihn niemand ausgefüllt (etwa ein übriger "
                              "Bogen im Stapel), lässt er sich wieder entfernen (%2).")
            .arg(named.constFirst(), howToRemove);
    return QStringLiteral("Ohne ein einziges Kreuz gespeichert: %1. Hat sie niemand ausgefüllt (etwa übrige Bögen im "
                          "Stapel), lassen sie sich wieder entfernen (%2).")
        .arg(named.join(QStringLiteral(", ")), howToRemove);
}

bool RefusedAsOwnPdf(const PageResult& page)
{
    return page.refusal == reading::RefusalKind::PrintedSheets || page.refusal == reading::RefusalKind::ResultsPdf;
}

int ScanReadSummary::Count(store::PageOutcome outcome) const
{
    return static_cast<int>(std::count_if(pages.begin(), pages.end(),
                                          [outcome](const PageResult& page) { return page.outcome == outcome; }));
}

QString ScanReadSummary::RefusalKindsText() const
{
    // A vector searched in order, not a map, keeps the kinds as they first came. For empty, other
    // test, empty, the first entry rises to 2 and the second stays at 1.
    std::vector<std::pair<reading::RefusalKind, int>> kinds;
    for (const PageResult& page : pages) {
        // Files refused as a whole and damage notes have this outcome too, so each adds one to its
        // kind.
        if (page.outcome != store::PageOutcome::Rejected)
            continue;
        const auto known =
            std::find_if(kinds.begin(), kinds.end(), [&](const auto& kind) { return kind.first == page.refusal; });
        if (known == kinds.end())
            kinds.emplace_back(page.refusal, 1);
        else
            ++known->second;
    }
    QStringList parts;
    for (const auto& [kind, count] : kinds)
        parts << QStringLiteral("%1 %2").arg(count).arg(reading::RefusalKindName(kind));
    return parts.join(QStringLiteral(", "));
}

namespace {

// Scans are stored under their full, link-free path, so that the same scan
// read again from another folder or through a link is known as the same.
QStringList CanonicalScanPaths(const QStringList& paths)
{
    QStringList canonical;
    for (const QString& path : paths) {
        // Qt returns an empty path for a file that does not exist; the path as given is then kept,
        // so that the file does not drop out of the list.
        const QString full = QFileInfo(path).canonicalFilePath();
        canonical << (full.isEmpty() ? path : full);
    }
    return canonical;
}

} // namespace

ScanReadJob::ScanReadJob(const QString& examFilePath, const QStringList& scanFiles, const ScanReadOptions& options)
    : examFilePath_(examFilePath), scanFiles_(CanonicalScanPaths(scanFiles)), options_(options)
{
}

// Just the address is kept, so the test file must outlive the run.
ScanReadJob::ScanReadJob(store::ExamFile& examFile, const QStringList& scanFiles, const ScanReadOptions& options)
    : examFile_(&examFile), scanFiles_(CanonicalScanPaths(scanFiles)), options_(options)
{
}

void ScanReadJob::SetProgressCallback(std::function<void(const ReadProgress&)> callback)
{
    progress_ = std::move(callback);
}

void ScanReadJob::Cancel()
{
    // Nothing sets the flag back: a job once cancelled stays so, and another run needs a new job.
    cancelled_ = true;
}

bool ScanReadJob::Cancelled() const
{
    return cancelled_;
}

ScanReadSummary ScanReadJob::Run()
{
    // A file opened by the job itself lives in this function and is let go when the run ends, also
    // by an exception.
    if (examFile_)
        return RunWith(*examFile_);
    store::ExamFile examFile = store::ExamFile::Open(examFilePath_);
    return RunWith(examFile);
}

ScanReadSummary ScanReadJob::RunWith(store::ExamFile& examFile)
{
    // Taken once before reading, so that the pages of a run are read against the same definition.
    const model::ExamDefinition definition = examFile.Definition();
    // No output may replace a scan while it is read.
    std::vector<output::ProtectedFile> protectedScans;
    // The entries live until this function returns, so the protection also covers the storing; a
    // narrower scope would end it too early.
    for (const QString& path : scanFiles_)
        protectedScans.emplace_back(path, output::ProtectedKind::Scan);

    reading::ScanPlan plan = reading::PlanScanPages(scanFiles_);
    // The report or a pupil's PDF redraws sheets already read: none of its
    // pages is read, whatever marks it shows.
    std::vector<bool> ownSheets(plan.files.size(), false);
    for (std::size_t index = 0; index < plan.files.size(); ++index) {
        reading::ScanFile& file = plan.files[index];
        if (file.refusal || file.kind != reading::ScanFileKind::Pdf)
            continue;
        const std::optional<output::WrittenPdf> written = WrittenByThisProgram(file);
        // A PDF from elsewhere gives an empty optional, which equals neither value, so it passes
        // both tests as an ordinary scan.
        ownSheets[index] = written == output::WrittenPdf::Sheets;
        if (written == output::WrittenPdf::Results)
            file.refusal = {reading::RefusalKind::ResultsPdf, ResultsPdfReason()};
    }
    // Must follow the loop above, which may have added refusals. Just the tasks are removed: the
    // files stay in place, because tasks and ownSheets refer to them by index.
    std::erase_if(plan.tasks, [&plan](const reading::PageTask& task) {
        return static_cast<bool>(plan.files[static_cast<std::size_t>(task.fileIndex)].refusal);
    });
    ScanReadSummary summary;
    for (const reading::ScanFile& file : plan.files) {
        // A file refused whole, or the damage of a file whose pages are read, named once.
        const reading::Refusal& named = file.refusal ? file.refusal : file.damage;
        // A damaged file gets its entry here and still keeps its tasks, so its readable pages
        // follow as results of their own.
        if (!named)
            continue;
        // Outcome and page keep their defaults, Rejected and 0, which is how a whole file is told
        // from a page.
        PageResult refused;
        refused.sourceFile = file.path;
        refused.reason = named.reason;
        refused.refusal = named.kind;
        summary.pages.push_back(refused);
    }
    // Counted after the removal, so the pages of refused files are not in the total and done can
    // reach it.
    ReadProgress progress{0, static_cast<int>(plan.tasks.size())};
    // The first call carries no result; it tells the listener the total before a page is read.
    ReportProgress(progress, nullptr);
    for (const PageResult& refused : summary.pages)
        ReportProgress(progress, &refused);

    ScanPageStorer storer(examFile, options_.replace);
    // Has to happen before reading starts, or the first blank pages of such a file would be stored
    // as pupils' pages.
    for (std::size_t index = 0; index < plan.files.size(); ++index)
        if (ownSheets[index])
            storer.TreatAsPrintedSheets(plan.files[index].path);
    // The lower bound of one holds whatever number of cores Qt reports.
    const int threads = options_.threads > 0 ? options_.threads : std::max(1, QThread::idealThreadCount());
    reading::ScanLoading loading;
    loading.pdfDpi = options_.pdfDpi;
    loading.drawSecondsLimit = options_.drawSecondsLimit;
    const std::size_t stored = reading::ReadPagesInOrder(
        plan, definition, loading, threads, cancelled_,
        [&](const reading::PageTask& task, const reading::PageReading& reading) {
            // Growing the vector may move its elements, so the pointer given to the callback below
            // is taken after this and holds just for that call.
            summary.pages.push_back(
                storer.Store(plan.files[static_cast<std::size_t>(task.fileIndex)].path, task.page, reading));
            // Raised before the report, so that the last page is shown with done equal to the
            // total.
            ++progress.done;
            ReportProgress(progress, &summary.pages.back());
        });
    // A cancel that comes after the last page was stored changes nothing: 10 of 10 stored is a
    // complete run, 7 of 10 a cancelled one.
    summary.cancelled = cancelled_ && stored < plan.tasks.size();
    summary.replacementStep = storer.ReplacementStep();

    // Files refused as a whole in their place among the pages.
    std::stable_sort(summary.pages.begin(), summary.pages.end(), [&](const PageResult& a, const PageResult& b) {
        // Refused files were listed before any page. With files a, b and c, b refused, the list b,
        // a1, a2, c1 becomes a1, a2, b, c1. The sort must be stable: it compares files alone, and
        // the pages of one file have to keep their order.
        return scanFiles_.indexOf(a.sourceFile) < scanFiles_.indexOf(b.sourceFile);
    });
    return summary;
}

void ScanReadJob::ReportProgress(ReadProgress& progress, const PageResult* finished) const
{
    if (!progress_)
        return;
    progress.finished = finished;
    progress_(progress);
    // Cleared again so that no pointer into the summary's vector outlives the call.
    progress.finished = nullptr;
}

} // namespace boegen::intake
