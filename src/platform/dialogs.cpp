#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

struct ButtonMeaning
{
    TMsgDlgBtn Button;
    QMessageBox::StandardButton Standard;
    TModalResult Result;
    const char16_t *Caption; // as the operator's Russian desktop names it
};

constexpr ButtonMeaning ButtonMeanings[] = {
    {mbYes, QMessageBox::Yes, mrYes, u"Да"},
    {mbNo, QMessageBox::No, mrNo, u"Нет"},
    {mbOK, QMessageBox::Ok, mrOk, u"ОК"},
    {mbCancel, QMessageBox::Cancel, mrCancel, u"Отмена"},
    {mbAbort, QMessageBox::Abort, mrAbort, u"Прервать"},
    {mbRetry, QMessageBox::Retry, mrRetry, u"Повтор"},
    {mbIgnore, QMessageBox::Ignore, mrIgnore, u"Пропустить"},
};

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

TModalResult ShowMessageBox(const QString &text, const QString &caption, TMsgDlgType icon,
                            TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)
{
    QMessageBox box(IconOf(icon), caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (const ButtonMeaning &meaning : ButtonMeanings) {
        if (buttons.testFlag(meaning.Button))
            box.addButton(meaning.Standard)->setText(QString::fromUtf16(meaning.Caption));
        if (meaning.Button == defaultButton)
            box.setDefaultButton(meaning.Standard);
    }
    box.exec();
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const ButtonMeaning &meaning : ButtonMeanings) {
        if (meaning.Standard == clicked)
            return meaning.Result;
    }
    return mrNone;
}

bool ShowLoginDialog(const QString &databaseName, QString &user, QString &password)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Database Login"));

    auto *nameLabel = new QLabel(databaseName, &dialog);
    nameLabel->setObjectName(QStringLiteral("DatabaseName"));
    auto *userEdit = new QLineEdit(user, &dialog);
    userEdit->setObjectName(QStringLiteral("UserName"));
    auto *passwordEdit = new QLineEdit(&dialog);
    passwordEdit->setObjectName(QStringLiteral("Password"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *layout = new QFormLayout(&dialog);
    layout->addRow(QStringLiteral("Database:"), nameLabel);
    layout->addRow(QStringLiteral("User Name:"), userEdit);
    layout->addRow(QStringLiteral("Password:"), passwordEdit);
    layout->addRow(buttons);
    passwordEdit->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return false;
    user = userEdit->text();
    password = passwordEdit->text();
    return true;
}

bool ShowColorDialog(QColor &color)
{
    const QColor chosen = QColorDialog::getColor(color, QApplication::activeWindow());
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

bool ShowFontDialog(QFont &font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, QApplication::activeWindow());
    if (ok)
        font = chosen;
    return ok;
}

// The installed hook of each kind; empty means the real dialog.
template <class Hook>
Hook &CurrentHook()
{
    static Hook hook;
    return hook;
}

} // namespace

TModalResult ModalResultOf(TMsgDlgBtn button)
{
    for (const ButtonMeaning &meaning : ButtonMeanings) {
        if (meaning.Button == button)
            return meaning.Result;
    }
    return mrNone;
}

TModalResult MessageDlg(const QString &text, const QString &caption, TMsgDlgType icon,
                        TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)
{
    if (const MessageDlgHook &hook = CurrentHook<MessageDlgHook>())
        return hook(text, caption, icon, buttons, defaultButton);
    return ShowMessageBox(text, caption, icon, buttons, defaultButton);
}

void ShowError(const QString &text)
{
    MessageDlg(text, QStringLiteral("Ошибка"), mtError, mbOK, mbOK);
}

bool LoginDialog(const QString &databaseName, QString &user, QString &password)
{
    if (const LoginDialogHook &hook = CurrentHook<LoginDialogHook>())
        return hook(databaseName, user, password);
    return ShowLoginDialog(databaseName, user, password);
}

bool ColorDialog(QColor &color)
{
    if (const ColorDialogHook &hook = CurrentHook<ColorDialogHook>())
        return hook(color);
    return ShowColorDialog(color);
}

bool FontDialog(QFont &font)
{
    if (const FontDialogHook &hook = CurrentHook<FontDialogHook>())
        return hook(font);
    return ShowFontDialog(font);
}

MessageDlgHook SetMessageDlgHook(MessageDlgHook hook)
{
    return std::exchange(CurrentHook<MessageDlgHook>(), std::move(hook));
}

LoginDialogHook SetLoginDialogHook(LoginDialogHook hook)
{
    return std::exchange(CurrentHook<LoginDialogHook>(), std::move(hook));
}

ColorDialogHook SetColorDialogHook(ColorDialogHook hook)
{
    return std::exchange(CurrentHook<ColorDialogHook>(), std::move(hook));
}

FontDialogHook SetFontDialogHook(FontDialogHook hook)
{
    return std::exchange(CurrentHook<FontDialogHook>(), std::move(hook));
}
