#include "app/inputnewset.h"

#include "core/connection.h"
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
    ButSet->setDefault(true);
    connect(ButSet, &QPushButton::clicked, this, &QDialog::accept);

    ButCancel = new QPushButton(QStringLiteral("Отмена"), this);
    ButCancel->setObjectName(QStringLiteral("ButCancel"));
    ButCancel->setGeometry(161, 72, 97, 29);
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Placed once: a moved dialog is not re-centred over its parent on show.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

bool TFormInputNewSet::Ask(const QString &parName)
{
    LabelParName->setText(parName);
    EditInput->clear();
    return exec() == QDialog::Accepted;
}

void TFormInputNewSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditInput->setFocus();
}

void ExecuteSetPointCommand(const TSQLConnection &connection, TDbWorker &worker,
                            TFormInputNewSet &dialog, const TSetPoint &setPoint)
{
    if (!connection.Connected())
        return;
    if (!dialog.Ask(setPoint.Label.toString()))
        return;
    const std::optional<double> value = ParseSetPointText(dialog.EditInput->text());
    if (!value) {
        ShowError(QStringLiteral("Правильно вводите числа."));
        return;
    }
    const QString operation =
        QStringLiteral("Ошибка в TFormMain::") + setPoint.ActionName + QStringLiteral("Execute: ");
    PostSetPointCommand(worker, setPoint, *value, &dialog, [operation](const QString &refusal) {
        if (refusal.isEmpty())
            return;
        ReportEvent(operation + refusal, 0);
        ShowError(refusal);
    });
}
