/*
 * Checks the modal dialogs behind MessageDlg, ShowError, LoginDialog, ColorDialog and FontDialog
 * in two ways. While a DialogRecorder is alive, calls go to its hooks and are logged for
 * inspection: scripted answers are used in order, unscripted messages return the default button,
 * and unscripted logins cancel. Without a recorder the real windows open. WhenModalShown then
 * plays the operator from a timer that fires inside their modal loop, finding widgets by object
 * name and clicking a button.
 */
#include "platform/dialogrecorder.h"
#include "platform/dialogs.h"

#include "platform/font.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

// Acts on the next modal window as soon as it is shown, as an operator would.
static void WhenModalShown(const std::function<void(QWidget *)> &act)
{
    // The timer belongs to the application, so it outlives the calling function until the modal
    // window appears. It polls every 10 ms because the dialog only exists once the call under test
    // has entered its modal loop.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Stopping before acting keeps a later tick from acting on the same window again while
            // act runs, and deleteLater frees the timer once control is back in the event loop.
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
    void fontDialogOkWithoutChangeKeepsTheFont_data();
    void fontDialogOkWithoutChangeKeepsTheFont();
    void fontDialogTakesOnlyWhatWasChanged_data();
    void fontDialogTakesOnlyWhatWasChanged();
};

void TestDialogs::recorderAnswersMessages_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("scripted"); // mrNone: no scripted answer
    QTest::addColumn<int>("expected");

    // The default cases pick Yes, No and Cancel in turn, showing that the answer comes from the
    // default button and not from the first button in the set.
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
    // Exactly one message is logged, carrying the text, caption, icon, buttons and default button
    // as passed.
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
    // ShowError must arrive as an error icon, the caption Ошибка and a lone OK button.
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
    // Two answers are queued, the first accepting and the second cancelling; the third call finds
    // nothing queued and cancels too.
    recorder.AnswerLogin(QStringLiteral("operator"), QStringLiteral("секрет"));
    recorder.CancelLogin();

    QString user = QStringLiteral("root");
    QString password = QStringLiteral("old");
    QVERIFY(LoginDialog(QStringLiteral("Vastrel"), user, password));
    QCOMPARE(user, QStringLiteral("operator"));
    QCOMPARE(password, QStringLiteral("секрет"));

    QVERIFY(!LoginDialog(QStringLiteral("Vastrel"), user, password));
    QVERIFY(!LoginDialog(QStringLiteral("Vastrel"), user, password)); // nothing scripted: Cancel
    // A cancelled login leaves user and password as they were.
    QCOMPARE(user, QStringLiteral("operator"));
    QCOMPARE(password, QStringLiteral("секрет"));

    // All three calls are logged, each with the user it was entered with: root first, then
    // operator.
    QCOMPARE(recorder.Logins().size(), 3);
    QCOMPARE(recorder.Logins().at(0).DatabaseName, QStringLiteral("Vastrel"));
    QCOMPARE(recorder.Logins().at(0).User, QStringLiteral("root"));
    QCOMPARE(recorder.Logins().at(1).User, QStringLiteral("operator"));
}

void TestDialogs::recorderAnswersColourAndFont()
{
    DialogRecorder recorder;
    recorder.AnswerColor(Qt::red);
    recorder.AnswerFont(QFont(QStringLiteral("Times New Roman"), 14), QColor(Qt::blue));

    QColor color(Qt::blue);
    QVERIFY(ColorDialog(color));
    QCOMPARE(color, QColor(Qt::red));
    // With the one colour answer used up, the dialog cancels and the colour stays.
    QVERIFY(!ColorDialog(color));
    QCOMPARE(color, QColor(Qt::red));

    TFont font;
    QVERIFY(FontDialog(font));
    QCOMPARE(font.Name(), QStringLiteral("Times New Roman"));
    QCOMPARE(font.Size(), 14);
    QCOMPARE(font.Color(), clBlue);
    QVERIFY(!FontDialog(font));
    QCOMPARE(font.Size(), 14);

    // The counts include the cancelled calls.
    QCOMPARE(recorder.ColorDialogs(), 2);
    QCOMPARE(recorder.FontDialogs(), 2);
    // Each font dialog opens at the font and colour as they are.
    const DialogRecorder::FontOffer &offer = recorder.FontOffers().at(1);
    QCOMPARE(offer.Font.family(), QStringLiteral("Times New Roman"));
    // The second offer carries the Times New Roman at size 14 and the blue set by the first
    // answer.
    QCOMPARE(offer.Font.pixelSize(), 19);
    QCOMPARE(offer.Color, QColor(Qt::blue));
}

void TestDialogs::recorderRestoresPreviousHooks()
{
    // Each recorder installs its hooks when constructed and puts back the previous ones when
    // destroyed. Once inner goes out of scope, outer gets the calls again, and inner's message is
    // not in its log.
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
    // The lambda runs inside MessageDlg's modal loop and writes into locals that the checks read
    // after MessageDlg returns.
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
        // Clicking the chosen standard button ends the box, and MessageDlg maps it to a modal
        // result.
        box->button(QMessageBox::StandardButton(clicked))->click();
    });
    const TModalResult result =
        MessageDlg(QStringLiteral("Завершить работу?"), QStringLiteral("Выход"), mtWarning,
                   TMsgDlgButtons(buttons), mbOK);

    QCOMPARE(int(result), expected);
    QCOMPARE(caption, QStringLiteral("Выход"));
    QCOMPARE(text, QStringLiteral("Завершить работу?"));
    QCOMPARE(icon, QMessageBox::Warning);
    // The box shows one standard button for each bit set in the TMsgDlgButtons mask.
    QCOMPARE(qPopulationCount(quint32(shownButtons)), qPopulationCount(quint32(buttons)));
    // The buttons speak the operator's language.
    captions.sort();
    // Sorting keeps the check independent of the order in which the buttons are laid out.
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
    // Only plain values are copied out inside the callback, where a failed check would leave the
    // dialog open.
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

    // The stored password is not shown, while the user name is offered and may be edited; the
    // typed values come back through the reference arguments.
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
    // Both fields are edited before Cancel, so unchanged outputs prove that the edits are thrown
    // away.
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

