// Cost of the designer window, driven offscreen: one grade-table tick with
// all six rows for x = 1754, a tick whose inputs did not change, and
// "Erstellen!" from the click to the last label.

#include "window/main_window.h"

#include "desktop/fonts.h"
#include "testing/user_actions.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using testing_support::Control;
using wahlfix::TForm1;

QLineEdit* Field(const TForm1& form, const char* name)
{
    return Control<QLineEdit>(&form, name);
}

// A checked test of 1754 questions with four options, six counts typed.
void PrepareGradeTable(TForm1& form)
{
    Control<QRadioButton>(&form, "Rb2")->setChecked(true);
    Field(form, "Edx")->setText("1754");
    Field(form, "Edz")->setText("4");
    Control<QPushButton>(&form, "BtCheck")->click();
    const std::array counts = {"600", "520", "480", "440", "400", "0"};
    const std::array fields = {"Edn1", "Edn2", "Edn3", "Edn4", "Edn5", "Edn6"};
    for (std::size_t row = 0; row < fields.size(); ++row)
        Field(form, fields[row])->setText(counts[row]);
    testing_support::Timer(&form, "Timer1")->stop(); // the benchmark runs every tick itself
}

void Tick(const TForm1& form)
{
    testing_support::Tick(&form, "Timer1");
}

void BM_GradeTableTick(benchmark::State& state)
{
    TForm1 form;
    PrepareGradeTable(form);
    QLineEdit* lastCount = Field(form, "Edn6");
    bool flip = false;
    for (auto _ : state) {
        // A changed count makes the tick compute all six rows.
        state.PauseTiming();
        lastCount->setText(flip ? "0" : "1");
        flip = !flip;
        state.ResumeTiming();
        Tick(form);
    }
    state.SetLabel("six rows, x = 1754");
}
BENCHMARK(BM_GradeTableTick)->Unit(benchmark::kMicrosecond);

void BM_GradeTableTickUnchanged(benchmark::State& state)
{
    TForm1 form;
    PrepareGradeTable(form);
    Tick(form);
    for (auto _ : state)
        Tick(form);
    state.SetLabel("same inputs as the tick before: no arithmetic");
}
BENCHMARK(BM_GradeTableTickUnchanged)->Unit(benchmark::kMicrosecond);

void BM_Erstellen(benchmark::State& state)
{
    TForm1 form;
    const bool severalAnswers = state.range(0) == 1;
    Control<QRadioButton>(&form, "RbMAw")->setChecked(severalAnswers);
    Field(form, "Eda")->setText(severalAnswers ? "5" : "1");
    Field(form, "Edb")->setText(severalAnswers ? "2" : "1");
    Field(form, "Edt")->setText("60");
    auto* create = Control<QPushButton>(&form, "BtCalc");
    const auto* p = Control<QLabel>(&form, "Lp");
    for (auto _ : state) {
        create->click();
        benchmark::DoNotOptimize(p->text());
    }
    testing_support::Timer(&form, "Timer1")->stop();
    state.SetLabel(severalAnswers ? "several right answers, 5 / 2 / 60" : "one right answer, 1 / 1 / 60");
}
BENCHMARK(BM_Erstellen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    desktop::InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
