#pragma once

#include <QDialog>

class QLabel;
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