namespace {

// One starting font for the round-trip rows.
struct FontCase
{
    const char *Name;
    int Height;
    TFontStyles Style;
    TColor Color;
};

void SetFont(TFont &font, const QString &name, int height, int style, TColor color)
{
    font.SetName(name);
    font.SetHeight(height);
    font.SetStyleBits(style);
    font.SetColor(color);
}

// The real font dialog; a recorder, if any, still answers its colour row.
bool RealFontDialog(TFont &font)
{
    // Clearing the font hook makes FontDialog open the real window. The previous hook goes back
    // afterwards, and the colour hook is left as it was.
    const FontDialogHook previous = SetFontDialogHook({});
    const bool ok = FontDialog(font);
    SetFontDialogHook(previous);
    return ok;
}

} // namespace

void TestDialogs::fontDialogOkWithoutChangeKeepsTheFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("style");
    QTest::addColumn<TColor>("color");
    // Negative heights and a positive one both appear, and each style bit is set in some row, so
    // both height forms and every style bit go through the dialog.
    const FontCase cases[] = {
        {"MS Sans Serif", -11, {}, clWindowText}, // a new font: 8 points
        {"Arial", -14, {}, clBlack},              // 10.5 points
        {"Arial", 13, fsBold, clWhite},           // a caption of the diagram: a cell
        {"Times New Roman", -16, fsItalic | fsUnderline, clNavy},     // 12 points
        {"Courier New", -18, fsBold | fsItalic | fsStrikeOut, clRed}, // 13.5 points
    };
    for (const FontCase &c : cases) {
        QTest::addRow("%s, height %d, style %d", c.Name, c.Height, int(c.Style))
            << QString::fromLatin1(c.Name) << c.Height << int(c.Style) << c.Color;
    }
}

void TestDialogs::fontDialogOkWithoutChangeKeepsTheFont()
{
    QFETCH(QString, name);
    QFETCH(int, height);
    QFETCH(int, style);
    QFETCH(TColor, color);
    TFont font;
    SetFont(font, name, height, style, color);
    TFont before;
    // before is a separate copy, so SameAs below compares against the font as it was set.
    before.Assign(font);
    QSignalSpy changed(&font, &TFont::Changed);

    // OK from a hook that hands the offer back, then from the real dialog,
    // whose picker knows whole points only.
    DialogRecorder recorder;
    // A null answer makes the recorder accept the font it was offered.
    recorder.AnswerFont(std::nullopt);
    QVERIFY(FontDialog(font));

    WhenModalShown([](QWidget *dialog) {
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(RealFontDialog(font));

    // The height must come back exactly, not rebuilt from the whole points the picker shows, and
    // no Changed signal may fire.
    QVERIFY(font.SameAs(before));
    QCOMPARE(font.Height(), height);
    QCOMPARE(changed.count(), 0);
}

void TestDialogs::fontDialogTakesOnlyWhatWasChanged_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::newRow("OK") << QDialogButtonBox::Ok;
    QTest::newRow("Cancel") << QDialogButtonBox::Cancel;
}

void TestDialogs::fontDialogTakesOnlyWhatWasChanged()
{
    QFETCH(QDialogButtonBox::StandardButton, button);
    TFont font;
    // -14 is 10.5 points, a size the picker cannot hold, so an untouched size must still survive
    // the dialog.
    SetFont(font, QStringLiteral("MS Sans Serif"), -14, fsBold, clWhite);
    TFont before;
    before.Assign(font);

    DialogRecorder recorder;
    // The FontColor button opens the colour dialog, which this recorder answers with navy, while
    // the font dialog itself stays real.
    recorder.AnswerColor(ColorToQColor(clNavy));
    QString title;
    WhenModalShown([&title, button](QWidget *dialog) {
        title = dialog->windowTitle();
        // A new colour and a new size; the face (substituted in the picker)
        // and the style are left alone.
        dialog->findChild<QPushButton *>(QStringLiteral("FontColor"))->click();
        auto *picker = dialog->findChild<QFontDialog *>(QStringLiteral("FontPicker"));
        QFont size = picker->currentFont();
        size.setPointSize(20);
        picker->setCurrentFont(size);
        dialog->findChild<QDialogButtonBox *>()->button(button)->click();
    });
    // The call returns true only for OK.
    QCOMPARE(RealFontDialog(font), button == QDialogButtonBox::Ok);

    QCOMPARE(title, QStringLiteral("Шрифт"));
    // The colour dialog was asked exactly once, even when the font dialog is then cancelled.
    QCOMPARE(recorder.ColorDialogs(), 1);
    TFont expected;
    expected.Assign(before);
    // On OK only the size and colour take new values, and name and style still match before, so
    // the face substituted in the picker does not leak back. On Cancel all four match before.
    if (button == QDialogButtonBox::Ok) {
        expected.SetSize(20);
        expected.SetColor(clNavy);
    }
    QCOMPARE(font.Name(), expected.Name());
    QCOMPARE(font.Height(), expected.Height());
    QCOMPARE(font.Style(), expected.Style());
    QCOMPARE(font.Color(), expected.Color());
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
