/*
 * Wraps a QStringList with checked indexes and change notification. Every mutator goes through
 * NotifyChanged, which emits at once or, inside BeginUpdate and EndUpdate, sets a pending flag
 * that the outermost EndUpdate turns into one Changed. Text and SetText convert to and from
 * CRLF-separated text.
 */
#include "platform/stringlist.h"

#include "platform/errors.h"

#include <QRegularExpression>

TStringList::TStringList(QObject *parent)
    : QObject(parent)
{
}

const QString &TStringList::Strings(int index) const
{
    CheckIndex(index, Count());
    return m_lines.at(index);
}

void TStringList::SetStrings(int index, const QString &text)
{
    CheckIndex(index, Count());
    if (m_lines.at(index) == text)
        return;
    m_lines[index] = text;
    NotifyChanged();
}

int TStringList::Add(const QString &text)
{
    m_lines.append(text);
    NotifyChanged();
    return Count() - 1;
}

void TStringList::Insert(int index, const QString &text)
{
    // Using Count()+1 as the bound lets index equal Count(), which appends; with 3 lines, 3 is
    // accepted and 4 throws.
    CheckIndex(index, Count() + 1);
    m_lines.insert(index, text);
    NotifyChanged();
}

void TStringList::Delete(int index)
{
    CheckIndex(index, Count());
    m_lines.removeAt(index);
    NotifyChanged();
}

void TStringList::Clear()
{
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    NotifyChanged();
}

QString TStringList::Text() const
{
    QString text;
    for (const QString &line : m_lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

void TStringList::SetText(const QString &text)
{
    // "\r\n" is tried before the single breaks, so a CRLF splits once and leaves no empty line
    // between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // "a\r\nb\r\n" is two lines, as Text() writes them.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    // Going through Assign means a text equal to the current lines emits nothing; "" splits into
    // one empty string, removed above, which leaves an empty list.
    Assign(lines);
}

void TStringList::Assign(const TStringList &source)
{
    Assign(source.m_lines);
}

void TStringList::Assign(const QStringList &lines)
{
    if (m_lines == lines)
        return;
    m_lines = lines;
    NotifyChanged();
}

void TStringList::BeginUpdate()
{
    ++m_updateDepth;
}

void TStringList::EndUpdate()
{
    // An EndUpdate at depth 0 is ignored; at depth 2 the first EndUpdate only lowers it to 1 and
    // announces nothing.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    if (m_pendingChange) {
        m_pendingChange = false;
        Q_EMIT Changed();
    }
}

void TStringList::CheckIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        throw EVastrelError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void TStringList::NotifyChanged()
{
    if (m_updateDepth > 0)
        m_pendingChange = true;
    else
        Q_EMIT Changed();
}
