#pragma once

#include "mnemo/colorgroups.h"

#include "platform/color.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QLatin1String>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TConstDelegate;
class TOutField;
class TSQLConnection;
class TSetupModeTarget;
struct TMainSettings;

// One process medium of the diagram: its key in the settings file and its
// row title on the colours page, in the order of the colour sets (TMedium).
struct TProcessMedium
{
    QLatin1String Key;
    QStringView Title;
};

inline constexpr int ProcessMediaCount = MediumCount;
inline constexpr std::array<TProcessMedium, ProcessMediaCount> ProcessMedia{{
    {QLatin1String("Condition"), u"Кондиция"},
    {QLatin1String("NonCondition"), u"Некондиция"},
    {QLatin1String("Water"), u"Техническая вода"},
    {QLatin1String("HydroCyclone"), u"Гидроциклон"},
    {QLatin1String("ShlamWater"), u"Шламовая вода"},
    {QLatin1String("GC_mix"), u"Смесь"},
    {QLatin1String("EBM_rotor"), u"Ротор ЭБМ"},
    {QLatin1String("EBM_stator"), u"Статор ЭБМ"},
    {QLatin1String("WaterCyrcle"), u"Брызгала"},
}};

// The colours of the process media, indexed as ProcessMedia.
using ColorSet = TColorSet;

// The label font of the diagram when the settings file does not give it.
inline constexpr QStringView DefaultLabelFontName = u"Courier New Cyr";
inline constexpr int DefaultLabelFontSize = 8;
inline constexpr TColor DefaultLabelFontColor = clLime;

// A colour as the settings file keeps it: "0x" and eight upper-case
// hexadecimal digits of its 32 bits ("0x000000FF" for red).
QString ColorToIniText(TColor color);

// The process constants of table setup as the constants page shows and edits
// them. The rows are read when the table is opened; edits, new rows and
// deletions are then held here, in the order they were made, until Send().
// A deleted row leaves the grid at once.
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

    explicit TSetupTable(TSQLConnection &connection, QObject *parent = nullptr);

    // Reads the whole table afresh, dropping everything unsent. False with
    // the server's reason when it cannot be read; the model is then empty.
    bool Open(QString &error);
    // Empties the model, dropping everything unsent.
    void Clear();
    bool HasPendingChanges() const;
    // A row inserted in the grid into which nothing has been typed yet: it
    // is never sent.
    bool IsUntouchedNewRow(int row) const;
    // Sends the unsent changes in the order they were made, each as one
    // statement with bound values in a transaction of its own that must
    // affect exactly one row. A name is required and may not be longer than
    // NameLength, a comment not longer than CommentLength. Stops at the
    // first change that is refused: it and the later ones stay unsent with
    // what was typed, and `refusal` names the constant and gives the reason
    // (the server's message where the server refused).
    bool Send(QString &refusal);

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

private:
    struct Row
    {
        std::array<QVariant, ColumnCount> Values; // as shown and edited
        std::array<QVariant, ColumnCount> Stored; // as on the server
        bool OnServer = false;
        quint64 Change = 0; // the order of its unsent change; 0 for none
    };

    bool SendRow(Row &row, QString &refusal);
    bool SendDelete(const Row &row, QString &refusal);
    // One statement in a transaction of its own; false with the reason when
    // it fails or does not affect exactly one row (it is then rolled back).
    bool ExecOne(const QString &statement, const QVariantList &values, QString &reason);

    TSQLConnection &m_connection;
    QList<Row> m_rows;
    QList<Row> m_deleted; // left the grid, delete not sent yet
    quint64 m_lastChange = 0;
};

// The configuration window: the connection and the shift calendar, the
// process constants of table setup, the colours of the process media and the
// interactive set-up mode of the diagram and the trend windows.
//
// It keeps the two colour sets and the label font of the settings file
// ([OnColors], [OffColors], [AdvLabels]). A colour picked on the colours page
// goes into a working copy until "Принять изменения" takes it. The general
// page changes the main window's settings only when applied.
class TFormConfig : public QDialog
{
    Q_OBJECT

public:
    // `settings` and `connection` are the main window's; the colours are
    // kept in `iniFileName`, which is read at once.
    TFormConfig(TMainSettings &settings, TSQLConnection &connection, const QString &iniFileName,
                QWidget *parent = nullptr);

