// boegen_mark_statistics: reads generated scans whose boxes carry every
// kind of mark, and prints per kind how each measurement spreads and what
// the reader decided. The decision limits are chosen from its output.

#include "reading/page_reader.h"
#include "scanmaker/scan_files_writer.h"

#include "model/box_decision.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using boegen::reading::BoxMeasurement;
using boegen::scanmaker::MarkKind;

struct Samples {
    std::vector<BoxMeasurement> measurements;
    std::map<boegen::model::BoxDecision, int> decisions;
};

// What the reader did with one kind on one sort of scan, against the drawing.
struct Outcome {
    int boxes = 0;
    int toReview = 0;       // a clear drawing (or an empty box) sent to the teacher
    int clearErrors = 0;    // a clear drawing read as another clear decision
    int silentDoubtful = 0; // a doubtful drawing read as a clear decision it is not
};

void PrintFeature(const char* name, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    auto at = [&](double share) { return values[static_cast<std::size_t>(share * (values.size() - 1))]; };
    std::printf("    %-11s min %.3f  1%% %.3f  50%% %.3f  99%% %.3f  max %.3f\n", name, values.front(), at(0.01),
                at(0.5), at(0.99), values.back());
}

} // namespace

int main(int argc, char* argv[])
{
    // Draws into images and PDFs only: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const double dpi = argc > 2 ? std::atof(argv[2]) : 200.0;
    std::mt19937 random(argc > 3 ? static_cast<std::uint32_t>(std::atoi(argv[3])) : 7u);
    // "pens": every kind of real pen and habit, every second page in colour.
    const bool pens = argc > 5 && std::string(argv[5]) == "pens";

    boegen::model::ExamDefinition definition =
        boegen::model::NewExamDefinition(QStringLiteral("Statistik"), 60, 5, boegen::model::AnswerMode::OneRight);
    definition.copies = 50;
    definition.idDigits = 6;

    std::map<QString, Samples> byKind;
    std::map<QString, Outcome> outcomes;
    // Every box's measurement as a line of CSV, when a file is named.
    FILE* csv = argc > 6 ? std::fopen(argv[6], "w") : nullptr;
    if (csv)
        std::fprintf(csv,
                     "page,question,option,column,colour,kind,decision,dark,faint,solid,rows,columns,off,wedges,around,"
                     "centre,ink,own,"
                     "ownrows,owncolumns,ownoff,ownwedges,near,border\n");
    int unread = 0;
    for (int index = 0; index < pages; ++index) {
        boegen::scanmaker::ScanOrder order;
        order.filled = pens ? boegen::scanmaker::EveryKindPage(definition, index % definition.copies + 1, 1, random,
                                                               boegen::scanmaker::kPenMarkKinds)
                            : boegen::scanmaker::EveryKindPage(definition, index % definition.copies + 1, 1, random);
        order.distortion = index % 5 == 4 ? boegen::scanmaker::PhoneDistortion(random)
                                          : boegen::scanmaker::ScannerDistortion(random, 10.0, index % 3 == 0);
        order.distortion.colour = pens && index % 2 == 0;
        if (index % 4 == 1)
            order.distortion.jpegQuality = 70;
        QImage scan = boegen::scanmaker::MakeScan(definition, order, dpi, random);
        // As the job sees a PDF page: rendered again at its own resolution.
        const double renderDpi = argc > 4 ? std::atof(argv[4]) : dpi;
        if (renderDpi != dpi)
            scan = scan.scaled(scan.size() * (renderDpi / dpi), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        std::vector<BoxMeasurement> measurements;
        const boegen::reading::PageReading reading =
            boegen::reading::ReadScanPage(scan, definition, QStringLiteral("statistik"), index + 1, &measurements);
        if (!reading.page) {
            std::printf("page %d not read: %s\n", index + 1, qPrintable(reading.refusal.reason));
            ++unread;
            continue;
        }
        int wrong = 0;
        for (std::size_t i = 0; i < reading.page->boxes.size(); ++i) {
            const boegen::model::ReadBox& box = reading.page->boxes[i];
            // Empty digit boxes apart: they are only 2 mm from the next one.
            QString drawn = box.idColumn >= 0 ? QStringLiteral("leer Ziffer") : QStringLiteral("leer");
            for (const boegen::scanmaker::BoxMark& mark : order.filled.marks) {
                if (mark.question == box.question && mark.option == box.option && mark.idColumn == box.idColumn)
                    drawn = boegen::scanmaker::MarkKindName(mark.kind);
            }
            Samples& samples = byKind[drawn];
            samples.measurements.push_back(measurements[i]);
            ++samples.decisions[box.decision];
            boegen::scanmaker::MarkKind drawnKind = boegen::scanmaker::MarkKind::Cross;
            bool marked = false;
            for (const boegen::scanmaker::BoxMark& mark : order.filled.marks) {
                if (mark.question == box.question && mark.option == box.option && mark.idColumn == box.idColumn) {
                    drawnKind = mark.kind;
                    marked = true;
                }
            }
            const bool acceptable = marked ? boegen::scanmaker::AcceptableDecision(drawnKind, box.decision)
                                           : box.decision == boegen::model::BoxDecision::Empty;
            const bool doubtfulDrawing =
                marked && boegen::scanmaker::ExpectedDecision(drawnKind) == boegen::model::BoxDecision::Doubtful;
            Outcome& outcome =
                outcomes[drawn + (order.distortion.colour ? QStringLiteral(" (Farbe)") : QStringLiteral(" (grau)"))];
            ++outcome.boxes;
            if (!acceptable) {
                if (doubtfulDrawing)
                    ++outcome.silentDoubtful;
                else if (box.decision == boegen::model::BoxDecision::Doubtful)
                    ++outcome.toReview;
                else
                    ++outcome.clearErrors;
            }
            if (csv) {
                const BoxMeasurement& m = measurements[i];
                std::fprintf(csv,
                             "%d,%d,%d,%d,%d,%s,%s,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%d,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,"
                             "%d,%.4f,%.4f\n",
                             index + 1, box.question, box.option, box.idColumn, order.distortion.colour ? 1 : 0,
                             qPrintable(drawn), qPrintable(boegen::model::DecisionName(box.decision)), m.darkShare,
                             m.faintShare, m.solidShare, m.rowCover, m.columnCover, m.offLine, m.clearWedges,
                             m.aroundShare, m.offCentre, m.markInk, m.ownShare, m.ownRows, m.ownColumns, m.ownOffLine,
                             m.ownWedges, m.nearOutsideInk, m.borderInk);
            }
            if (!acceptable) {
                ++wrong;
                const BoxMeasurement& m = measurements[i];
                std::printf("  %s read %s: dark %.3f faint %.3f solid %.3f rows %.3f columns %.3f off %.3f wedges %d "
                            "around %.3f\n",
                            qPrintable(drawn), qPrintable(boegen::model::DecisionName(box.decision)), m.darkShare,
                            m.faintShare, m.solidShare, m.rowCover, m.columnCover, m.offLine, m.clearWedges,
                            m.aroundShare);
            }
        }
        if (wrong > 0)
            std::printf("page %d (%s, blur %.2f mm, scale %.2f, JPEG %d): %d boxes not as drawn\n", index + 1,
                        order.distortion.perspective > 0 ? "photo" : "scanner", order.distortion.blurMm,
                        order.distortion.scale, order.distortion.jpegQuality, wrong);
    }
    for (const auto& [kind, samples] : byKind) {
        std::printf("%s: %zu boxes;", qPrintable(kind), samples.measurements.size());
        for (const auto& [decision, count] : samples.decisions)
            std::printf(" %s %d", qPrintable(boegen::model::DecisionName(decision)), count);
        std::printf("\n");
        auto feature = [&](double BoxMeasurement::*member) {
            std::vector<double> values;
            for (const BoxMeasurement& m : samples.measurements)
                values.push_back(m.*member);
            return values;
        };
        PrintFeature("dark", feature(&BoxMeasurement::darkShare));
        PrintFeature("faint", feature(&BoxMeasurement::faintShare));
        PrintFeature("solid", feature(&BoxMeasurement::solidShare));
        PrintFeature("rows", feature(&BoxMeasurement::rowCover));
        PrintFeature("columns", feature(&BoxMeasurement::columnCover));
        PrintFeature("off line", feature(&BoxMeasurement::offLine));
        PrintFeature("around", feature(&BoxMeasurement::aroundShare));
        PrintFeature("off centre", feature(&BoxMeasurement::offCentre));
        std::vector<double> wedges;
        for (const BoxMeasurement& m : samples.measurements)
            wedges.push_back(m.clearWedges);
        PrintFeature("wedges", wedges);
        std::vector<double> strong;
        for (const BoxMeasurement& m : samples.measurements)
            strong.push_back(m.faintShare > 0 ? m.darkShare / m.faintShare : 0.0);
        PrintFeature("dark/faint", strong);
    }
    std::printf("\n%-24s %6s %8s %9s %12s\n", "kind (scan)", "boxes", "review", "clear err", "silent doubt");
    for (const auto& [kind, outcome] : outcomes)
        std::printf("%-24s %6d %7.1f%% %9d %12d\n", qPrintable(kind), outcome.boxes,
                    100.0 * outcome.toReview / std::max(1, outcome.boxes), outcome.clearErrors, outcome.silentDoubtful);
    if (csv)
        std::fclose(csv);
    std::printf("pages not read: %d of %d\n", unread, pages);
    return unread == 0 ? 0 : 1;
}
