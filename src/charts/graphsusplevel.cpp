#include "charts/graphsusplevel.h"

TFormGraphSuspLevel::TFormGraphSuspLevel(QWidget *parent)
    : TForm(QStringLiteral("FormGraphSuspLevel"),
            QStringLiteral("Графики изменения уровней в сборниках суспензии"), clMoneyGreen, parent)
{
}
