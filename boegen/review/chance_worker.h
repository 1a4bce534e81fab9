#pragma once
// The best guesser's chances computed in a thread of their own, so that the
// window never waits for them. One test at a time (its questions, key and
// scoring): the worker builds that test's BestGuess once and keeps it, so a
// chance asked before comes back at once; a job for another test builds it
// afresh, and jobs for a test asked for no longer are dropped. What a job
// found, or why it failed, is handed back to the window's thread as a queued
// call.

#include "grading/best_guess.h"
#include "grading/scoring_options.h"
#include "model/exam_definition.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace boegen::review {

class ChanceWorker : public QObject {
    Q_OBJECT

public:
    // How a test's BestGuess is made; tests give one that fails.
    using Build = std::function<std::shared_ptr<const grading::BestGuess>(const model::ExamDefinition&,
                                                                          const grading::ScoringOptions&)>;
    // What a job reports: nothing when it ran, else the reason why it failed
    // (the BestGuess or `work` ended with an error) as a sentence of its own.
    using Done = std::function<void(const std::optional<QString>& failure)>;

    explicit ChanceWorker(QObject* parent = nullptr);
    ~ChanceWorker() override;

    // Runs `work` with the test's BestGuess in the worker thread, then
    // `done` in this object's thread. `done` is left out when the job was
    // dropped: another test was asked for before it started.
    void Run(const model::ExamDefinition& definition, const grading::ScoringOptions& options,
             std::function<void(const grading::BestGuess&)> work, Done done);

    // For the jobs queued after it.
    void SetBuild(Build build);

    // The test's BestGuess once the worker has built it; never waits.
    std::shared_ptr<const grading::BestGuess> Ready(const model::ExamDefinition& definition,
                                                    const grading::ScoringOptions& options) const;

    // No job queued, running or waiting to report.
    bool Idle() const;
    // For tests: handles the window's events until the worker is idle.
    void WaitUntilIdle();

signals:
    // Every job has reported.
    void BecameIdle();

private:
    // What a test's chances depend on.
    struct Test {
        std::vector<model::QuestionShape> shapes;
        std::vector<model::OptionSet> key;
        grading::ScoringOptions options;

        bool operator==(const Test&) const = default;
    };
    struct Job {
        Test test;
        model::ExamDefinition definition;
        std::function<void(const grading::BestGuess&)> work;
        Done done;
    };
    static Test TestOf(const model::ExamDefinition& definition, const grading::ScoringOptions& options);
    void Serve();
    void Reported();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    Test latest_; // the test asked for last
    Test builtFor_;
    std::shared_ptr<const grading::BestGuess> built_;
    Build build_;
    int outstanding_ = 0; // queued, running or waiting to report
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace boegen::review
