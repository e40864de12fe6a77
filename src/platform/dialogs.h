#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QString>

#include <functional>

class TFont;

// Modal dialogs of the program. Each goes through one replaceable hook, so
// that a test answers in place of the operator and no test ever waits on a
// window; an empty hook restores the real dialog.

// The icon of a message box.
enum TMsgDlgType
{
    mtWarning,
    mtError,
    mtInformation,
    mtConfirmation
};

// The buttons of a message box.
enum TMsgDlgBtn
{
    mbYes = 0x01,
    mbNo = 0x02,
    mbOK = 0x04,
    mbCancel = 0x08,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

inline constexpr TMsgDlgButtons mbYesNo = TMsgDlgButtons(mbYes | mbNo);
inline constexpr TMsgDlgButtons mbYesNoCancel = TMsgDlgButtons(mbYes | mbNo | mbCancel);
inline constexpr TMsgDlgButtons mbOKCancel = TMsgDlgButtons(mbOK | mbCancel);

// What the operator chose; mrNone when a dialog closed without a choice.
enum TModalResult
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

// The result that pressing the given button gives.
TModalResult ModalResultOf(TMsgDlgBtn button);

// A message box with exactly this caption and text.
TModalResult MessageDlg(const QString &text, const QString &caption, TMsgDlgType icon,
                        TMsgDlgButtons buttons, TMsgDlgBtn defaultButton);

// An error message: caption "Ошибка", error icon, OK button.
void ShowError(const QString &text);

// The database login dialog (caption "Database Login"): shows the database
// name, the user box filled with user, the password box empty. OK fills user
// and password and returns true; Cancel returns false and changes neither.
bool LoginDialog(const QString &databaseName, QString &user, QString &password);

// The colour chooser: OK stores the choice and returns true, Cancel returns
// false and leaves the colour as it was.
bool ColorDialog(QColor &color);

// The font chooser: face, size, styles and, in a row of its own, the text
// colour. OK gives the font what the operator changed and returns true;
// whatever he left alone stays exactly as it was (a height in pixels is not
// rounded to whole points). Cancel returns false and changes nothing.
bool FontDialog(TFont &font);

using MessageDlgHook =
    std::function<TModalResult(const QString &text, const QString &caption, TMsgDlgType icon,
                               TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)>;
using LoginDialogHook =
    std::function<bool(const QString &databaseName, QString &user, QString &password)>;
using ColorDialogHook = std::function<bool(QColor &color)>;
// Offered the font as a QFont and its colour; OK leaves in them the choice,
// untouched parts exactly as they came.
using FontDialogHook = std::function<bool(QFont &font, QColor &color)>;

// Each installs a new hook and returns the previous one.
MessageDlgHook SetMessageDlgHook(MessageDlgHook hook);
LoginDialogHook SetLoginDialogHook(LoginDialogHook hook);
ColorDialogHook SetColorDialogHook(ColorDialogHook hook);
FontDialogHook SetFontDialogHook(FontDialogHook hook);
