#pragma once

#include "platform/color.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TElementConfig;
class TPen;

// Where the editors put a fault for the record: the program's event ring,
// which the main window hands in.
using TEventReporter = std::function<void(const QString &text)>;

// The element's SaveConfig, true only when the file is there afterwards: a
// value field answers true whatever became of its file.
bool SaveElementLook(TElementConfig &element);

// A look that could not be written: "Ошибка в <where>" into the record and,
// when the operator pressed a button for it, a message naming the file.
void ReportSaveFailure(const TEventReporter &report, const QString &where,
                       const QString &configName, bool tellOperator);

// What every element editor shares: the target, a preview of the target's
// class, the width box Edit1 and the buttons "Применить", "Отменить" and
// "Сохранить для всей группы". Each editor adds its preview and its own
// buttons and says how the look travels between preview and target.
//
// "Применить" and "Сохранить для всей группы" take the preview as the
// operator sees it, a width typed into Edit1 without Enter included; a width
// that is no integer is refused with a message and changes nothing. On
// showing, the target's look is saved first, so that "Отменить" can bring it
// back. A look that cannot be written is recorded, and told to the operator
// when a button of his asked for it.
class TElementEditDialog : public QDialog
{
    Q_OBJECT

public:
    // The element being edited, of the preview's class.
    QPointer<QWidget> FTarget;

    QLineEdit *Edit1 = nullptr;
    QPushButton *ButUse = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;

protected:
    // On the right, from the top: the editor's own buttons, the width box
    // under `widthCaption` showing `width`, the shared buttons.
    TElementEditDialog(const QString &name, const QString &title, const QString &widthCaption,
                       const QString &width, TEventReporter report, QWidget *parent);

    // The preview, a child of the dialog, on the left at its own size.
    void PlacePreview(QWidget *preview);
    // One of the editor's own buttons, above the width box.
    QPushButton *AddButton(const char *name, const QString &caption);
    // A button that offers the colour dialog at `get()` and hands a
    // confirmed choice to `set`.
    QPushButton *AddColorButton(const char *name, const QString &caption,
                                std::function<TColor()> get, std::function<void(TColor)> set);
    // A button below the shared ones.
    QPushButton *AddLastButton(const char *name, const QString &caption);

    virtual int PreviewWidth() const = 0;
    virtual void SetPreviewWidth(int width) = 0;
    // The preview shows the target's look; its saved look is in the file.
    virtual void TakeTargetLook(QWidget &target) = 0;
    // The target takes the preview's look; false when the look could not be
    // written on the way.
    virtual bool ApplyPreview(QWidget &target) = 0;
    // Writes a look, reporting a failure as `operation` of this dialog.
    bool SaveLook(TElementConfig &element, const QString &operation, bool tellOperator);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The width in Edit1 onto the preview; false, with a message, when it is
    // no integer.
    bool TakeEditWidth();
    TElementConfig *TargetConfig() const;

    void ButUseClick();
    void BitBtn2Click();
    void BitBtn3Click();

    TEventReporter m_report;
    QHBoxLayout *m_columns = nullptr;
    QVBoxLayout *m_ownButtons = nullptr;
    QVBoxLayout *m_lastButtons = nullptr;
};

// The editors whose look travels through the file (value field, polygon,
// pump, barrel): on showing, the preview reads the target's saved look;
// "Применить" writes the preview's look under the preview's name into the
// target's file and the target reads it from there.
class TLookEditDialog : public TElementEditDialog
{
    Q_OBJECT

protected:
    // `preview` is a child of the dialog with a published Pen.
    using TElementEditDialog::TElementEditDialog;
    void SetPreview(QWidget *preview, TElementConfig *config, TPen *pen);

    int PreviewWidth() const override;
    void SetPreviewWidth(int width) override;
    void TakeTargetLook(QWidget &target) override;
    bool ApplyPreview(QWidget &target) override;

private:
    QWidget *m_preview = nullptr;
    TElementConfig *m_previewConfig = nullptr;
    TPen *m_previewPen = nullptr;
};
