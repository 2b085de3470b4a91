/*
 * Adapts the program's fund-name and rounding rules to SQLite callbacks, so a query groups and
 * sums with the same code the C++ side calls. Registration applies to one connection and throws on
 * failure.
 */
#include "data/database/sql_functions.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"

#include <QString>

#include <sqlite3.h>

#include <stdexcept>

namespace qf {
namespace {

void fundKey(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // A NULL reads as an empty text, as the row readers do.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0]));
    // The byte count is taken after the text pointer, so it measures the UTF-8 form just produced.
    const QString fund = text ? QString::fromUtf8(text, sqlite3_value_bytes(arguments[0])) : QString();
    const QByteArray key = fundName(fund).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because key is destroyed on return.
    sqlite3_result_text(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

void wholeCents(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // Tested first because sqlite3_value_double() would read NULL as 0.0.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int64(context, toCents(sqlite3_value_double(arguments[0])));
}

void add(sqlite3 *db, const char *name, void (*function)(sqlite3_context *, int, sqlite3_value **))
{
    // The 1 fixes the argument count, so callbacks can read arguments[0] unchecked.
    const int rc =
        sqlite3_create_function_v2(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string("Could not prepare the database connection: ") +
                                 sqlite3_errmsg(db));
}

} // namespace

void registerSqlFunctions(sqlite3 *db)
{
    add(db, "fund_key", &fundKey);
    add(db, "whole_cents", &wholeCents);
}

} // namespace qf
