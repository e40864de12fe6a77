#include "reports/logview.h"

TFormLogView::TFormLogView(QWidget *parent)
    : TForm(QStringLiteral("FormLogView"), QStringLiteral("Журнал работы отсадочных машин"),
            clBtnFace, parent)
{
}
