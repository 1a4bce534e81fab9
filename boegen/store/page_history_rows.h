#pragma once
// The steps of the page history, inside the caller's transaction. A step is
// made part by part: each part is first given what the file is to hold and
// then exchanged with what the file holds, so making, undoing and redoing a
// step are the same exchange (undo runs the parts from the last).

#include "exam_file.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace boegen::store {

// The rows a copy has beside its pages: its picked name, its row among the
// pupils beyond the numbered copies and where a second scan made a pupil
// came from; nullopt where the copy has none.
struct PupilRows {
    std::optional<QString> name;
    std::optional<QString> origin; // 'kopiervorlage' or 'zweiter_scan'
    QString joinNote;
    std::optional<std::pair<int, int>> from; // copy and page of the second scan
};

class StepRecorder {
public:
    // A new step; the undone steps (what redo would bring back) are dropped first.
    StepRecorder(const QSqlDatabase& database, const QString& path, PageStepKind kind, const QString& description);
    // Goes on with step `continuing` when it is the newest step and not
    // undone; else a new step as above.
    StepRecorder(const QSqlDatabase& database, const QString& path, long long continuing, PageStepKind kind,
                 const QString& description);

    long long Id() const { return id_; }
    void SetDescription(const QString& description);

    // Each makes one part: afterwards the file holds what is given and the
    // step what the file held.
    void PutPage(int copy, int page, const std::optional<model::ReadPage>& content);
    void DropSecondScan(long long conflictId, int copy, int page);
    void PutPupil(int copy, const PupilRows& rows);
    void PutDecisions(int copy, const std::vector<TeacherDecision>& decisions);

private:
    void Begin(PageStepKind kind, const QString& description);
    int AddPart(const char* part, int copy, int page);

    QSqlDatabase database_;
    QString path_;
    long long id_ = 0;
    int parts_ = 0;
};

// Exchanges every part of the step: Undo from the last part, Redo from the
// first; the step is then marked undone or done. Throws InvalidInput when a
// part's page has changed since (nothing is changed then, the caller's
// transaction being rolled back).
enum class StepDirection { Undo, Redo };
void ExchangeStep(const QSqlDatabase& database, const QString& path, long long stepId, StepDirection direction);

PupilRows PupilRowsOf(const QSqlDatabase& database, const QString& path, int copy);

} // namespace boegen::store
