/*
 * Unwraps the sqlite3 pointer from the driver's QVariant, checking its type name first because the
 * cast is unchecked.
 */
#include "sqlite_handle.h"

#include <QSqlDriver>
#include <QVariant>

namespace boegen::store {

sqlite3* SqliteHandle(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace boegen::store
