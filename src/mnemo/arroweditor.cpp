/*
 * Edits an arrow element's colour and width through a preview arrow placed in the shared element
 * dialog. The base dialog calls the four overrides. TakeTargetLook copies the target's look into
 * the preview when the dialog is shown. The width box goes through PreviewWidth and
 * SetPreviewWidth. ApplyPreview copies width and colour straight onto a TArrow target, without
 * going through a config file.
 */
#include "mnemo/arroweditor.h"

#include "elements/arrow.h"

#include <QPushButton>

TFormArrowEdit::TFormArrowEdit(TEventReporter report, QWidget *parent)
    : TElementEditDialog(QStringLiteral("FormArrowEdit"), QStringLiteral("Свойства стрелок:"),
                         QStringLiteral("Толщина:"), QStringLiteral("3"), std::move(report), parent)
{
    Arrow1 = new TArrow(this);
    Arrow1->setObjectName(QStringLiteral("Arrow1"));
    Arrow1->resize(50, 23);
    PlacePreview(Arrow1);

    ButColor = AddColorButton(
        "ButColor", QStringLiteral("Цвет"), [this] { return Arrow1->Color(); },
        [this](TColor color) { Arrow1->SetColor(color); });
    BitBtn1 = AddLastButton("BitBtn1", QStringLiteral("Закрыть"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

int TFormArrowEdit::PreviewWidth() const
{
    return Arrow1->ArrowWidth();
}

void TFormArrowEdit::SetPreviewWidth(int width)
{
    Arrow1->SetArrowWidth(width);
}

void TFormArrowEdit::TakeTargetLook(QWidget &target)
{
    // A target of another class leaves the preview as it was.
    if (const auto *arrow = qobject_cast<const TArrow *>(&target)) {
        Arrow1->SetArrowWidth(arrow->ArrowWidth());
        Arrow1->SetColor(arrow->Color());
    }
}

bool TFormArrowEdit::ApplyPreview(QWidget &target)
{
    auto *arrow = qobject_cast<TArrow *>(&target);
    // A non-arrow target returns false, which also keeps "Сохранить для всей группы" from closing
    // the dialog.
    if (!arrow)
        return false;
    arrow->SetArrowWidth(Arrow1->ArrowWidth());
    arrow->SetColor(Arrow1->Color());
    return true;
}
