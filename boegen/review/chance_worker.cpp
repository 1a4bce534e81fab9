/*
 * Runs jobs one after another on a thread of its own and reports each through Qt's event queue.
 * Run() queues a job, Serve() takes it, finds or builds the BestGuess, does the work and posts the
 * report, and Reported() counts the job off in this object's thread. mutex_ guards the state both
 * threads use; building and working happen outside it, so that callers in the window's thread wait
 * only briefly.
 */
#include "chance_worker.h"

#include "desktop/failure_of.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <new>
#include <stdexcept>

namespace boegen::review {

namespace {

std::shared_ptr<const grading::BestGuess> Built(const model::ExamDefinition& definition,
                                                const grading::ScoringOptions& options)
{
    return std::make_shared<grading::BestGuess>(definition, options);
}

} // namespace

// Starting the thread last is essential: thread_ is the last member declared, so the mutex, the
// queue and build_ exist before Serve() touches them.
ChanceWorker::ChanceWorker(QObject* parent) : QObject(parent), build_(Built), thread_([this] { Serve(); }) {}

ChanceWorker::~ChanceWorker()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // A job already running is finished first, so this can wait for a long computation; queued
    // jobs are gone by then.
    thread_.join();
}

ChanceWorker::Test ChanceWorker::TestOf(const model::ExamDefinition& definition, const grading::ScoringOptions& options)
{
    return {model::QuestionShapes(definition), definition.key, options};
}

void ChanceWorker::Run(const model::ExamDefinition& definition, const grading::ScoringOptions& options,
                       std::function<void(const grading::BestGuess&)> work, Done done)
{
    {
        const std::lock_guard lock(mutex_);
        Test test = TestOf(definition, options);
        // Set under the same lock as the push, so Serve() compares against the newest request.
        // With A, B and A queued, latest_ is A: both A jobs run and B is dropped.
        latest_ = test;
        jobs_.push_back({std::move(test), definition, std::move(work), std::move(done)});
        ++outstanding_;
    }
    wake_.notify_one();
}

void ChanceWorker::SetBuild(Build build)
{
    const std::lock_guard lock(mutex_);
    build_ = std::move(build);
}

std::shared_ptr<const grading::BestGuess> ChanceWorker::Ready(const model::ExamDefinition& definition,
                                                              const grading::ScoringOptions& options) const
{
    const std::lock_guard lock(mutex_);
    if (built_ && builtFor_ == TestOf(definition, options))
        return built_;
    return nullptr;
}

bool ChanceWorker::Idle() const
{
    const std::lock_guard lock(mutex_);
    return outstanding_ == 0;
}

void ChanceWorker::WaitUntilIdle()
{
    while (!Idle())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void ChanceWorker::Serve()
{
    while (true) {
        Job job;
        std::shared_ptr<const grading::BestGuess> best;
        Build build;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            if (!(job.test == latest_)) {
                // Another test was asked for since: nothing to report.
                --outstanding_;
                // A dropped job posts no report, so it is counted off here; the signal is still
                // sent from this object's thread.
                const bool idle = outstanding_ == 0;
                lock.unlock();
                if (idle)
                    QMetaObject::invokeMethod(
                        this, [this] { emit BecameIdle(); }, Qt::QueuedConnection);
                continue;
            }
            if (built_ && builtFor_ == job.test)
                best = built_;
            build = build_;
        }
        // A failure (an arithmetic fault, memory) never reaches Qt: its reason goes to `done`.
        std::optional<QString> failure = desktop::FailureOf([&] {
            try {
                if (!best) {
                    best = build(job.definition, job.test.options);
                    const std::lock_guard lock(mutex_);
                    // Kept before the work runs, so Ready() finds the BestGuess even when `work`
                    // fails. A failed build leaves the earlier pair untouched.
                    builtFor_ = job.test;
                    built_ = best;
                }
                job.work(*best);
            } catch (const std::bad_alloc&) {
                throw std::runtime_error("Der Arbeitsspeicher reicht nicht aus.");
            }
        });
        if (failure) {
            *failure = failure->trimmed();
            if (!failure->endsWith(QLatin1Char('.')))
                *failure += QLatin1Char('.');
        }
        // `done` runs before Reported() counts the job off, so a job it queues keeps the worker
        // from seeming idle in between.
        QMetaObject::invokeMethod(
            this,
            [this, failure, done = std::move(job.done)] {
                if (done)
                    done(failure);
                Reported();
            },
            Qt::QueuedConnection);
    }
}

void ChanceWorker::Reported()
{
    bool idle = false;
    {
        const std::lock_guard lock(mutex_);
        idle = --outstanding_ == 0;
    }
    if (idle)
        emit BecameIdle();
}

} // namespace boegen::review
