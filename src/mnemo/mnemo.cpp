#include "mnemo/mnemo.h"

TFormMnemo::TFormMnemo(QWidget *parent)
    : TForm(QStringLiteral("FormMnemo"), QStringLiteral("Мнемосхема"), clBlack, parent)
{
}
