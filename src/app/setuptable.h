#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariant>

#include <array>

class QLineEdit;
class TDbRequests;
class TDbWorker;
struct TDbResult;

// The process constants of table setup as the constants page shows and edits
// them. The rows are read when the table is opened; edits, new rows and
// deletions are then held here, in the order they were made, until Send().
// A deleted row leaves the grid at once.
//
// Reading and sending run on a database worker; the answers are applied on
// the thread that owns the model. While one is out the model is busy: it
// takes no edit, no new row and no deletion.
class TSetupTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        ColConstName,
        ColConstVal,
        ColComment,
        ColumnCount
    };
    // The widths of the text columns on the server.
    static constexpr int NameLength = 30;
    static constexpr int CommentLength = 251;

    // `worker` serves the loads of the windows; it must outlive the model.
    explicit TSetupTable(TDbWorker &worker, QObject *parent = nullptr);

    // Posts the reading of the whole table. The model is emptied at once,
    // dropping everything unsent and any answer still out; Opened() follows.
    void Open();
    // Empties the model, dropping everything unsent and any answer still out.
    void Clear();
    bool HasPendingChanges() const;
    // The pairs NAME_MIN and NAME_MAX of which the minimum lies above the
    // maximum and one of the two is unsent, as "NAME_MIN 90 > NAME_MAX 85".
    QStringList CrossedLimits() const;
    // A row inserted in the grid into which nothing has been typed yet: it
    // is never sent.
    bool IsUntouchedNewRow(int row) const;
    // Posts the unsent changes in the order they were made, each as one
    // statement with bound values in a transaction of its own that must
    // match exactly one row. A name is required and may not be longer than
    // NameLength, a comment not longer than CommentLength. The sending stops
    // at the first change that is refused: it and the later ones stay unsent
    // with what was typed, and Sent() names the constant and gives the reason
    // (the server's message where the server refused, words of our own when
    // it did not answer). Sent() comes with the answer, or before Send()
    // returns when the first change is refused here. False, and no Sent(),
    // when nothing is unsent or the model is busy.
    bool Send();

    bool Loading() const { return m_state == State::Loading; }
    bool Sending() const { return m_state == State::Sending; }
    bool Busy() const { return m_state != State::Idle; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // The value column shows the shortest form of the number; the edit role
    // gives the stored variant (a double, or null).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Text columns take any text; the value column a double, a number as
    // text ("," or "."), or null or an empty text for no value.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Column titles; a row with an unsent change is marked "*".
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

Q_SIGNALS:
    // A value of the row really changed.
    void RowEdited(int row);
    // A reading or a sending went out, or its answer was applied.
    void BusyChanged(bool busy);
    // The answer to Open(): the rows are in, or `error` says in a sentence
    // why the table could not be read (the model is then empty).
    void Opened(bool ok, const QString &error);
    // The answer to Send(); `refusal` is empty when everything went in.
    void Sent(bool ok, const QString &refusal);

private:
    enum class State
    {
        Idle,
        Loading,
        Sending
    };

    struct Row
    {
        std::array<QVariant, ColumnCount> Values; // as shown and edited
        std::array<QVariant, ColumnCount> Stored; // as on the server
        bool OnServer = false;
        quint64 Change = 0; // the order of its unsent change; 0 for none
    };

    // One change on its way: the statement, and what a refusal says.
    struct Outgoing
    {
        quint64 Change = 0;
        QString Statement;
        QVariantList Values;
        QString What;
    };

    void Reset();
    void SetState(State state);
    void Loaded(const TDbResult &result);
    // Checks one change and makes its statement; false with the refusal
    // when it cannot be sent as it is.
    bool Prepare(const Row &row, bool deleted, Outgoing &out, QString &refusal) const;
    // The first `done` changes went in; the next one, if any, was refused.
    void Answered(const QList<Outgoing> &changes, qsizetype done, qint64 rowsOfRefused,
                  const QString &laterRefusal, const TDbResult &result);
    void MarkSent(quint64 change);

    TDbRequests *m_requests = nullptr;
    QList<Row> m_rows;
    QList<Row> m_deleted; // left the grid, delete not sent yet
    quint64 m_lastChange = 0;
    State m_state = State::Idle;
};

// The grid's editors: one-line boxes; the value column takes numbers only.
// The open editor is remembered so that a button outside the grid can take
// what is typed in it before it acts, and close it.
class TConstDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // A box opened and left as it was changes nothing: the shown form of a
    // number is not the number.
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    void CommitOpenEditor();
    // Closes the open editor without taking what is typed in it.
    void CloseOpenEditor();

private:
    mutable QPointer<QLineEdit> m_open;
};
