#pragma once
// Long work of the window (reading scans, sheets, reports, exports) runs in
// a worker thread while the window goes on painting: one progress dialog
// with "Abbrechen", progress handed to it queued, and the work's result or
// its exception back in the window's thread. The work touches no widget;
// it only sees a JobControl.

#include "job_progress_dialog.h"

#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <type_traits>

class QWidget;

namespace boegen::window {

// Closing the window while work runs asks first; "Abbrechen und schließen"
// cancels the work and, once it has stopped, the window closes. Until then
// the window carries this mark, so that no question or summary follows.
bool CloseAskedDuringJob(const QWidget* window);
void ForgetCloseAskedDuringJob(QWidget* window);

class JobControl {
public:
    // From the worker: done of total; false once the user cancelled.
    bool Report(int done, int total) const;
    bool Cancelled() const { return cancelled_; }
    // Fits sheet::SheetProgress and exporting::ReportProgress.
    std::function<bool(int done, int total)> Callback() const;

private:
    friend class JobRunner;
    explicit JobControl(JobProgressDialog& progress) : progress_(progress) {}

    JobProgressDialog& progress_;
    // In the window's thread when a progress update finds the dialog
    // cancelled (QProgressDialog::cancel() does not signal).
    std::function<void()> noticeCancel_;
    std::atomic<bool> cancelled_{false};
    // At most one update waits in the window's queue; it shows the latest.
    mutable std::atomic<int> done_{0};
    mutable std::atomic<int> total_{0};
    mutable std::atomic<bool> posted_{false};
};

class JobRunner {
public:
    // label: what is being done; step: the progress line with %1 and %2.
    JobRunner(QWidget* owner, const QString& label, const QString& step = QStringLiteral("Seite %1 von %2 …"));
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    // Called in the window's thread when the user cancels, for work that
    // has a stop of its own.
    void OnCancel(std::function<void()> stop) { stop_ = std::move(stop); }

    // Runs work(control) in a worker thread, keeps the window's events going
    // until it ends, and returns its result or rethrows its exception here.
    template <typename Work>
    auto Run(Work work) -> std::invoke_result_t<Work&, const JobControl&>
    {
        std::optional<std::invoke_result_t<Work&, const JobControl&>> result;
        RunInWorker([&] { result.emplace(work(control_)); });
        return std::move(*result);
    }

    // As Run; a failure shows the error box (a file's failure in its own
    // words) and gives nullopt.
    template <typename Work>
    auto RunOrShowError(Work work) -> std::optional<std::invoke_result_t<Work&, const JobControl&>>
    {
        std::optional<std::invoke_result_t<Work&, const JobControl&>> result;
        if (!RunShowingError([&] { result.emplace(work(control_)); }))
            return std::nullopt;
        return result;
    }

    bool Cancelled() const { return control_.Cancelled(); }

private:
    void Cancel();
    // The window's close, stopped while the work runs: asked about.
    void AskToClose();
    void RunInWorker(const std::function<void()>& work);
    bool RunShowingError(const std::function<void()>& work);

    QPointer<QWidget> owner_;
    JobProgressDialog progress_;
    JobControl control_;
    std::function<void()> stop_;
    bool asking_ = false;
    bool closeAfter_ = false;
};

} // namespace boegen::window
