#include "platform/dialogrecorder.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Acts on the next modal window as soon as it is shown, as an operator would.
static void WhenModalShown(const std::function<void(QWidget *)> &act)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start(10);
}

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recorderAnswersMessages_data();
    void recorderAnswersMessages();
    void showErrorIsAnErrorBoxWithOk();
    void recorderAnswersLoginInOrder();
    void recorderAnswersColourAndFont();
    void recorderRestoresPreviousHooks();
    void messageBoxShowsCaptionTextAndButtons_data();
    void messageBoxShowsCaptionTextAndButtons();
    void loginDialogOkFillsUserAndPassword();
    void loginDialogCancelChangesNothing();
};

void TestDialogs::recorderAnswersMessages_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("scripted"); // mrNone: no scripted answer
    QTest::addColumn<int>("expected");

    QTest::newRow("unscripted answers the default Yes")
        << int(mbYesNo) << int(mbYes) << int(mrNone) << int(mrYes);
    QTest::newRow("unscripted answers the default No")
        << int(mbYesNo) << int(mbNo) << int(mrNone) << int(mrNo);
    QTest::newRow("unscripted answers the default Cancel")
        << int(mbYesNoCancel) << int(mbCancel) << int(mrNone) << int(mrCancel);
    QTest::newRow("scripted answer wins")
        << int(mbOKCancel) << int(mbOK) << int(mrCancel) << int(mrCancel);
}

void TestDialogs::recorderAnswersMessages()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, scripted);
    QFETCH(int, expected);

    DialogRecorder recorder;
    if (scripted != mrNone)
        recorder.AnswerMessage(TModalResult(scripted));
    const TModalResult result =
        MessageDlg(QStringLiteral("Сохранить изменения?"), QStringLiteral("Подтверждение"),
                   mtConfirmation, TMsgDlgButtons(buttons), TMsgDlgBtn(defaultButton));

    QCOMPARE(int(result), expected);
    QCOMPARE(recorder.Messages().size(), 1);
    const DialogRecorder::Message &message = recorder.Messages().first();
    QCOMPARE(message.Text, QStringLiteral("Сохранить изменения?"));
    QCOMPARE(message.Caption, QStringLiteral("Подтверждение"));
    QCOMPARE(message.Icon, mtConfirmation);
    QCOMPARE(int(message.Buttons), buttons);
    QCOMPARE(int(message.DefaultButton), defaultButton);
}

void TestDialogs::showErrorIsAnErrorBoxWithOk()
{
    DialogRecorder recorder;
    ShowError(QStringLiteral("Нет связи с сервером"));

    QCOMPARE(recorder.Messages().size(), 1);
    const DialogRecorder::Message &message = recorder.Messages().first();
    QCOMPARE(message.Text, QStringLiteral("Нет связи с сервером"));
    QCOMPARE(message.Caption, QStringLiteral("Ошибка"));
    QCOMPARE(message.Icon, mtError);
    QCOMPARE(message.Buttons, TMsgDlgButtons(mbOK));
}

void TestDialogs::recorderAnswersLoginInOrder()
{
    DialogRecorder recorder;
    recorder.AnswerLogin(QStringLiteral("operator"), QStringLiteral("секрет"));
    recorder.CancelLogin();

    QString user = QStringLiteral("root");
    QString password = QStringLiteral("old");
    QVERIFY(LoginDialog(QStringLiteral("Vastrel"), user, password));
    QCOMPARE(user, QStringLiteral("operator"));
    QCOMPARE(password, QStringLiteral("секрет"));

    QVERIFY(!LoginDialog(QStringLiteral("Vastrel"), user, password));
    QVERIFY(!LoginDialog(QStringLiteral("Vastrel"), user, password)); // nothing scripted: Cancel
    QCOMPARE(user, QStringLiteral("operator"));
    QCOMPARE(password, QStringLiteral("секрет"));

    QCOMPARE(recorder.Logins().size(), 3);
    QCOMPARE(recorder.Logins().at(0).DatabaseName, QStringLiteral("Vastrel"));
    QCOMPARE(recorder.Logins().at(0).User, QStringLiteral("root"));
    QCOMPARE(recorder.Logins().at(1).User, QStringLiteral("operator"));
}

void TestDialogs::recorderAnswersColourAndFont()
{
    DialogRecorder recorder;
    recorder.AnswerColor(Qt::red);
    recorder.AnswerFont(QFont(QStringLiteral("Times New Roman"), 14));

    QColor color(Qt::blue);
    QVERIFY(ColorDialog(color));
    QCOMPARE(color, QColor(Qt::red));
    QVERIFY(!ColorDialog(color));
    QCOMPARE(color, QColor(Qt::red));

    QFont font;
    QVERIFY(FontDialog(font));
    QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(font.pointSize(), 14);
    QVERIFY(!FontDialog(font));
    QCOMPARE(font.pointSize(), 14);

    QCOMPARE(recorder.ColorDialogs(), 2);
    QCOMPARE(recorder.FontDialogs(), 2);
}

