#include "reports/svodtable.h"

TFormSvodTable::TFormSvodTable(QWidget *parent)
    : TForm(QStringLiteral("FormSvodTable"),
            QStringLiteral("Таблица учета работы обогатительного  гидроциклона"), clBtnFace, parent)
{
}
