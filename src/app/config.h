#pragma once

#include "app/colorsettings.h"

#include <QDialog>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class TConstDelegate;
class TDbWorker;
class TOutField;
class TSQLConnection;
class TSetupModeTarget;
class TSetupTable;
struct TMainSettings;

// The configuration window: the connection and the shift calendar, the
// process constants of table setup, the colours of the process media and the
// interactive set-up mode of the diagram and the trend windows.
//
// It edits the main window's colour settings (the two colour sets and the
// label font). A colour picked on the colours page goes into a working copy
// until "Принять изменения" takes it. The general page changes the main
// window's settings only when applied.
class TFormConfig : public QDialog
{
    Q_OBJECT

public:
    // `settings`, `colors` and `connection` are the main window's, `worker`
    // the one that serves its loads (the constants are read and sent on it);
    // the colours are kept in `iniFileName`, which is read at once.
    TFormConfig(TMainSettings &settings, TColorSettings &colors, TSQLConnection &connection,
                TDbWorker &worker, const QString &iniFileName, QWidget *parent = nullptr);

    // The colour sets and the label font (no control of the window edits the
    // font).
    TColorSettings &Colors() { return m_colors; }
    // The shift start hour while it is being edited.
    int PendingStartHour = 0;

    // The windows asked to bind their elements again after the set-up mode
    // is switched, in the order asked: the flow divider trend, the process
    // parameter trend, the level trend, then the diagram.
    QList<TSetupModeTarget *> SetupModeTargets;
    // Called when the operator accepts new colours, so that the diagram
    // applies them at once.
    std::function<void()> OnColorsAccepted;

    // Reads the colours and the label font from the settings file.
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
    QSpinBox *EditMySQL_Port = nullptr;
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
    QLabel *LabelSetupModeState = nullptr;

    // The parameters the connection test tries, apart from the program's.
    TSQLConnection *SQLConnectionTest = nullptr;

public Q_SLOTS:
    // Every way of closing comes here: unsent constants are offered for
    // saving first, and the window stays open when they are not saved. A
    // window closed while constants are being sent closes with their answer,
    // unless they are refused.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Sends the unsent constants, asking first when a minimum would lie
    // above its maximum; false when nothing went out.
    bool SendConstants();
    void CreateGeneralPage();
    // The set-up mode's buttons and label show its state.
    void ShowSetupMode();
    void CreateConstantsPage();
    void CreateColorsPage();
    void PageShown(int index);
    void ShowStartChange(int day, int hour);
    void OpenSetupTable(); // the constants table, as the window is shown
    void SetColumnWidths();
    void SetupTableOpened(bool ok, const QString &error);
    // A refusal is shown; a close or a new row that waited for the answer
    // follows it.
    void SetupTableSent(bool ok, const QString &refusal);
    // While the table's answer is out the grid takes nothing and shows the
    // wait cursor, and the navigator and the save button are disabled.
    void ShowBusy(bool busy);
    void EnableEditing();
    // The grid's edits are posted when the current row leaves the edited one.
    void GridRowChanged(const QModelIndex &current);
    void PostEditedRow();
    // Moves the grid to a row, posting the edited one as the grid does.
    void GoToRow(int row);
    void InsertConstant();
    void InsertNewRow();
    void DeleteConstant();
    void CloseNow(int result);

    TMainSettings &m_settings;
    TColorSettings &m_colors;
    TSQLConnection &m_connection;
    TDbWorker &m_worker;
    QString m_iniFileName;
    TColorSet m_pickOn;
    TColorSet m_pickOff;
    TConstDelegate *m_delegate = nullptr;
    // The row being edited or inserted and not yet posted.
    QPersistentModelIndex m_editedRow;
    bool m_tableOpen = false;
    // Waiting for the answer of a sending: the result the window closes
    // with, and a new row asked for.
    std::optional<int> m_closeAfterSend;
    bool m_insertAfterSend = false;
    // The connection test out, if any.
    TDbWorker *m_connectionTest = nullptr;
};
