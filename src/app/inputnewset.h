#pragma once

#include <QDialog>

class QLabel;
class TDbWorker;
class TSQLConnection;
struct TSetPoint;
class QLineEdit;
class QPushButton;

// The small dialog in which the operator types a new set-point: the name of
// the parameter above a one-line edit box, "Задать" confirms and "Отмена"
// cancels. The edit box has the focus each time the dialog is shown.
class TFormInputNewSet : public QDialog
{
    Q_OBJECT

public:
    explicit TFormInputNewSet(QWidget *parent = nullptr);

    QLabel *LabelParName = nullptr;
    QLineEdit *EditInput = nullptr;
    QPushButton *ButSet = nullptr;
    QPushButton *ButCancel = nullptr;

    // Shows `parName` as the label and an empty edit box, modally; true when
    // the operator confirmed with "Задать". The typed text stays in EditInput.
    bool Ask(const QString &parName);

protected:
    void showEvent(QShowEvent *event) override;
};

// The operator's command for one set-point. On an open connection: asks for
// the value in `dialog`; text that is not a number is refused with an error
// box; a value outside the range the controller takes (where the set-point
// has one in table setup) is sent only when the operator confirms; otherwise
// the command row is posted on the live-link worker and the window goes on
// at once. When the row is not written, the operator is told
// why in an error box and the event ring keeps it. A closed connection does
// nothing.
void ExecuteSetPointCommand(const TSQLConnection &connection, TDbWorker &worker,
                            TFormInputNewSet &dialog, const TSetPoint &setPoint);
