// Cost of "Berechne!" on the real window (offscreen) for z = 1, m = 6, i = 0,
// n = 1700: the texts built in memory and set once, against the pass-by-pass
// run that rewrites every field (the 34 KB of EdK6 among them) in each pass.
// Also the widget updates of a 1 ms tick in which nothing changed.

#include "binomial_calculation.h"
#include "control_data_fields.h"
#include "input_checks.h"
#include "main_window.h"

#include "desktop/fonts.h"
#include "desktop/program_title.h"
#include "testing/user_actions.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace fuehrerschein;

namespace {

// The same texts are typed into the window and handed directly to the pass-by-pass run, so both
// ways calculate the same case.
const InputTexts kLongRun{"1", "6", "0", "1700"};
// The fields emptied before each measured run. The names go to Find as they stand, the small k of
// Edk4 included.
constexpr const char* kControlFields[] = {"EdK1", "EdK2", "EdK3", "Edk4", "EdK5", "EdK6", "EdErgebnis"};

// Not owned: main holds the window and sets this pointer before the summary and the benchmarks,
// which all reach the window through it.
TForm1* g_window = nullptr;

template <class T>
T* Find(const char* name)
{
    return testing_support::Control<T>(g_window, QString::fromLatin1(name));
}

void Tick()
{
    testing_support::Tick(g_window, "Timer1");
}

void EnterLongRun()
{
    Find<QLineEdit>("EdPz")->setText(QString::fromStdString(kLongRun.numerator));
    Find<QLineEdit>("EdPn")->setText(QString::fromStdString(kLongRun.denominator));
    Find<QLineEdit>("Edk")->setText(QString::fromStdString(kLongRun.wanted));
    Find<QLineEdit>("Edn")->setText(QString::fromStdString(kLongRun.questions));
}

void ClearControlFields()
{
    for (const char* name : kControlFields)
        Find<QLineEdit>(name)->clear();
}

// The handler as the window runs it: checks, calculation, texts set once.
void ClickBerechne()
{
    Find<QPushButton>("BtCalc")->click();
}

// The handler written pass by pass: every field set on the widget in every pass.
void BerechneTermByTerm()
{
    // The callback does nothing, as only the returned error counts here. An error ends the run
    // before any field is written.
    if (FirstInputError(kLongRun, [](int) {}))
        return;
    ControlDataFields fields(g_window);
    RunCalculationTermByTerm(kLongRun, fields);
}

// Mean seconds of one run; runs must be above zero. The fields are emptied before the clock
// starts, so each run begins with empty fields and the emptying is not counted. After the last run
// its texts stay in the window, which PrintSummary relies on.
template <class F>
double SecondsPerRun(F&& run, int runs)
{
    double total = 0;
    for (int r = 0; r < runs; ++r) {
        ClearControlFields();
        const auto start = std::chrono::steady_clock::now();
        run();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return total / runs;
}

void BM_BerechneTextsSetOnce(benchmark::State& state)
{
    EnterLongRun();
    for (auto _ : state) {
        state.PauseTiming();
        ClearControlFields();
        state.ResumeTiming();
        ClickBerechne();
    }
}
BENCHMARK(BM_BerechneTextsSetOnce)->Unit(benchmark::kMillisecond);

void BM_BerechneTermByTerm(benchmark::State& state)
{
    EnterLongRun();
    for (auto _ : state) {
        state.PauseTiming();
        ClearControlFields();
        state.ResumeTiming();
        BerechneTermByTerm();
    }
}
// The fixed count keeps the library from searching for a number of iterations, which would repeat
// this slow run more often.
BENCHMARK(BM_BerechneTermByTerm)->Unit(benchmark::kMillisecond)->Iterations(2);

// Counts every change that would reach the screen.
class WidgetUpdates : public QObject {
public:
    // Counting begins with construction, so the window must be set up and settled before. The
    // filter on the application sees the events of all its widgets, while the connections cover
    // only the fields and check boxes that exist now. Both end with this object, so a later
    // counter starts alone.
    WidgetUpdates()
    {
        qApp->installEventFilter(this);
        for (QLineEdit* edit : g_window->findChildren<QLineEdit*>())
            connect(edit, &QLineEdit::textChanged, this, [this] { ++count_; });
        for (QCheckBox* box : g_window->findChildren<QCheckBox*>())
            connect(box, &QCheckBox::toggled, this, [this] { ++count_; });
    }
    long Count() const { return count_; }

protected:
    // Only counts: returning false passes every event on, so the window behaves as it does without
    // the filter.
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::UpdateRequest || type == QEvent::UpdateLater || type == QEvent::Paint
            || type == QEvent::EnabledChange)
            ++count_;
        return false;
    }

private:
    long count_ = 0;
};