void TestDialogs::recorderRestoresPreviousHooks()
{
    DialogRecorder outer;
    {
        DialogRecorder inner;
        ShowError(QStringLiteral("inner"));
        Beep();
        QCOMPARE(inner.Messages().size(), 1);
        QCOMPARE(inner.Beeps(), 1);
    }
    ShowError(QStringLiteral("outer"));
    Beep();
    QCOMPARE(outer.Messages().size(), 1);
    QCOMPARE(outer.Messages().first().Text, QStringLiteral("outer"));
    QCOMPARE(outer.Beeps(), 1);
}

void TestDialogs::messageBoxShowsCaptionTextAndButtons_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("captions");

    QTest::newRow("Yes/No, No clicked")
        << int(mbYesNo) << int(QMessageBox::No) << int(mrNo) << QStringLiteral("Да Нет");
    QTest::newRow("Yes/No, Yes clicked")
        << int(mbYesNo) << int(QMessageBox::Yes) << int(mrYes) << QStringLiteral("Да Нет");
    QTest::newRow("OK") << int(mbOK) << int(QMessageBox::Ok) << int(mrOk) << QStringLiteral("ОК");
    QTest::newRow("Abort/Retry/Ignore, Retry clicked")
        << int(mbAbort | mbRetry | mbIgnore) << int(QMessageBox::Retry) << int(mrRetry)
        << QStringLiteral("Повтор Прервать Пропустить");
}

void TestDialogs::messageBoxShowsCaptionTextAndButtons()
{
    QFETCH(int, buttons);
    QFETCH(int, clicked);
    QFETCH(int, expected);

    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int shownButtons = 0;
    QStringList captions;
    WhenModalShown([&](QWidget *modal) {
        // Record only: a failed check in here would leave the box open.
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            modal->close();
            return;
        }
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        shownButtons = box->standardButtons();
        const QList<QAbstractButton *> shown = box->buttons();
        for (const QAbstractButton *button : shown)
            captions << button->text();
        box->button(QMessageBox::StandardButton(clicked))->click();
    });
    const TModalResult result =
        MessageDlg(QStringLiteral("Завершить работу?"), QStringLiteral("Выход"), mtWarning,
                   TMsgDlgButtons(buttons), mbOK);

    QCOMPARE(int(result), expected);
    QCOMPARE(caption, QStringLiteral("Выход"));
    QCOMPARE(text, QStringLiteral("Завершить работу?"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(qPopulationCount(quint32(shownButtons)), qPopulationCount(quint32(buttons)));
    // The buttons speak the operator's language.
    captions.sort();
    QTEST(captions.join(QLatin1Char(' ')), "captions");
}

void TestDialogs::loginDialogOkFillsUserAndPassword()
{
    struct Shown
    {
        QString Caption;
        QString DatabaseName;
        QString User;
        bool UserEditable = false;
        QString Password;
        QLineEdit::EchoMode PasswordEcho = QLineEdit::Normal;
    } shown;
    WhenModalShown([&shown](QWidget *dialog) {
        auto *user = dialog->findChild<QLineEdit *>(QStringLiteral("UserName"));
        auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("Password"));
        shown = {dialog->windowTitle(),
                 dialog->findChild<QLabel *>(QStringLiteral("DatabaseName"))->text(),
                 user->text(),
                 !user->isReadOnly(),
                 password->text(),
                 password->echoMode()};
        user->setText(QStringLiteral("operator"));
        password->setText(QStringLiteral("Пароль"));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QString user = QStringLiteral("root");
    QString password = QStringLiteral("stored");
    QVERIFY(LoginDialog(QStringLiteral("Vastrel"), user, password));

    QCOMPARE(shown.Caption, QStringLiteral("Database Login"));
    QCOMPARE(shown.DatabaseName, QStringLiteral("Vastrel"));
    QCOMPARE(shown.User, QStringLiteral("root"));
    QVERIFY(shown.UserEditable);
    QCOMPARE(shown.Password, QString());
    QCOMPARE(shown.PasswordEcho, QLineEdit::Password);
    QCOMPARE(user, QStringLiteral("operator"));
    QCOMPARE(password, QStringLiteral("Пароль"));
}

void TestDialogs::loginDialogCancelChangesNothing()
{
    WhenModalShown([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("UserName"))->setText(QStringLiteral("x"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Password"))->setText(QStringLiteral("y"));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    QString user = QStringLiteral("root");
    QString password = QStringLiteral("stored");
    QVERIFY(!LoginDialog(QStringLiteral("Vastrel"), user, password));
    QCOMPARE(user, QStringLiteral("root"));
    QCOMPARE(password, QStringLiteral("stored"));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
