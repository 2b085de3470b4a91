#pragma once

struct sqlite3;

namespace qf {

// SQL functions the stores' queries use, registered on every connection of
// AppDatabase. They are deterministic and harmless, so they also work with
// trusted_schema off; the schema itself never uses them, so other tools can
// still open the file.
//
//   fund_key(text): the fund a donation counts toward, by the same rule as
//   every page (fundName(): trimmed as Qt trims, blank as "General").
//   whole_cents(amount): the amount's whole cents by the program's one
//   rounding rule (toCents() of base/domain/cents.h), an integer; NULL stays
//   NULL. Totals are TOTAL(whole_cents(amount)), the sum of the amounts as
//   the pages list them.
void registerSqlFunctions(sqlite3 *db);

} // namespace qf
