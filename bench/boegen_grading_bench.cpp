// Cost of grading a class of 200 students on 200 questions, the exact
// guessing chances and the item table included: several right answers
// (1 to 3 of 5) with weighed ticks and all-or-nothing, and one right answer
// with a penalty of 1/3 (and the finest penalty grid, 1/100). Every chance is
// the best guesser's, over all ways of guessing. The time per class is
// printed in ms.

#include "class_grading.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

using namespace boegen;

namespace {

constexpr int kStudents = 200;
constexpr int kQuestions = 200;
constexpr int kOptions = 5;

// The cases below fill the fields by position, so their order here is the order in the table. The
// penalty is numerator first: {1, 3} is the 1/3 of its label, {0, 1} takes nothing off.
struct ClassCase {
    const char* name;
    model::AnswerMode mode;
    grading::SeveralRightScoring rule;
    grading::PenaltyFraction penalty;
};

// The index into this table is the argument of BM_GradeClass. Its DenseRange(0, 3) has to grow
// with the table, while PrintClassTimes walks all entries by itself.
const ClassCase kCases[] = {
    {"mehrere richtig, Kreuze verrechnet", model::AnswerMode::SeveralRight, grading::SeveralRightScoring::WeighedTicks,
     {0, 1}},
    {"mehrere richtig, alles oder nichts", model::AnswerMode::SeveralRight, grading::SeveralRightScoring::AllOrNothing,
     {0, 1}},
    {"eine richtig, Abzug 1/3", model::AnswerMode::OneRight, grading::SeveralRightScoring::AllOrNothing, {1, 3}},
    {"eine richtig, Abzug 1/100", model::AnswerMode::OneRight, grading::SeveralRightScoring::AllOrNothing, {1, 100}},
};

struct ClassData {
    model::ExamDefinition definition;
    grading::ScoringOptions options;
    std::vector<grading::StudentAnswers> answers;
};

// Students of mixed ability, a few empty answers and a few doubtful boxes,
// from a fixed seed.
ClassData MakeClass(const ClassCase& c)
{
    // Every draw comes from this one generator, so the order of the draws is part of the data: one
    // more or one fewer shifts everything after it, and times from before and after such a change
    // no longer measure the same class.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> anyOption(0, kOptions - 1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    ClassData data;
    data.definition.questionCount = kQuestions;
    data.definition.optionCount = kOptions;
    data.definition.mode = c.mode;
    data.definition.grades = model::DefaultGrades(kQuestions);
    for (int q = 0; q < kQuestions; ++q) {
        const int right = anyOption(random);
        model::OptionSet key = static_cast<model::OptionSet>(1u << right);
        // Question q gets q % 3 + 1 right options. With right = 3 they are 3, then 0 (3 + 2 wraps
        // round), then 2 (3 + 4 wraps round). The offsets 2 and 4 never meet with five options;
        // with four, the offset 4 would land on the first one again.
        if (c.mode == model::AnswerMode::SeveralRight && q % 3 > 0)
            key = static_cast<model::OptionSet>(key | (1u << ((right + 2) % kOptions)));
        if (c.mode == model::AnswerMode::SeveralRight && q % 3 > 1)
            key = static_cast<model::OptionSet>(key | (1u << ((right + 4) % kOptions)));
        data.definition.key.push_back(key);
    }
    data.options.severalRight = c.rule;
    data.options.wrongAnswerPenalty = c.penalty;

    for (int s = 0; s < kStudents; ++s) {
        grading::StudentAnswers student = grading::EmptyAnswers(kQuestions, kOptions);
        student.copy = s + 1;
        // Between 0.3 and 0.95, drawn once per student and used for all of that student's
        // questions.
        const double ability = 0.3 + 0.65 * unit(random);
        for (int q = 0; q < kQuestions; ++q) {
            auto& boxes = student.decisions[static_cast<std::size_t>(q)];
            const model::OptionSet key = data.definition.key[static_cast<std::size_t>(q)];
            if (c.mode == model::AnswerMode::OneRight) {
                // The continue also skips the doubtful box at the end of the loop, so these 3 % of
                // questions stay without any decision.
                if (unit(random) < 0.03)
                    continue; // left empty
                const bool knows = unit(random) < ability;
                // A student who does not know the answer keeps this random option and still hits
                // the right one in 1 of 5 cases: ability 0.5 gives 0.5 + 0.5 / 5 = 0.6 right
                // answers. One who knows it moves on cyclically to the key's option; the search
                // ends because every key has at least one bit set.
                int chosen = anyOption(random);
                if (knows)
                    while (((key >> chosen) & 1u) == 0)
                        chosen = (chosen + 1) % kOptions;
                boxes[static_cast<std::size_t>(chosen)] = model::BoxDecision::Marked;
            } else {
                for (int option = 0; option < kOptions; ++option) {
                    const bool right = ((key >> option) & 1u) != 0;
                    const bool judgedRight = unit(random) < ability;
                    // judgedRight means that the student judges the option correctly, not that it
                    // is taken for a right one. With ability 0.8 a right option is ticked in 80 %
                    // of cases and a wrong one in 20 %.
                    if (right == judgedRight)
                        boxes[static_cast<std::size_t>(option)] = model::BoxDecision::Marked;
                }
            }
            // Overwrites whatever the box held, a tick included. At 0.2 % of 40,000 answers that
            // is about 80 doubtful boxes per class.
            if (unit(random) < 0.002)
                boxes[static_cast<std::size_t>(anyOption(random))] = model::BoxDecision::Doubtful;
        }
        data.answers.push_back(std::move(student));
    }
    return data;
}

void BM_GradeClass(benchmark::State& state)
{
    const ClassCase& c = kCases[state.range(0)];
    // Built before the loop, so that making the class is not part of the measured time.
    const ClassData data = MakeClass(c);
    for (auto _ : state) {
        const grading::ClassGrading result = grading::GradeClass(data.definition, data.options, data.answers);
        if (!result.error.isEmpty())
            state.SkipWithError("grading refused the class");
        benchmark::DoNotOptimize(result.students.data());
    }
    state.SetLabel(c.name);
}
BENCHMARK(BM_GradeClass)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void PrintClassTimes()
{
    for (const ClassCase& c : kCases) {
        const ClassData data = MakeClass(c);
        constexpr int kRuns = 5;
        const auto start = std::chrono::steady_clock::now();
        int flagged = 0;
        for (int run = 0; run < kRuns; ++run) {
            const grading::ClassGrading result = grading::GradeClass(data.definition, data.options, data.answers);
            // Each run grades the same class, so the count starts again at zero and the printed
            // number belongs to one class, not to the sum of the runs.
            flagged = 0;
            for (const grading::StudentResult& student : result.students)
                flagged += student.reachableByGuessing ? 1 : 0;
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        // The mean over the runs in ms: 0.5 s for five runs is printed as 100.0 ms.
        std::printf("Bewertung %d Schüler × %d Fragen (%s): %.1f ms je Klasse, %d durch Raten erreichbar\n", kStudents,
                    kQuestions, c.name, spent.count() / kRuns * 1e3, flagged);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Initialize takes the library's own flags out of argv; what is left is unknown and ends the
    // program before the first class is graded.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PrintClassTimes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
