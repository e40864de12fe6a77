#include "charts/graphhardparams.h"

TFormGraphHardParams::TFormGraphHardParams(QWidget *parent)
    : TForm(QStringLiteral("FormGraphHardParams"),
            QStringLiteral("Параметры процесса обогащения в тяжелых средах"), clMoneyGreen, parent)
{
}
