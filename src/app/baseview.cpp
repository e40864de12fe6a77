/*
 * Sets only the window's TForm name, title and background colour.
 */
#include "app/baseview.h"

TFormBaseView::TFormBaseView(QWidget *parent)
    : TForm(QStringLiteral("FormBaseView"), QStringLiteral("Просмотр базы данных"), clBtnFace,
            parent)
{
}
