/*
 * Routes each modal dialog through a hook of its own kind, kept in a function-local static per
 * hook type; an empty hook means the real Qt dialog is built and run instead. MessageDlg,
 * LoginDialog and ColorDialog hand their arguments to the hook or to the matching Show function,
 * which writes the out-parameters only on OK. FontDialog turns the TFont into a QFont and a
 * colour, lets the hook or the composite font chooser edit those, then copies back onto the TFont
 * only the parts that differ from what was offered. The Set functions swap a hook in and return
 * the old one, so a caller can put it back later.
 */
#include "platform/dialogs.h"

#include "platform/color.h"
#include "platform/font.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// One row per message-box button: its flag, the Qt button that shows it, the result it gives and
// its caption.
struct ButtonMeaning
{
    TMsgDlgBtn Button;
    QMessageBox::StandardButton Standard;
    TModalResult Result;
    const char16_t *Caption; // as the operator's Russian desktop names it
};

// The row order is the order in which ShowMessageBox adds buttons; ShowMessageBox and
// ModalResultOf both look results up here, so a button needs a row to be shown or to give a
// result.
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
    // A type outside the four cases leaves the switch and gets no icon.
    return QMessageBox::NoIcon;
}

TModalResult ShowMessageBox(const QString &text, const QString &caption, TMsgDlgType icon,
                            TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)
{
    // Built with no buttons, so only the requested ones are added below, in table order and with
    // the table's captions.
    QMessageBox box(IconOf(icon), caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (const ButtonMeaning &meaning : ButtonMeanings) {
        if (buttons.testFlag(meaning.Button))
            box.addButton(meaning.Standard)->setText(QString::fromUtf16(meaning.Caption));
        if (meaning.Button == defaultButton)
            box.setDefaultButton(meaning.Standard);
    }
    box.exec();
    // Maps the clicked button back to its standard button; a close whose button matches no row
    // falls through to mrNone.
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

    // The object names give each field a fixed name by which it can be looked up.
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
    // Focus goes to the empty password box, since the user box already holds the name passed in.
    passwordEdit->setFocus();

    // On Cancel or close, user and password keep their values because they are written only below,
    // after acceptance.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    user = userEdit->text();
    password = passwordEdit->text();
    return true;
}

bool ShowColorDialog(QColor &color)
{
    // getColor returns an invalid colour when the chooser is cancelled, which is how Cancel is
    // told apart from a choice.
    const QColor chosen = QColorDialog::getColor(color, QApplication::activeWindow());
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

// The same size given the same way, in pixels or in points.
bool SameSize(const QFont &a, const QFont &b)
{
    // A QFont holds either a pixel size or a point size, the other reading -1, so a font given in
    // points never has the same size as one given in pixels.
    return a.pixelSize() == b.pixelSize() && a.pointSizeF() == b.pointSizeF();
}

// Carries onto `font` each of face, size and style in which `after` differs
// from `before`.
void CarryFontChanges(const QFont &before, const QFont &after, QFont &font)
{
    // Only the properties that differ are written, so whatever else `font` had, such as a size in
    // pixels, is kept as given.
    if (after.family() != before.family())
        font.setFamily(after.family());
    // A changed size is always carried in points, as the picker reports it.
    if (!SameSize(after, before))
        font.setPointSizeF(after.pointSizeF());
    if (after.weight() != before.weight())
        font.setWeight(after.weight());
    if (after.style() != before.style())
        font.setStyle(after.style());
    if (after.underline() != before.underline())
        font.setUnderline(after.underline());
    if (after.strikeOut() != before.strikeOut())
        font.setStrikeOut(after.strikeOut());
}

// Qt's font chooser, which has no colour, with a colour row below it.
bool ShowFontDialog(QFont &font, QColor &color)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("FontDialog"));
    dialog.setWindowTitle(QStringLiteral("Шрифт"));

    auto *picker = new QFontDialog(&dialog);
    picker->setObjectName(QStringLiteral("FontPicker"));
    // The Widget flag plus NoButtons and DontUseNativeDialog let the chooser sit inside the outer
    // dialog as a plain child, whose own OK and Cancel decide the outcome.
    picker->setWindowFlags(Qt::Widget);
    picker->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    picker->setCurrentFont(font);
    // The picker knows the installed faces in whole points only: what it
    // makes of the font before the operator touches it is no change.
    const QFont shown = picker->currentFont();
    // Escape inside the picker closes the whole dialog.
    QObject::connect(picker, &QDialog::rejected, &dialog, &QDialog::reject);

    // The colour is edited in a local copy; `color` is written only after OK, so Cancel leaves it
    // unchanged.
    QColor chosenColor = color;
    auto *colorButton = new QPushButton(QStringLiteral("Цвет..."), &dialog);
    colorButton->setObjectName(QStringLiteral("FontColor"));
    // Without auto-default the colour button never becomes the button that Enter presses, so Enter
    // still means OK.
    colorButton->setAutoDefault(false);
    const auto showColor = [colorButton, &chosenColor] {
        QPixmap swatch(16, 16);
        swatch.fill(chosenColor);
        colorButton->setIcon(swatch);
    };
    showColor();
    // Goes through ColorDialog, so an installed colour hook answers here too; the swatch is
    // redrawn only when a colour was actually chosen.
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&chosenColor, &showColor] {
        if (ColorDialog(chosenColor))
            showColor();
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QStringLiteral("Цвет текста:"), &dialog));
    colorRow->addWidget(colorButton);
    colorRow->addStretch();
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(picker);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Compared with what the picker made of the font rather than with `font` itself, so a
    // pixel-sized font whose size the operator did not touch keeps its pixel size.
    CarryFontChanges(shown, picker->currentFont(), font);
    color = chosenColor;
    return true;
}

