#pragma once
// The copy number a new pupil beyond the numbered copies gets: a filled
// master sheet or a second scan made a pupil of its own. In a test of groups
// the numbers of each group have their own range (model/shuffling.h), so the
// number says which group's order the pupil's sheets show.

#include <QSqlDatabase>
#include <QString>

#include <map>

namespace boegen::store {

// The next number of the group's range (group 0: no group, 1001 … 9999)
// that no pupil, page or step of the page history holds; refuses a full
// range (InvalidInput). kind names the pupils for the message ("Personen
// aus Kopiervorlagen").
int NextExtraCopy(const QSqlDatabase& database, const QString& path, int group, const QString& kind);

// The copy each second scan made a pupil of its own came from, by pupil.
std::map<int, int> SecondScanOrigins(const QSqlDatabase& database, const QString& path);

} // namespace boegen::store
