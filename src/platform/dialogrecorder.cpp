/*
 * For as long as it lives, replaces the message, login, colour, font and beep hooks with lambdas
 * that record each call and answer from queues filled beforehand. Each previous hook is kept, and
 * the destructor puts it back. The lambdas capture this, so the hooks lead into this object until
 * it is destroyed.
 */
#include "platform/dialogrecorder.h"

DialogRecorder::DialogRecorder()
{
    m_previousMessageDlg =
        SetMessageDlgHook([this](const QString &text, const QString &caption, TMsgDlgType icon,
                                 TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) {
            m_messages.append({text, caption, icon, buttons, defaultButton});
            // With no queued answer, the message acts as if its default button had been chosen.
            return m_messageAnswers.isEmpty() ? ModalResultOf(defaultButton)
                                              : m_messageAnswers.dequeue();
        });
    m_previousLoginDialog =
        SetLoginDialogHook([this](const QString &databaseName, QString &user, QString &password) {
            // Records the user name as offered, before an answer replaces it.
            m_logins.append({databaseName, user});
            if (m_loginAnswers.isEmpty())
                return false;
            // A queued nullopt, like an empty queue, stands for a cancel: false, with user and
            // password untouched.
            const std::optional<std::pair<QString, QString>> answer = m_loginAnswers.dequeue();
            if (!answer)
                return false;
            user = answer->first;
            password = answer->second;
            return true;
        });
    m_previousColorDialog = SetColorDialogHook([this](QColor &color) {
        ++m_colorDialogs;
        if (m_colorAnswers.isEmpty())
            return false;
        color = m_colorAnswers.dequeue();
        return true;
    });
    m_previousFontDialog = SetFontDialogHook([this](QFont &font, QColor &color) {
        m_fontOffers.append({font, color});
        if (m_fontAnswers.isEmpty())
            return false;
        // Either half of a font answer may be empty, which leaves that part of the offer as it was
        // while the dialog still reports acceptance.
        const auto [answerFont, answerColor] = m_fontAnswers.dequeue();
        if (answerFont)
            font = *answerFont;
        if (answerColor)
            color = *answerColor;
        return true;
    });
    m_previousBeep = SetBeepHook([this] { ++m_beeps; });
}

// Each previous hook goes back; nested recorders therefore restore the chain when destroyed in
// reverse order of creation.
DialogRecorder::~DialogRecorder()
{
    SetMessageDlgHook(std::move(m_previousMessageDlg));
    SetLoginDialogHook(std::move(m_previousLoginDialog));
    SetColorDialogHook(std::move(m_previousColorDialog));
    SetFontDialogHook(std::move(m_previousFontDialog));
    SetBeepHook(std::move(m_previousBeep));
}
