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
    // What a font dialog was opened with.
    struct FontOffer
    {
        QFont Font;
        QColor Color;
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
    // OK with this font and colour; an empty part is left as it was offered,
    // so AnswerFont(std::nullopt) is OK without a change.
    void AnswerFont(std::optional<QFont> font, std::optional<QColor> color = std::nullopt)
    {
        m_fontAnswers.enqueue(std::pair(std::move(font), std::move(color)));
    }

    const QList<Message> &Messages() const { return m_messages; }
    const QList<Login> &Logins() const { return m_logins; }
    int ColorDialogs() const { return m_colorDialogs; }
    const QList<FontOffer> &FontOffers() const { return m_fontOffers; }
    int FontDialogs() const { return int(m_fontOffers.size()); }
    int Beeps() const { return m_beeps; }

private:
    QList<Message> m_messages;
    QList<Login> m_logins;
    int m_colorDialogs = 0;
    QList<FontOffer> m_fontOffers;
    int m_beeps = 0;

    QQueue<TModalResult> m_messageAnswers;
    QQueue<std::optional<std::pair<QString, QString>>> m_loginAnswers;
    QQueue<QColor> m_colorAnswers;
    QQueue<std::pair<std::optional<QFont>, std::optional<QColor>>> m_fontAnswers;

    MessageDlgHook m_previousMessageDlg;
    LoginDialogHook m_previousLoginDialog;
    ColorDialogHook m_previousColorDialog;
    FontDialogHook m_previousFontDialog;
    BeepHook m_previousBeep;
};
