#include "charts/graphdsus.h"

TFormGraphDSUS::TFormGraphDSUS(QWidget *parent)
    : TForm(QStringLiteral("FormGraphDSUS"),
            QStringLiteral("График работы делителя потока суспензии"), clMoneyGreen, parent)
{
}
