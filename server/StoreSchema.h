#pragma once

#include <span>

// The steps that build the database schema, one per version, the same tables for both
// databases in each one's own words. A database at version n has had the first n steps.

namespace orvi::scores {

// The schema steps for SQLite, in order.
std::span<const char* const> SqliteSchemaSteps();

// The schema steps for PostgreSQL, in order.
std::span<const char* const> PostgresSchemaSteps();

} // namespace orvi::scores
