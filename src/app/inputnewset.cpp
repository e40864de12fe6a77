/*
 * Asks the operator for a new set-point value and sends it through a database worker. The same
 * fixed-size modal dialog is reused: Ask puts the parameter's name in the label, clears the edit
 * and blocks until Set or Cancel. ExecuteSetPointCommand runs its steps in order: connection
 * check, question, parse, an optional range query on the worker with a possible confirmation, then
 * SendSetPoint, whose reply reports any refusal.
 */
#include "app/inputnewset.h"

#include "core/connection.h"
#include "core/dbworker.h"
#include "core/eventlog.h"
#include "core/setpoint.h"

#include "platform/dialogs.h"
#include "platform/font.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TFormInputNewSet::TFormInputNewSet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInputNewSet"));
    setWindowTitle(QStringLiteral("Новое задание"));
    setFixedSize(313, 113);
    TFont font;
    font.SetName(QStringLiteral("Courier New"));
    font.SetHeight(-13);
    font.SetStyle(fsBold);
    setFont(font.ToQFont());

    LabelParName = new QLabel(QStringLiteral("Наименование параметра:"), this);
    LabelParName->setObjectName(QStringLiteral("LabelParName"));
    LabelParName->setGeometry(8, 8, 297, 17);

    EditInput = new QLineEdit(this);
    EditInput->setObjectName(QStringLiteral("EditInput"));
    EditInput->setGeometry(8, 30, 297, 24);
    LabelParName->setBuddy(EditInput);

    ButSet = new QPushButton(QStringLiteral("Задать"), this);
    ButSet->setObjectName(QStringLiteral("ButSet"));
    ButSet->setGeometry(56, 72, 97, 29);
    // As the default button, Set also takes the Enter key.
    ButSet->setDefault(true);
    connect(ButSet, &QPushButton::clicked, this, &QDialog::accept);

    ButCancel = new QPushButton(QStringLiteral("Отмена"), this);
    ButCancel->setObjectName(QStringLiteral("ButCancel"));
    ButCancel->setGeometry(161, 72, 97, 29);
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Placed once: a moved dialog is not re-centred over its parent on show.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 by 1080 screen at the origin the dialog goes to x (1920 - 313) / 2 = 803, y
        // (1080 - 113) / 2 = 483.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

bool TFormInputNewSet::Ask(const QString &parName)
{
    LabelParName->setText(parName);
    // Clearing the edit keeps the previous entry from being offered again.
    EditInput->clear();
    return exec() == QDialog::Accepted;
}

void TFormInputNewSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set after the base handler, so the operator can type at once.
    EditInput->setFocus();
}

namespace {

void SendSetPoint(TDbWorker &worker, TFormInputNewSet &dialog, const TSetPoint &setPoint,
                  double value)
{
    const QString operation =
        QStringLiteral("Ошибка в TFormMain::") + setPoint.ActionName + QStringLiteral("Execute: ");
    PostSetPointCommand(worker, setPoint, value, &dialog, [operation](const QString &refusal) {
        // An empty refusal means the command was taken. Only a non-empty refusal is logged and
        // shown.
        if (refusal.isEmpty())
            return;
        ReportEvent(operation + refusal, 0);
        ShowError(refusal);
    });
}

} // namespace

void ExecuteSetPointCommand(const TSQLConnection &connection, TDbWorker &worker,
                            TFormInputNewSet &dialog, const TSetPoint &setPoint)
{
    // With the connection closed nothing happens, not even the dialog.
    if (!connection.Connected())
        return;
    if (!dialog.Ask(setPoint.Label.toString()))
        return;
    const std::optional<double> value = ParseSetPointText(dialog.EditInput->text());
    // A text that does not parse ends the command after the message, and the dialog is not shown
    // again.
    if (!value) {
        ShowError(QStringLiteral("Правильно вводите числа."));
        return;
    }
    if (setPoint.Range.isEmpty()) {
        SendSetPoint(worker, dialog, setPoint, *value);
        return;
    }
    // A value outside the range the controller takes is sent only when the
    // operator confirms it. A range that cannot be read holds nothing up.
    worker.Post(
        [statement = SetPointRangeStatement(setPoint)](TDbSession &session) {
            session.Exec(statement);
        },
        &dialog,
        [&worker, &dialog, setPoint, value = *value](const TDbResult &result) {
            const std::optional<TSetPointRange> range = SetPointRangeOf(result);
            // The bounds are inclusive: with a range of 0 to 100, 100 is sent at once and 100.5
            // asks first.
            if (range && (value < range->Min || value > range->Max)) {
                const QString text =
                    QStringLiteral("Задание ") + FormatSqlNumber(value) +
                    QStringLiteral(" вне диапазона, который принимает контроллер: ") +
                    FormatSqlNumber(range->Min) + QStringLiteral(" – ") +
                    FormatSqlNumber(range->Max) + QStringLiteral(" (константы ") + setPoint.Range +
                    QStringLiteral("_MIN и ") + setPoint.Range +
                    QStringLiteral("_MAX).\nОтправить задание?");
                // No is the default button, and any answer but Yes drops the value.
                if (MessageDlg(text, dialog.windowTitle(), mtWarning, mbYesNo, mbNo) != mrYes)
                    return;
            }
            SendSetPoint(worker, dialog, setPoint, value);
        });
}
