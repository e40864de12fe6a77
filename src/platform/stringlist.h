#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// An owned list of text lines. Changed() is emitted once for every real
// change; between BeginUpdate and the matching EndUpdate changes are
// gathered and announced once by the last EndUpdate. An index out of range
// raises EVastrelError.
class TStringList : public QObject
{
    Q_OBJECT

public:
    explicit TStringList(QObject *parent = nullptr);

    int Count() const { return int(m_lines.size()); }
    const QString &Strings(int index) const;
    const QString &operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const QString &text);
    const QStringList &Lines() const { return m_lines; }
    int IndexOf(const QString &text) const { return int(m_lines.indexOf(text)); }

    // Returns the index of the new line.
    int Add(const QString &text);
    // index may be Count() (append).
    void Insert(int index, const QString &text);
    void Delete(int index);
    void Clear();

    // Every line followed by "\r\n"; an empty list is an empty text.
    QString Text() const;
    // Splits at "\r\n", "\n" or "\r"; a break at the very end makes no
    // empty last line.
    void SetText(const QString &text);
    void Assign(const TStringList &source);
    void Assign(const QStringList &lines);

    void BeginUpdate();
    void EndUpdate();

Q_SIGNALS:
    void Changed();

private:
    void CheckIndex(int index, int count) const;
    void NotifyChanged();

    QStringList m_lines;
    int m_updateDepth = 0;
    bool m_pendingChange = false;
};

// The abstract classic name; here there is one list class.
using TStrings = TStringList;
