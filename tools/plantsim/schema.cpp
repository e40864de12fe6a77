/*
 * Turns a schema text into separate SQL statements and adapts the compiled-in schema to a chosen
 * database name. SchemaStatements does the splitting; SchemaStatementsFor reads the resource,
 * splits it, and renames the database only in statements that create or select it.
 */
#include "schema.h"

#include <QFile>
#include <QRegularExpression>

QStringList SchemaStatements(const QString &text)
{
    QStringList statements;
    QString current;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            // Removes the ";" and the "\n" appended just above, so "CREATE TABLE t (a int);" is
            // kept as "CREATE TABLE t (a int)"; a statement spread over several lines keeps its
            // inner newlines.
            current.chop(2); // ";\n"
            statements.append(current);
            current.clear();
        }
    }
    // Text after the last ";" still counts as a statement, trimmed of its trailing newline.
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

QStringList SchemaStatementsFor(const QString &database)
{
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Word boundaries keep names that only contain the word, such as "vastrel_log", unchanged.
    static const QRegularExpression databaseName(QStringLiteral("\\bvastrel\\b"));
    QStringList statements = SchemaStatements(QString::fromUtf8(file.readAll()));
    for (QString &statement : statements) {
        // Only these statements are renamed; table statements rely on the USE that precedes them.
        if (statement.startsWith(QLatin1String("CREATE DATABASE"), Qt::CaseInsensitive) ||
            statement.startsWith(QLatin1String("USE "), Qt::CaseInsensitive))
            statement.replace(databaseName, QLatin1Char('`') + database + QLatin1Char('`'));
    }
    return statements;
}