    ColorSet OnColors = DefaultColorSet();  // running equipment
    ColorSet OffColors = DefaultColorSet(); // stopped equipment
    // The font of the diagram's labels; no control of the window edits it.
    QString LabelFontName = DefaultLabelFontName.toString();
    int LabelFontSize = DefaultLabelFontSize;
    TColor LabelFontColor = DefaultLabelFontColor;
    // The shift start hour while it is being edited.
    int PendingStartHour = 0;

    // The windows asked to bind their elements again after the set-up mode
    // is switched, in the order asked: the flow divider trend, the process
    // parameter trend, the level trend, then the diagram.
    QList<TSetupModeTarget *> SetupModeTargets;
    // Called when the operator accepts new colours, so that the diagram
    // applies them at once.
    std::function<void()> OnColorsAccepted;

    // Reads the colours and the label font. A value that is not an integer
    // ends the reading of its section there. A missing colour keeps the
    // current one; a missing font key gives its default.
    void LoadColors();
    // Writes the colours and the label font; a failure is reported as
    // "Ошибка в TFormConfig::SaveColors()" into the event ring and gives false.
    bool SaveColors();
    // Fills every colour sample from the working copy of its set.
    void ShowColorSamples();
    // Copies the general page into the running settings; nothing is written
    // to the file and the open connection is kept.
    void ApplyGeneralPage();

    void FormShow();
    void SetGeneralPage();
    void TabSheet3Show();
    void OutFieldK1Click(TOutField &sample);
    void ButApplyNewColorsClick();
    void ButColorConfigOnClick();
    void ButColorConfigOffClick();
    void ButMySQL_TestClick();
    void CheckBoxSavePasswordClick();
    void ButIncDayClick();
    void ButDecDayClick();
    void ButIncHoutClick();
    void ButDecHourClick();
    void ButApplyGeneralPageClick();
    void ButSaveConstClick();
    void SetupTableAfterPost();
    void SetupTableAfterDelete();

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QPushButton *ButClose = nullptr;

    QLineEdit *EditMySQL_Host = nullptr;
    QLineEdit *EditMySQL_Login = nullptr;
    QCheckBox *CheckBoxSavePassword = nullptr;
    QLineEdit *EditMySQL_Password = nullptr;
    QPushButton *ButMySQL_Test = nullptr;
    QCheckBox *CheckBoxShutdownOnExit = nullptr;
    QToolButton *ButDecDay = nullptr;
    QLabel *StartChangeDayLabel = nullptr;
    QToolButton *ButIncDay = nullptr;
    QToolButton *ButDecHour = nullptr;
    QLabel *StartChangeLabel = nullptr;
    QToolButton *ButIncHout = nullptr;
    QPushButton *ButApplyGeneralPage = nullptr;

    QToolButton *NavFirst = nullptr;
    QToolButton *NavPrior = nullptr;
    QToolButton *NavNext = nullptr;
    QToolButton *NavLast = nullptr;
    QToolButton *NavInsert = nullptr;
    QToolButton *NavDelete = nullptr;
    QPushButton *ButSaveConst = nullptr;
    QTableView *GridConst = nullptr;
    // Says why the grid is empty when the table cannot be opened.
    QLabel *LabelSetupError = nullptr;
    TSetupTable *SetupTable = nullptr;

    QPushButton *ButApplyNewColors = nullptr;
    QPushButton *ButColorConfigOn = nullptr;
    QPushButton *ButColorConfigOff = nullptr;

    // The connection the connection test opens, apart from the program's.
    TSQLConnection *SQLConnectionTest = nullptr;

public Q_SLOTS:
    // Every way of closing comes here: unsent constants are offered for
    // saving first, and the window stays open when they are not saved.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateGeneralPage();
    void CreateConstantsPage();
    void CreateColorsPage();
    void PageShown(int index);
    void ShowStartChange(int day, int hour);
    void OpenSetupTable(); // the constants table, as the window is shown
    // The grid's edits are posted when the current row leaves the edited one.
    void GridRowChanged(const QModelIndex &current);
    void PostEditedRow();
    // Sends the unsent constants; a refusal is shown. True when nothing is
    // left unsent.
    bool SendConstants();
    // Moves the grid to a row, posting the edited one as the grid does.
    void GoToRow(int row);
    void InsertConstant();
    void DeleteConstant();

    TMainSettings &m_settings;
    TSQLConnection &m_connection;
    QString m_iniFileName;
    ColorSet m_pickOn;
    ColorSet m_pickOff;
    TConstDelegate *m_delegate = nullptr;
    // The row being edited or inserted and not yet posted.
    QPersistentModelIndex m_editedRow;
    bool m_sending = false;
};
