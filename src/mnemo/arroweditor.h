#pragma once

#include "mnemo/editordialog.h"

class TArrow;

// "Свойства стрелок:": the colour and width of an arrow, tried on a preview
// arrow and handed to the target directly.
class TFormArrowEdit : public TElementEditDialog
{
    Q_OBJECT

public:
    explicit TFormArrowEdit(TEventReporter report = {}, QWidget *parent = nullptr);

    TArrow *Arrow1 = nullptr;
    QPushButton *ButColor = nullptr;
    // "Закрыть": whatever "Применить" did stays on screen, unsaved.
    QPushButton *BitBtn1 = nullptr;

protected:
    int PreviewWidth() const override;
    void SetPreviewWidth(int width) override;
    void TakeTargetLook(QWidget &target) override;
    bool ApplyPreview(QWidget &target) override;
};