// Brings the window to a state in which further ticks find nothing new. Each group of settings is
// followed by its own tick, so the window has worked it in before the next one comes and before
// the measured ticks start.
void TickAllAreasAutoNAndPassing()
{
    for (int area = 1; area <= 6; ++area)
        Find<QCheckBox>(("CheckBox" + std::to_string(area)).c_str())->setChecked(true);
    Tick();
    Find<QCheckBox>("CheckBox8")->setChecked(true);
    Tick();
    Find<QCheckBox>("CheckBox7")->setChecked(true);
    Tick();
    Find<QPushButton>("Button2")->setFocus(); // no blinking caret
    // Runs the event loop, so repaints still waiting from the set-up are dealt with before a
    // counter is made.
    QTest::qWait(20);
}

void BM_UnchangedTick(benchmark::State& state)
{
    TickAllAreasAutoNAndPassing();
    WidgetUpdates updates;
    long ticks = 0;
    for (auto _ : state) {
        Tick();
        ++ticks;
    }
    // Update requests are posted and arrive only when events are processed. Without this call,
    // repaints caused by the ticks would be missing from the count. The counter is the sum over
    // all ticks, to be read against the ticks counter beside it.
    QCoreApplication::processEvents();
    state.counters["widget_updates"] = static_cast<double>(updates.Count());
    state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_UnchangedTick)->Unit(benchmark::kMicrosecond);

void PrintSummary()
{
    EnterLongRun();
    const double once = SecondsPerRun(ClickBerechne, 20);
    // Taken before the second measurement, which empties and rewrites EdK6. The comparison below
    // shows whether both ways end in the same text; if not, the printed line says so.
    const std::string fastK6 = Find<QLineEdit>("EdK6")->text().toStdString();
    const double termByTerm = SecondsPerRun(BerechneTermByTerm, 2);
    const bool same = fastK6 == Find<QLineEdit>("EdK6")->text().toStdString();
    std::printf("Berechne! (z = 1, m = 6, i = 0, n = 1700), EdK6 %zu characters:\n"
                "  texts set once %.2f ms, pass by pass on the widgets %.0f ms, %.0f times faster%s\n",
                fastK6.size(), once * 1e3, termByTerm * 1e3, termByTerm / once, same ? "" : " (TEXTS DIFFER)");

    TickAllAreasAutoNAndPassing();
    WidgetUpdates updates;
    for (int tick = 0; tick < 1000; ++tick)
        Tick();
    QCoreApplication::processEvents();
    std::printf("1000 unchanged ticks (all six areas, Auto-n, Prüfung bestehen): %ld widget updates\n",
                updates.Count());
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which picks the platform then. A platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    desktop::InstallFontSubstitutions();
    desktop::SetProgramTitle(QStringLiteral("Führerschein"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // Made after the application and so destroyed before it, as Qt requires of widgets.
    auto window = std::make_unique<TForm1>();
    g_window = window.get();
    testing_support::Timer(g_window, "Timer1")->stop(); // ticks only when the benchmark says
    window->show();
    QTest::qWait(20);

    PrintSummary();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
