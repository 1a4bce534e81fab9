// Cost of grading a class of 200 students on 200 questions, every chance of
// the best guesser and the item table included: several right answers with
// weighed ticks for every number of options z = 2 … 10 (the questions cycle
// through every count of right options 1 … z, the finest score grid: 1/2520
// of a point for ten options), 1 to 3 right of 5 with weighed ticks and
// all-or-nothing, and one right answer with a penalty of 1/3 (and the finest
// penalty grid, 1/100). The time per class is printed in ms, with how many
// chances are exact and how many are shown as a range. With
// --benchmark_filter=BM_GradeClass/12 only that case runs (12: ten options),
// once with --benchmark_min_time=0.01.

#include "class_grading.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace boegen;

namespace {

constexpr int kStudents = 200;
constexpr int kQuestions = 200;

enum class Keys {
    OneToThreeOfFive, // one right, two more in two of three questions
    EveryCount,       // question q has 1 + q mod z right options
};

struct ClassCase {
    const char* name;
    int options;
    model::AnswerMode mode;
    grading::SeveralRightScoring rule;
    grading::PenaltyFraction penalty;
    Keys keys;
};

std::vector<ClassCase> Cases()
{
    using grading::SeveralRightScoring;
    std::vector<ClassCase> cases = {
        {"1 bis 3 von 5 richtig, Kreuze verrechnet",
         5,
         model::AnswerMode::SeveralRight,
         SeveralRightScoring::WeighedTicks,
         {0, 1},
         Keys::OneToThreeOfFive},
        {"1 bis 3 von 5 richtig, alles oder nichts",
         5,
         model::AnswerMode::SeveralRight,
         SeveralRightScoring::AllOrNothing,
         {0, 1},
         Keys::OneToThreeOfFive},
        {"eine von 5 richtig, Abzug 1/3",
         5,
         model::AnswerMode::OneRight,
         SeveralRightScoring::AllOrNothing,
         {1, 3},
         Keys::OneToThreeOfFive},
        {"eine von 5 richtig, Abzug 1/100",
         5,
         model::AnswerMode::OneRight,
         SeveralRightScoring::AllOrNothing,
         {1, 100},
         Keys::OneToThreeOfFive},
    };
    static const char* const kEveryCount[] = {
        "jede Zahl richtiger von 2, Kreuze verrechnet",  "jede Zahl richtiger von 3, Kreuze verrechnet",
        "jede Zahl richtiger von 4, Kreuze verrechnet",  "jede Zahl richtiger von 5, Kreuze verrechnet",
        "jede Zahl richtiger von 6, Kreuze verrechnet",  "jede Zahl richtiger von 7, Kreuze verrechnet",
        "jede Zahl richtiger von 8, Kreuze verrechnet",  "jede Zahl richtiger von 9, Kreuze verrechnet",
        "jede Zahl richtiger von 10, Kreuze verrechnet",
    };
    for (int z = 2; z <= 10; ++z)
        cases.push_back({kEveryCount[z - 2],
                         z,
                         model::AnswerMode::SeveralRight,
                         SeveralRightScoring::WeighedTicks,
                         {0, 1},
                         Keys::EveryCount});
    return cases;
}

struct ClassData {
    model::ExamDefinition definition;
    grading::ScoringOptions options;
    std::vector<grading::StudentAnswers> answers;
};

// Students of mixed ability, a few empty answers and a few doubtful boxes,
// from a fixed seed.
ClassData MakeClass(const ClassCase& c)
{
    std::mt19937 random(20261216);
    const int z = c.options;
    std::uniform_int_distribution<int> anyOption(0, z - 1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    ClassData data;
    data.definition.questionCount = kQuestions;
    data.definition.optionCount = z;
    data.definition.mode = c.mode;
    data.definition.grades = model::DefaultGrades(kQuestions);
    for (int q = 0; q < kQuestions; ++q) {
        const int right = anyOption(random);
        model::OptionSet key = static_cast<model::OptionSet>(1u << right);
        if (c.mode == model::AnswerMode::SeveralRight && c.keys == Keys::OneToThreeOfFive) {
            if (q % 3 > 0)
                key = static_cast<model::OptionSet>(key | (1u << ((right + 2) % z)));
            if (q % 3 > 1)
                key = static_cast<model::OptionSet>(key | (1u << ((right + 4) % z)));
        }
        if (c.mode == model::AnswerMode::SeveralRight && c.keys == Keys::EveryCount)
            for (int more = 1; more < 1 + q % z; ++more)
                key = static_cast<model::OptionSet>(key | (1u << ((right + more) % z)));
        data.definition.key.push_back(key);
    }
    data.options.severalRight = c.rule;
    data.options.wrongAnswerPenalty = c.penalty;

    for (int s = 0; s < kStudents; ++s) {
        grading::StudentAnswers student = grading::EmptyAnswers(kQuestions, z);
        student.copy = s + 1;
        const double ability = 0.3 + 0.65 * unit(random);
        for (int q = 0; q < kQuestions; ++q) {
            auto& boxes = student.decisions[static_cast<std::size_t>(q)];
            const model::OptionSet key = data.definition.key[static_cast<std::size_t>(q)];
            if (c.mode == model::AnswerMode::OneRight) {
                if (unit(random) < 0.03)
                    continue; // left empty
                const bool knows = unit(random) < ability;
                int chosen = anyOption(random);
                if (knows)
                    while (((key >> chosen) & 1u) == 0)
                        chosen = (chosen + 1) % z;
                boxes[static_cast<std::size_t>(chosen)] = model::BoxDecision::Marked;
            } else {
                for (int option = 0; option < z; ++option) {
                    const bool right = ((key >> option) & 1u) != 0;
                    const bool judgedRight = unit(random) < ability;
                    if (right == judgedRight)
                        boxes[static_cast<std::size_t>(option)] = model::BoxDecision::Marked;
                }
            }
            if (unit(random) < 0.002)
                boxes[static_cast<std::size_t>(anyOption(random))] = model::BoxDecision::Doubtful;
        }
        data.answers.push_back(std::move(student));
    }
    return data;
}

void BM_GradeClass(benchmark::State& state)
{
    const ClassCase c = Cases()[static_cast<std::size_t>(state.range(0))];
    const ClassData data = MakeClass(c);
    for (auto _ : state) {
        const grading::ClassGrading result = grading::GradeClass(data.definition, data.options, data.answers);
        if (!result.error.isEmpty())
            state.SkipWithError("grading refused the class");
        benchmark::DoNotOptimize(result.students.data());
    }
    state.SetLabel(c.name);
}
BENCHMARK(BM_GradeClass)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

void PrintClassTimes()
{
    for (const ClassCase& c : Cases()) {
        const ClassData data = MakeClass(c);
        constexpr int kRuns = 3;
        double fastest = 1e9;
        int flagged = 0;
        int exact = 0;
        int ranges = 0;
        for (int run = 0; run < kRuns; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const grading::ClassGrading result = grading::GradeClass(data.definition, data.options, data.answers);
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            fastest = std::min(fastest, spent.count());
            flagged = exact = ranges = 0;
            for (const grading::StudentResult& student : result.students) {
                flagged += student.reachableByGuessing ? 1 : 0;
                exact += student.guess.Exact() ? 1 : 0;
                ranges += student.guess.ShownAsRange() ? 1 : 0;
            }
        }
        std::printf("Bewertung %d Schüler × %d Fragen (%s): %.1f ms je Klasse; Chancen genau %d, als Spanne %d; %d "
                    "durch Raten erreichbar\n",
                    kStudents, kQuestions, c.name, fastest * 1e3, exact, ranges, flagged);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // One case asked for (--benchmark_filter): only its benchmark, so that the
    // whole process can be timed from outside.
    bool filtered = false;
    for (int i = 1; i < argc; ++i)
        filtered = filtered || std::string(argv[i]).starts_with("--benchmark_filter");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!filtered)
        PrintClassTimes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