TFontStyles StyleOf(const QFont &font)
{
    // Only these four attributes are carried back; a weight is kept only as bold or not bold.
    TFontStyles style;
    style.setFlag(fsBold, font.bold());
    style.setFlag(fsItalic, font.italic());
    style.setFlag(fsUnderline, font.underline());
    style.setFlag(fsStrikeOut, font.strikeOut());
    return style;
}

// The installed hook of each kind; empty means the real dialog.
template <class Hook>
Hook &CurrentHook()
{
    // One static per hook type, empty until first set, shared by the Set function and the dialog
    // of that kind.
    static Hook hook;
    return hook;
}

} // namespace

TModalResult ModalResultOf(TMsgDlgBtn button)
{
    // A value with no row in the table gives mrNone.
    for (const ButtonMeaning &meaning : ButtonMeanings) {
        if (meaning.Button == button)
            return meaning.Result;
    }
    return mrNone;
}

TModalResult MessageDlg(const QString &text, const QString &caption, TMsgDlgType icon,
                        TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)
{
    // When a hook is set, it answers in place of any window.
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

bool FontDialog(TFont &font)
{
    // A positive or zero height has no QFont of its own: an unchanged size
    // keeps the height, whatever the offered pixel size was.
    const QFont offered = font.ToQFont();
    // Kept to tell afterwards whether the colour was changed at all.
    const QColor offeredColor = ColorToQColor(font.Color());
    QFont chosen = offered;
    QColor color = offeredColor;
    const FontDialogHook &hook = CurrentHook<FontDialogHook>();
    // The hook and the real chooser both get copies and must leave untouched parts exactly as they
    // came, since every difference below is read as an edit.
    if (!(hook ? hook(chosen, color) : ShowFontDialog(chosen, color)))
        return false;

    // Changes are collected on a copy and put back with one Assign, so `font` emits Changed at
    // most once.
    TFont result;
    result.Assign(font);
    if (chosen.family() != offered.family())
        result.SetName(chosen.family());
    // A changed size given in pixels becomes a negative height, the character height; one given in
    // points is rounded to whole points, e.g. 10.5 becomes 11.
    if (!SameSize(chosen, offered)) {
        if (chosen.pixelSize() > 0)
            result.SetHeight(-chosen.pixelSize());
        else
            result.SetSize(qRound(chosen.pointSizeF()));
    }
    // Style is always taken from the choice; SetStyle itself ignores an equal value.
    result.SetStyle(StyleOf(chosen));
    // A system colour stays one unless another colour was chosen.
    if (color != offeredColor)
        result.SetColor(QColorToColor(color));
    font.Assign(result);
    return true;
}

MessageDlgHook SetMessageDlgHook(MessageDlgHook hook)
{
    // The new hook is stored and the old one returned in one step; passing an empty hook brings
    // back the real dialog.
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
