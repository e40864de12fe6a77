#pragma once

#include <QString>
#include <QStringList>

// The statements of a schema text: comment lines dropped, split at a ";"
// that ends a line.
QStringList SchemaStatements(const QString &text);

// The statements of the project's db/schema.sql (compiled in), creating and
// using the database `database` instead of "vastrel".
QStringList SchemaStatementsFor(const QString &database);
