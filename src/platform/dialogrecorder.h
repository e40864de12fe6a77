#pragma once

#include "platform/dialogs.h"
#include "platform/sound.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QQueue>
#include <QString>

#include <optional>
#include <utility>

// For tests: while it lives, every message box, login, colour and font dialog
// and every beep is recorded instead of shown or sounded, and dialogs take the
// scripted answers in order. A message box without a scripted answer answers
// with its default button; a login, colour or font dialog without one is
// cancelled. The destructor puts the previous hooks back.
class DialogRecorder
{
public:
    struct Message
    {
        QString Text;
        QString Caption;
        TMsgDlgType Icon;
        TMsgDlgButtons Buttons;
        TMsgDlgBtn DefaultButton;
    };
    struct Login
    {
        QString DatabaseName;
        QString User; // as the dialog was opened with it
    };

    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder &) = delete;
    DialogRecorder &operator=(const DialogRecorder &) = delete;

    void AnswerMessage(TModalResult result) { m_messageAnswers.enqueue(result); }
    void AnswerLogin(const QString &user, const QString &password)
    {
        m_loginAnswers.enqueue(std::pair(user, password));
    }
    void CancelLogin() { m_loginAnswers.enqueue(std::nullopt); }
    void AnswerColor(const QColor &color) { m_colorAnswers.enqueue(color); }
    void AnswerFont(const QFont &font) { m_fontAnswers.enqueue(font); }

    const QList<Message> &Messages() const { return m_messages; }
    const QList<Login> &Logins() const { return m_logins; }
    int ColorDialogs() const { return m_colorDialogs; }
    int FontDialogs() const { return m_fontDialogs; }
    int Beeps() const { return m_beeps; }

private:
    QList<Message> m_messages;
    QList<Login> m_logins;
    int m_colorDialogs = 0;
    int m_fontDialogs = 0;
    int m_beeps = 0;

    QQueue<TModalResult> m_messageAnswers;
    QQueue<std::optional<std::pair<QString, QString>>> m_loginAnswers;
    QQueue<QColor> m_colorAnswers;
    QQueue<QFont> m_fontAnswers;

    MessageDlgHook m_previousMessageDlg;
    LoginDialogHook m_previousLoginDialog;
    ColorDialogHook m_previousColorDialog;
    FontDialogHook m_previousFontDialog;
    BeepHook m_previousBeep;
};
